// Reading and writing a property list of 5,000 entries, in XML and in binary:
// a dictionary whose values are small dictionaries of a string, an integer, a
// real, a boolean, a date and 32 bytes of data, beside libplist writing and
// reading the same list in XML (its own tree, without QVariant on either side)
// and reading it in binary, into its tree alone and on into Qt values by the
// plainest conversion (no checks, no text fitting).
// Counters: "bytes" is the size of the encoded list.

#include "platform/foundation/PropertyList.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <plist/plist.h>

using platform::PropertyList;
using Format = platform::PropertyList::Format;

namespace {

// Keys are padded to five digits, so up to 100,000 entries the map's text order is also their
// numeric order.
constexpr int kEntries = 5000;

const QVariantMap &library()
{
    // Built by the first caller and then shared, so that every case encodes the same list.
    static const QVariantMap list = [] {
        QVariantMap entries;
        const QDateTime start(QDate(2023, 5, 1), QTime(9, 30), Qt::UTC);
        for (int i = 0; i < kEntries; ++i) {
            // Entry 42 has the key Document00042, size 1000 + 1554 = 2554, scale 0.25 + 5.25 =
            // 5.5, favourite true (42 is a multiple of 3), a date 2,562 seconds and 42
            // milliseconds after the start, and 32 bytes of value 42. The byte value repeats every
            // 256 entries.
            entries.insert(QStringLiteral("Document%1").arg(i, 5, 10, QLatin1Char('0')),
                           QVariantMap {
                               { QStringLiteral("Name"), QStringLiteral("Screenshot %1 of the project").arg(i) },
                               { QStringLiteral("Size"), qint64(1000 + i * 37) },
                               { QStringLiteral("Scale"), 0.25 + i / 8.0 },
                               { QStringLiteral("Favourite"), i % 3 == 0 },
                               { QStringLiteral("Created"), start.addSecs(i * 61).addMSecs(i % 1000) },
                               { QStringLiteral("Digest"), QByteArray(32, char(i)) },
                           });
        }
        return entries;
    }();
    return list;
}

void writeList(benchmark::State &state, Format format)
{
    // Kept outside the loop because the encoded bytes are gone when each iteration ends, while the
    // counter is set after the last one.
    qint64 size = 0;
    for (auto _ : state) {
        auto bytes = PropertyList::write(library(), format);
        if (!bytes) {
            state.SkipWithError("write failed");
            return;
        }
        size = bytes->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(size);
}

void readList(benchmark::State &state, Format format)
{
    // The input is encoded once, before the loop. read() is not told the format, so it has to find
    // it from the bytes in both cases.
    const auto bytes = PropertyList::write(library(), format);
    if (!bytes) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        auto value = PropertyList::read(*bytes);
        if (!value) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(value);
    }
    state.counters["bytes"] = double(bytes->size());
}

// libplist's tree of the list.
plist_t libplistTree()
{
    // Going through the binary form gives libplist the same list without building its nodes by
    // hand. The caller owns the tree and must release it with plist_free().
    const QByteArray binary = PropertyList::write(library(), Format::Binary).value();
    plist_t tree = nullptr;
    plist_from_bin(binary.constData(), uint32_t(binary.size()), &tree);
    return tree;
}

void writeXmlWithLibplist(benchmark::State &state)
{
    plist_t tree = libplistTree();
    uint32_t size = 0;
    for (auto _ : state) {
        // Every call allocates a new text, which must be freed within the iteration or memory
        // would grow with the iteration count; the freeing is therefore timed.
        char *xml = nullptr;
        plist_to_xml(tree, &xml, &size);
        benchmark::DoNotOptimize(xml);
        plist_to_xml_free(xml);
    }
    plist_free(tree);
    state.counters["bytes"] = double(size);
}

void readXmlWithLibplist(benchmark::State &state)
{
    const QByteArray xml = PropertyList::write(library(), Format::Xml).value();
    for (auto _ : state) {
        // A tree still null after the call is how a failed parse is noticed.
        plist_t tree = nullptr;
        plist_from_xml(xml.constData(), uint32_t(xml.size()), &tree);
        if (!tree) {
            state.SkipWithError("libplist could not read the list");
            return;
        }
        plist_free(tree);
    }
    state.counters["bytes"] = double(xml.size());
}

// libplist's tree as Qt values, as directly as its API allows.
QVariant plainValue(plist_t node)
{
    // Covers the node types that library() produces. Any other type, such as an array, becomes an
    // invalid QVariant.
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The cast gives the signed 64-bit type that library() stored for sizes.
        return qint64(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        // The pointer belongs to the node and must not be freed. fromUtf8() makes a copy, as
        // QByteArray does for data below, so the values stay valid after the tree is freed.
        const char *text = plist_get_string_ptr(node, &length);
        return QString::fromUtf8(text, qsizetype(length));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *bytes = plist_get_data_ptr(node, &length);
        return QByteArray(bytes, qsizetype(length));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // libplist counts dates from the start of 2001 and Qt from 1970; the constant is the
        // distance in milliseconds. Seconds are widened before the multiplication because a date
        // in 2023, some 704 million seconds on, would overflow 32 bits once multiplied by 1000.
        // Anything below a millisecond is cut off.
        return QDateTime::fromMSecsSinceEpoch(978307200000LL + qint64(seconds) * 1000 + microseconds / 1000, Qt::UTC);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char *key = nullptr;
            plist_t item = nullptr;
            // A null item marks the end of the dictionary. The key is a copy that the caller
            // frees, while the item still belongs to the tree. The iterator is freed once, after
            // the loop.
            plist_dict_next_item(node, iter, &key, &item);
            if (!item) {
                free(key);
                break;
            }
            map.insert(QString::fromUtf8(key), plainValue(item));
            free(key);
        }
        free(iter);
        return map;
    }
    default:
        return {};
    }
}

void readBinaryWithLibplist(benchmark::State &state, bool toQtValues)
{
    const QByteArray binary = PropertyList::write(library(), Format::Binary).value();
    for (auto _ : state) {
        plist_t tree = nullptr;
        plist_from_bin(binary.constData(), uint32_t(binary.size()), &tree);
        if (!tree) {
            state.SkipWithError("libplist could not read the list");
            return;
        }
        // Parsing and freeing the tree are timed in both cases, so the difference between QtValues
        // and Tree is the cost of the conversion.
        if (toQtValues)
            benchmark::DoNotOptimize(plainValue(tree));
        plist_free(tree);
    }
    state.counters["bytes"] = double(binary.size());
}

} // namespace

// The second argument becomes the end of the benchmark's name and the third is passed to the
// function, so one body serves both cases.
BENCHMARK_CAPTURE(readBinaryWithLibplist, Tree, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readBinaryWithLibplist, QtValues, true)->Unit(benchmark::kMillisecond);
BENCHMARK(writeXmlWithLibplist)->Unit(benchmark::kMillisecond);
BENCHMARK(readXmlWithLibplist)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeList, Xml, Format::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeList, Binary, Format::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readList, Xml, Format::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readList, Binary, Format::Binary)->Unit(benchmark::kMillisecond);
