/*
 * Checks reading and writing of property lists in the XML and binary forms, by round trips,
 * hand-built input and random damage. Trees of QVariant go through roundTrip() and are compared by
 * sameTree(), which demands equal types as well as equal values. Binary input is put together from
 * single objects: marker(), ascii(), integer(), array() and dictionary() encode them, and
 * BinaryList adds header, offset table and trailer. Tables of cases name each entry through a
 * scoped trace, and malformed input has to give the corrupt-read error.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/FileUtilities.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QTimeZone>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>

using platform::Error;
using platform::PropertyList;
using Format = platform::PropertyList::Format;

namespace {

// Equal values of equal types all the way down: QVariant's own == would take
// integer 1, real 1.0 and true as equal.
testing::AssertionResult sameTree(const QVariant &expected, const QVariant &actual, const QString &path = QStringLiteral("root"))
{
    // Types are compared before anything else, so qint64(1) against 1.0 fails here and the code
    // below may take both sides to be of one type. path grows on the way down, as in
    // root.nested.lists[0], and names the place in the message.
    if (expected.typeId() != actual.typeId()) {
        return testing::AssertionFailure() << qPrintable(path) << ": expected a " << expected.typeName() << ", got a "
                                           << actual.typeName() << " (" << qPrintable(actual.toString()) << ")";
    }
    switch (expected.typeId()) {
    case QMetaType::QVariantList: {
        const QVariantList a = expected.toList(), b = actual.toList();
        if (a.size() != b.size())
            return testing::AssertionFailure() << qPrintable(path) << ": " << a.size() << " vs " << b.size() << " items";
        for (qsizetype i = 0; i < a.size(); ++i) {
            // The first difference ends the comparison and is handed up unchanged, so the message
            // keeps the full path of the innermost mismatch.
            if (auto result = sameTree(a[i], b[i], path + QStringLiteral("[%1]").arg(i)); !result)
                return result;
        }
        return testing::AssertionSuccess();
    }
    case QMetaType::QVariantMap: {
        const QVariantMap a = expected.toMap(), b = actual.toMap();
        // QVariantMap keeps its keys sorted, so equal sets of keys give equal lists whatever the
        // order of insertion. Once they match, b.value() below cannot fall back to a default
        // value.
        if (a.keys() != b.keys())
            return testing::AssertionFailure() << qPrintable(path) << ": keys " << qPrintable(a.keys().join(u','))
                                               << " vs " << qPrintable(b.keys().join(u','));
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            if (auto result = sameTree(it.value(), b.value(it.key()), path + QLatin1Char('.') + it.key()); !result)
                return result;
        }
        return testing::AssertionSuccess();
    }
    case QMetaType::Double:
        // NaN is not equal even to itself, so two of them have to be accepted before the general
        // comparison.
        if (std::isnan(expected.toDouble()) && std::isnan(actual.toDouble()))
            return testing::AssertionSuccess();
        // For doubles -0.0 == 0.0 holds, so a lost sign would pass the comparison below if the
        // sign bits were not looked at here.
        if (std::signbit(expected.toDouble()) != std::signbit(actual.toDouble()))
            return testing::AssertionFailure() << qPrintable(path) << ": the sign of zero differs";
        [[fallthrough]];
    default:
        if (expected == actual)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(path) << ": expected " << qPrintable(expected.toString())
                                           << ", got " << qPrintable(actual.toString());
    }
}

// Built in UTC, so the expected dates do not depend on the time zone of the machine.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

// Writes the value and reads the bytes back without telling the reader which form they are in. A
// failure at either step is recorded with its description and gives an invalid QVariant, so a
// caller's comparison fails too instead of using a result that is not there.
QVariant roundTrip(const QVariant &value, Format format)
{
    const auto bytes = PropertyList::write(value, format);
    EXPECT_TRUE(bytes.ok()) << qPrintable(bytes.error().localizedDescription());
    if (!bytes)
        return {};
    const auto read = PropertyList::read(*bytes);
    EXPECT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    return read.valueOr(QVariant());
}

// A tree with every type and the values where forms tend to slip.
QVariantMap everyKindOfValue()
{
    // Values sit at the edges where a type or digit could change. quint64 appears only above the
    // largest qint64, as smaller unsigned values read back as qint64 and would not compare equal.
    // 5e-324 is the smallest positive double. Among the dates, 1932-12-13 20:45:52 lies exactly
    // 2^31 seconds before 2001 and 2069-01-19 03:14:07 lies 2^31 - 1 after it, the two ends of a
    // signed 32-bit count.
    return {
        { QStringLiteral("integers"),
          QVariantList { qint64(1), qint64(0), qint64(-1), qint64(255), qint64(65536), qint64(-5000000000),
                         std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                         quint64(std::numeric_limits<qint64>::max()) + 1, std::numeric_limits<quint64>::max() } },
        { QStringLiteral("reals"),
          QVariantList { 1.0, 0.1, -2.5, 1.0 / 3.0, 1e300, 5e-324, -0.0, std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() } },
        { QStringLiteral("booleans"), QVariantList { true, false } },
        { QStringLiteral("strings"),
          QVariantList { QString(), QStringLiteral("plain"), QStringLiteral("  spaced  "), QStringLiteral("line\r\nbreaks\rand\ttabs\n"),
                         QStringLiteral("<xml> & \"quotes\" ]]>"), QString::fromUtf8("Gr\u00fc\u00dfe \u65e5\u672c \U0001F600") } },
        { QStringLiteral("data"), QVariantList { QByteArray(), QByteArray("\x00\xff\x01 binary", 10), QByteArray(100, 'x') } },
        { QStringLiteral("dates"),
          QVariantList { utc(2001, 1, 1), utc(2024, 2, 29, 13, 45, 30, 250), utc(1999, 12, 31, 23, 59, 58, 750),
                         utc(1970, 1, 1), utc(1, 1, 1), utc(9999, 12, 31, 23, 59, 59), utc(4001, 1, 1),
                         // less than a second before 2001, whose fraction is negative
                         utc(2000, 12, 31, 23, 59, 59, 250),
                         // 2^31 seconds from 2001, where the writer's 32-bit seconds end
                         utc(1932, 12, 13, 20, 45, 52), utc(1932, 12, 13, 20, 45, 53, 500),
                         utc(2069, 1, 19, 3, 14, 6, 250), utc(2069, 1, 19, 3, 14, 7), utc(1900, 1, 1) } },
        { QStringLiteral("nested"),
          QVariantMap { { QStringLiteral("empty array"), QVariantList() },
                        { QStringLiteral("empty dictionary"), QVariantMap() },
                        { QStringLiteral("lists"), QVariantList { QVariant(QVariantList { QVariant(QVariantList { qint64(3) }) }), QVariantMap { { QStringLiteral("k"), true } } } } } },
        { QStringLiteral("PackageLoaction "), QStringLiteral("key ends in a blank") },
        { QString(), QStringLiteral("empty key") },
    };
}

QVariant nested(int depth)
{
    // nested(2) is [[1]] and nested(0) the bare integer, so depth counts the lists around the
    // value.
    QVariant value = qint64(1);
    for (int i = 0; i < depth; ++i)
        value = QVariantList { value };
    return value;
}

// Assembles binary lists object by object, for input no writer makes.
struct BinaryList
{
    // Encoded objects in index order; an object's place here is the number by which arrays and
    // dictionaries refer to it.
    std::vector<QByteArray> objects;
    // One byte per offset reaches only 255, so longer lists need a larger size; bytes() keeps just
    // the low bytes of an offset that does not fit.
    int offsetSize = 1;
    // Goes into the trailer only. The references inside the objects are encoded by whoever builds
    // them, so the two have to agree: array() and dictionary() write one byte each.
    int referenceSize = 1;
    quint64 topObject = 0;
    std::optional<quint64> objectCount; // else the number of objects
    std::optional<quint64> tableOffset; // else where the table really starts
    std::optional<QByteArray> magic;    // else "bplist00"
    // Covers the leading objects only: { 8, 15 } replaces the offsets of objects 0 and 1 and
    // leaves the others as computed.
    std::vector<quint64> offsetChanges; // offsets to use instead of the real ones, by index

    // Gives the low size bytes of value, highest first: bigEndian(300, 2) is 01 2c. Places beyond
    // the eighth byte are filled with zeros, since shifting a 64-bit value by 64 or more is
    // undefined; that is how sixteen-byte integers are padded in front. A size of 0 gives no
    // bytes.
    static QByteArray bigEndian(quint64 value, int size)
    {
        QByteArray bytes;
        for (int i = size - 1; i >= 0; --i)
            bytes.append(i >= 8 ? '\0' : char((value >> (8 * i)) & 0xff));
        return bytes;
    }

    // Lays out the header, the objects, the offset table and the trailer, in that order. Counts
    // and positions come from the objects unless a field overrides them, so a test can spoil one
    // number and leave the rest consistent.
    QByteArray bytes() const
    {
        QByteArray data = magic.value_or(QByteArray("bplist00"));
        std::vector<quint64> offsets;
        for (const QByteArray &object : objects) {
            // Taken before the object is appended, so it is the position of the object's first
            // byte; the first one is 8, right after the usual header.
            offsets.push_back(quint64(data.size()));
            data += object;
        }
        for (size_t i = 0; i < offsetChanges.size() && i < offsets.size(); ++i)
            offsets[i] = offsetChanges[i];
        const quint64 table = quint64(data.size());
        for (quint64 offset : offsets)
            data += bigEndian(offset, offsetSize);
        // The trailer: six zero bytes, the two sizes at one byte each, then object count, top
        // object and table offset at eight bytes each, 6 + 2 + 24 = 32.
        data += QByteArray(6, '\0');
        data += char(offsetSize);
        data += char(referenceSize);
        data += bigEndian(objectCount.value_or(objects.size()), 8);
        data += bigEndian(topObject, 8);
        data += bigEndian(tableOffset.value_or(table), 8);
        return data;
    }
};

// The high half of the byte holds the type, the low half the count. 15 in the low half means that
// an integer object with the real count follows, so counts from 15 up take that way, here in eight
// bytes: marker(0xA, 12) is ac, while marker(0x5, 200) is 5f 13, seven zero bytes and c8.
QByteArray marker(int type, quint64 count)
{
    if (count < 15)
        return QByteArray(1, char((type << 4) | int(count)));
    return QByteArray(1, char((type << 4) | 0xF)) + char(0x13) + BinaryList::bigEndian(count, 8);
}

// Takes the bytes as they are, so a test can put a NUL into a string.
QByteArray ascii(const QByteArray &text) { return marker(0x5, quint64(text.size())) + text; }
// sizeLog is the power of two of the length: integer(1, 65535) is 11 ff ff, and integer(4, 7) has
// sixteen value bytes, of which the first fifteen are zero.
QByteArray integer(int sizeLog, quint64 value) { return QByteArray(1, char(0x10 | sizeLog)) + BinaryList::bigEndian(value, 1 << sizeLog); }
// One byte per reference, to go with a referenceSize of 1: array({ 1, 2 }) is a2 01 02.
QByteArray array(std::initializer_list<int> references)
{
    QByteArray object = marker(0xA, references.size());
    for (int reference : references)
        object += char(reference);
    return object;
}
// The references to the keys come before those to the values, so dictionary({ 1, 2 }, { 3, 4 }) is
// d2 01 02 03 04 and pairs 1 with 3. The count is taken from the keys; the caller has to give as
// many values.
QByteArray dictionary(std::initializer_list<int> keys, std::initializer_list<int> values)
{
    QByteArray object = marker(0xD, keys.size());
    for (int reference : keys)
        object += char(reference);
    for (int reference : values)
        object += char(reference);
    return object;
}

// Arrays nested depth deep with four-byte references: object i holds object i + 1.
QByteArray nestedBinary(int depth)
{
    // Each level takes five bytes, so the list soon outgrows one-byte offsets. With depth 3,
    // objects 0 to 2 are the arrays and object 3 is the integer.
    BinaryList list;
    list.offsetSize = 4;
    list.referenceSize = 4;
    for (int i = 0; i < depth; ++i)
        list.objects.push_back(QByteArray(1, char(0xA1)) + BinaryList::bigEndian(quint64(i + 1), 4));
    list.objects.push_back(integer(0, 7));
    return list.bytes();
}

// The body goes in unescaped, so tests can pass broken markup and raw bytes through it.
QByteArray xmlDocument(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

} // namespace

TEST(PropertyList, RoundTripsKeepExactTypesInBothForms)
{
    const QVariantMap tree = everyKindOfValue();
    EXPECT_TRUE(sameTree(tree, roundTrip(tree, Format::Xml)));
    EXPECT_TRUE(sameTree(tree, roundTrip(tree, Format::Binary)));

    // A scalar may be the whole list.
    for (const QVariant &scalar : { QVariant(qint64(1)), QVariant(1.0), QVariant(true), QVariant(QStringLiteral("s")) }) {
        EXPECT_TRUE(sameTree(scalar, roundTrip(scalar, Format::Xml)));
        EXPECT_TRUE(sameTree(scalar, roundTrip(scalar, Format::Binary)));
    }
    // Each date alone, as a list whose dates all lie near the reference date
    // reads them another way than one that also holds a far one.
    for (const QVariant &date : tree.value(QStringLiteral("dates")).toList())
        EXPECT_TRUE(sameTree(date, roundTrip(date, Format::Binary)));
}

TEST(PropertyList, WritingAcceptsOtherQtTypesAsTheirPropertyListKind)
{
    // Pairs of a written value and what it reads back as. These integers come back as qint64
    // whatever their width or sign; quint8(200) would turn into -56 if it were taken as signed.
    // 0.5 is exact as a float, so widening it changes nothing. Noon at an offset of 3600 seconds
    // is 11:00 UTC.
    const struct
    {
        QVariant written;
        QVariant read;
    } cases[] = {
        { int(-7), qint64(-7) },
        { uint(7), qint64(7) },
        { short(-3), qint64(-3) },
        { quint8(200), qint64(200) },
        { qint64(42), qint64(42) },
        { quint64(42), qint64(42) },
        { float(0.5f), 0.5 },
        { QStringList { QStringLiteral("a"), QStringLiteral("b") }, QVariantList { QStringLiteral("a"), QStringLiteral("b") } },
        { QVariantHash { { QStringLiteral("k"), 1 } }, QVariantMap { { QStringLiteral("k"), qint64(1) } } },
        { QDateTime(QDate(2020, 6, 1), QTime(12, 0), QTimeZone(3600)), utc(2020, 6, 1, 11) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written.typeName());
        EXPECT_TRUE(sameTree(c.read, roundTrip(c.written, Format::Xml)));
        EXPECT_TRUE(sameTree(c.read, roundTrip(c.written, Format::Binary)));
        // normalized() has to give, without any bytes, what a write and a read give together.
        const auto normalized = PropertyList::normalized(c.written);
        ASSERT_TRUE(normalized.ok());
        EXPECT_TRUE(sameTree(c.read, *normalized));
    }
}

TEST(PropertyList, RefusesValuesWithoutPropertyListFormNamingTheKeyPath)
{
    // keyPath is the place the error has to name: keys joined by dots, list positions in brackets,
    // empty for the root. In the case that is too deep, kMaxDepth + 1 lists are nested, and the
    // innermost, the first beyond the limit, is reached by kMaxDepth steps of [0].
    const struct
    {
        const char *name;
        QVariant value;
        QString keyPath;
        Format format;
    } cases[] = {
        { "unsupported type", QVariantMap { { QStringLiteral("Settings"), QVariantList { 1, QUrl(QStringLiteral("https://x")) } } },
          QStringLiteral("Settings[1]"), Format::Xml },
        { "invalid QVariant in a list", QVariantList { 1, QVariant() }, QStringLiteral("[1]"), Format::Binary },
        { "invalid root", QVariant(), QString(), Format::Binary },
        { "point", QVariantMap { { QStringLiteral("a"), QVariantMap { { QStringLiteral("b"), QPoint(1, 2) } } } }, QStringLiteral("a.b"),
          Format::Binary },
        { "invalid date", QVariantMap { { QStringLiteral("when"), QDateTime() } }, QStringLiteral("when"), Format::Xml },
        { "year 10000", QVariantList { utc(10000, 1, 1) }, QStringLiteral("[0]"), Format::Binary },
        { "NUL in a string", QVariantList { QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) }, QStringLiteral("[0]"), Format::Binary },
        { "NUL in a key", QVariantMap { { QStringLiteral("k") + QChar(0), 1 } }, QStringLiteral("k") + QChar(0), Format::Xml },
        { "control character in XML", QVariantMap { { QStringLiteral("bell"), QStringLiteral("\x07") } }, QStringLiteral("bell"), Format::Xml },
        { "lone surrogate in XML", QVariantList { QString(QChar(0xd800)) }, QStringLiteral("[0]"), Format::Xml },
        { "too deep", nested(PropertyList::kMaxDepth + 1), QStringLiteral("[0]").repeated(PropertyList::kMaxDepth),
          Format::Binary },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto written = PropertyList::write(c.value, c.format);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().domain(), platform::kPropertyListErrorDomain);
        EXPECT_EQ(written.error().code(), PropertyList::WriteInvalidError);
        EXPECT_EQ(written.error().userInfo().value(platform::kPropertyListKeyPathErrorKey).toString(), QString(c.keyPath));
    }
    // Normalizing refuses the same kind of value, although nothing is written.
    EXPECT_FALSE(PropertyList::normalized(QVariantList { QUrl() }).ok());

    // Control characters the XML form cannot hold are fine in binary.
    const QVariant bell = QVariantList { QStringLiteral("\x07") };
    EXPECT_TRUE(sameTree(bell, roundTrip(bell, Format::Binary)));
}

TEST(PropertyList, NestingUpToTheLimitReadsBack)
{
    // Counterpart of the refusal at kMaxDepth + 1: exactly kMaxDepth lists must pass in both forms
    // and both directions, or a list could be written that cannot be read back.
    const QVariant deepest = nested(PropertyList::kMaxDepth);
    EXPECT_TRUE(sameTree(deepest, roundTrip(deepest, Format::Xml)));
    EXPECT_TRUE(sameTree(deepest, roundTrip(deepest, Format::Binary)));
}

TEST(PropertyList, ReadsXmlAsOtherWritersWriteIt)
{
    // Gathers a byte order mark, a doctype, comments, blanks around numbers and an empty element
    // written as a pair of tags. 010 is decimal 10, not octal 8. The base64 text AAEC/w== is split
    // over two lines and gives 00 01 02 ff. One string is joined from a CDATA section, two
    // references and a comment, which adds nothing. A fraction of .1239 seconds is cut to 123 ms,
    // not rounded to 124.
    const QByteArray xml = "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<!-- settings -->\n"
                           "<plist version=\"1.0\">\n<dict>\n"
                           "\t<key>count</key> <integer> 010 </integer>\n"
                           "\t<key>negative</key><integer>-42</integer>\n"
                           "\t<key>big</key><integer>18446744073709551615</integer>\n"
                           "\t<key>ratio</key><real>2</real>\n"
                           "\t<key>special</key><array><real>nan</real><real>+infinity</real><real>-inf</real></array>\n"
                           "\t<key>on</key><true/><key>off</key><false></false>\n"
                           "\t<key>text</key><string><![CDATA[a<b]]> &amp; &#x41;<!-- c --></string>\n"
                           "\t<key>blob</key><data>\n\tAAEC\n\t/w==\n</data>\n"
                           "\t<key>when</key><date>2011-07-04T10:20:30Z</date>\n"
                           "\t<key>precise</key><date>2011-07-04T10:20:30.1239Z</date>\n"
                           "\t<key>empty</key><string/>\n"
                           "</dict>\n</plist>\n";
    const auto read = PropertyList::read(xml);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    const QVariantMap expected {
        { QStringLiteral("count"), qint64(10) },
        { QStringLiteral("negative"), qint64(-42) },
        { QStringLiteral("big"), std::numeric_limits<quint64>::max() },
        { QStringLiteral("ratio"), 2.0 },
        { QStringLiteral("special"),
          QVariantList { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity() } },
        { QStringLiteral("on"), true },
        { QStringLiteral("off"), false },
        { QStringLiteral("text"), QStringLiteral("a<b & A") },
        { QStringLiteral("blob"), QByteArray("\x00\x01\x02\xff", 4) },
        { QStringLiteral("when"), utc(2011, 7, 4, 10, 20, 30) },
        { QStringLiteral("precise"), utc(2011, 7, 4, 10, 20, 30, 123) },
        { QStringLiteral("empty"), QString() },
    };
    EXPECT_TRUE(sameTree(expected, *read));

    // A value as the root, without <plist>, as older writers leave it.
    EXPECT_TRUE(sameTree(QVariantList { qint64(1) }, PropertyList::read("<array><integer>1</integer></array>").valueOr({})));
}

TEST(PropertyList, ReadsEveryBinaryObjectKind)
{
    BinaryList list;
    // Object 0 refers to objects 1 to 12; object 13 is reached only as the key of dictionary 12.
    // Integers of one, two and four bytes are unsigned, so 200, 65535 and 4000000000 must not turn
    // negative. The data object gives its length 20 as a one-byte integer, where marker() would
    // use eight bytes, and the count of a UTF-16 string is in units of two bytes.
    list.objects = {
        marker(0xA, 12) + QByteArray::fromHex("0102030405060708090a0b0c"),
        integer(0, 200),                                                          // 1: one unsigned byte
        integer(1, 65535),                                                        // 2
        integer(2, 4000000000),                                                   // 3
        integer(3, quint64(-5)),                                                  // 4: eight bytes are signed
        integer(4, std::numeric_limits<quint64>::max()),                          // 5: sixteen bytes, unsigned
        QByteArray::fromHex("22") + BinaryList::bigEndian(0x3fc00000, 4),         // 6: float 1.5
        QByteArray::fromHex("33") + BinaryList::bigEndian(0xc1cdcd6500000000, 8), // 7: date -1e9 s
        marker(0x6, 2) + QByteArray::fromHex("00e96c34"),                         // 8: UTF-16 "é水"
        QByteArray::fromHex("4f10") + char(20) + QByteArray(20, 'z'),             // 9: data, long length
        QByteArray::fromHex("810005"),                                            // 10: UID 5 in two bytes
        QByteArray::fromHex("09"),                                                // 11: true
        dictionary({ 13 }, { 11 }),                                               // 12
        ascii("k"),                                                               // 13
    };
    const auto read = PropertyList::read(list.bytes());
    ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    // The elements in the order of the references above. A UID reads as a dictionary with the
    // single key CF$UID.
    const QVariantList expected {
        qint64(200),
        qint64(65535),
        qint64(4000000000),
        qint64(-5),
        std::numeric_limits<quint64>::max(),
        1.5,
        utc(2001, 1, 1).addSecs(-1000000000),
        QString::fromUtf8("\u00e9\u6c34"),
        QByteArray(20, 'z'),
        QVariantMap { { QStringLiteral("CF$UID"), qint64(5) } },
        true,
        QVariantMap { { QStringLiteral("k"), true } },
    };
    EXPECT_TRUE(sameTree(expected, *read));
}

TEST(PropertyList, MalformedBinaryListsGiveErrors)
{
    // Fifty bytes that the cases change: the header takes 0 to 7, the array starts at 8, the
    // string at 11, the integer at 13, the offset table at 15 and the trailer at 18. So 12 bytes
    // cut the string in half, offset 15 points into the table, 250 lies past the end, and object 3
    // is the first that does not exist.
    BinaryList valid;
    valid.objects = { array({ 1, 2 }), ascii("a"), integer(0, 1) };
    // Shows that the starting point is readable, so an error below is due to what the case
    // changed.
    ASSERT_TRUE(PropertyList::read(valid.bytes()).ok());
    // Works on a copy, so changes do not add up. bytes() runs after the change and computes the
    // offsets anew, which keeps the rest of the list consistent when a case replaces an object by
    // one of another length.
    auto variant = [&](auto change) {
        BinaryList list = valid;
        change(list);
        return list.bytes();
    };
    // Several counts and offsets are so large that adding to them or multiplying them overflows 64
    // bits, so the reader's bounds checks have to allow for that. 0x4260000000000000 is 2^39 as a
    // double, about 17,400 years in seconds, which puts the date well after 9999. The replace()
    // call sets the highest of sixteen integer bytes, giving a value far above 64 bits.
    const struct
    {
        const char *name;
        QByteArray data;
    } cases[] = {
        { "header only", QByteArray("bplist00") },
        { "truncated trailer", valid.bytes().chopped(1) },
        { "truncated in the objects", valid.bytes().left(12) },
        { "unknown version", variant([](BinaryList &l) { l.magic = QByteArray("bplist99"); }) },
        { "offset size 0", variant([](BinaryList &l) { l.offsetSize = 0; }) },
        { "offset size 9", variant([](BinaryList &l) { l.offsetSize = 9; }) },
        { "reference size 0", variant([](BinaryList &l) { l.referenceSize = 0; }) },
        { "no objects", variant([](BinaryList &l) { l.objectCount = 0; }) },
        { "more objects than the table holds", variant([](BinaryList &l) { l.objectCount = 1000000000000; }) },
        { "object count overflowing", variant([](BinaryList &l) { l.objectCount = std::numeric_limits<quint64>::max(); }) },
        { "top object out of range", variant([](BinaryList &l) { l.topObject = 3; }) },
        { "table past the end", variant([](BinaryList &l) { l.tableOffset = 1000; }) },
        { "table in the header", variant([](BinaryList &l) { l.tableOffset = 2; }) },
        { "table offset overflowing", variant([](BinaryList &l) { l.tableOffset = std::numeric_limits<quint64>::max(); }) },
        { "object offset in the header", variant([](BinaryList &l) { l.offsetChanges = { 0 }; }) },
        { "object offset in the table", variant([](BinaryList &l) { l.offsetChanges = { 8, 15 }; }) },
        { "object offset past the end", variant([](BinaryList &l) { l.offsetChanges = { 8, 250 }; }) },
        { "reference out of range", variant([](BinaryList &l) { l.objects[0] = array({ 1, 7 }); }) },
        { "array holding itself", variant([](BinaryList &l) { l.objects[0] = array({ 0 }); }) },
        { "cycle of two", variant([](BinaryList &l) { l.objects = { array({ 1 }), array({ 0 }) }; }) },
        { "dictionary key not a string", variant([](BinaryList &l) { l.objects[0] = dictionary({ 2 }, { 1 }); }) },
        { "duplicate dictionary keys", variant([](BinaryList &l) { l.objects[0] = dictionary({ 1, 1 }, { 2, 2 }); }) },
        { "string longer than the data", variant([](BinaryList &l) { l.objects[1] = marker(0x5, 200) + "a"; }) },
        { "huge string length", variant([](BinaryList &l) { l.objects[1] = marker(0x5, std::numeric_limits<quint64>::max()); }) },
        { "array count past the end", variant([](BinaryList &l) { l.objects[0] = marker(0xA, 1000000) + "\x01\x02"; }) },
        { "length not an integer", variant([](BinaryList &l) { l.objects[1] = QByteArray::fromHex("5f51") + "a"; }) },
        { "integer of 32 bytes", variant([](BinaryList &l) { l.objects[2] = QByteArray::fromHex("15") + QByteArray(32, '\1'); }) },
        { "integer beyond 64 bits", variant([](BinaryList &l) { l.objects[2] = integer(4, 1).replace(1, 1, "\x01"); }) },
        { "real of one byte", variant([](BinaryList &l) { l.objects[2] = QByteArray::fromHex("2001"); }) },
        { "date of four bytes", variant([](BinaryList &l) { l.objects[2] = QByteArray::fromHex("3200000000"); }) },
        { "null object", variant([](BinaryList &l) { l.objects[2] = QByteArray::fromHex("00"); }) },
        { "set", variant([](BinaryList &l) { l.objects[0] = QByteArray::fromHex("c10102"); }) },
        { "unknown marker", variant([](BinaryList &l) { l.objects[2] = QByteArray::fromHex("70"); }) },
        { "date infinite", variant([](BinaryList &l) { l.objects[2] = QByteArray::fromHex("33") + BinaryList::bigEndian(0x7ff0000000000000, 8); }) },
        { "date NaN", variant([](BinaryList &l) { l.objects[2] = QByteArray::fromHex("33") + BinaryList::bigEndian(0x7ff8000000000000, 8); }) },
        { "date after year 9999", variant([](BinaryList &l) { l.objects[2] = QByteArray::fromHex("33") + BinaryList::bigEndian(0x4260000000000000, 8); }) },
        { "too deep", nestedBinary(PropertyList::kMaxDepth + 1) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = PropertyList::read(c.data);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().domain(), platform::kPropertyListErrorDomain);
        EXPECT_EQ(read.error().code(), PropertyList::ReadCorruptError);
    }
    // One level less than the last case reads, so the limit lies exactly at kMaxDepth.
    EXPECT_TRUE(PropertyList::read(nestedBinary(PropertyList::kMaxDepth)).ok());
}

TEST(PropertyList, SharedReferencesCannotExpandBeyondBounds)
{
    // Object i is [i + 1, i + 1]: 48 bytes of objects that expand to 2^40 nodes.
    BinaryList bomb;
    for (int i = 0; i < 40; ++i)
        bomb.objects.push_back(array({ i + 1, i + 1 }));
    bomb.objects.push_back(integer(0, 0));
    // Forty doublings make about 10^12 values. The reader has to give up long before it has built
    // them, and the time limit catches one that refuses only after a long expansion.
    QElapsedTimer timer;
    timer.start();
    const auto read = PropertyList::read(bomb.bytes());
    EXPECT_FALSE(read.ok());
    EXPECT_LT(timer.elapsed(), 1000);

    // Shared strings, as writers that unique their objects leave them, are fine.
    BinaryList shared;
    shared.objects = { array({ 1, 1, 1 }), ascii("same") };
    EXPECT_TRUE(sameTree(QVariantList(3, QVariant(QStringLiteral("same"))), PropertyList::read(shared.bytes()).valueOr({})));
}

TEST(PropertyList, MalformedXmlListsGiveErrors)
{
    QByteArray deep;
    // Runs from 0 up to and including kMaxDepth, so it nests kMaxDepth + 1 arrays, one more than
    // allowed.
    for (int i = 0; i <= PropertyList::kMaxDepth; ++i)
        deep = "<array>" + deep + "</array>";
    // Some numbers sit just outside their range: 18446744073709551616 is 2^64,
    // -9223372036854775809 is one below the smallest qint64, and 1e400 exceeds the largest double,
    // about 1.8e308. The string with a NUL states its length, 8 + 3 + 9 = 20 bytes, because
    // without one the array would end at the NUL. In the entity case the later entities repeat the
    // one before them many times over, so a short document stands for a very long text.
    const struct
    {
        const char *name;
        QByteArray data;
    } cases[] = {
        { "empty", QByteArray() },
        { "not XML", QByteArray("hello") },
        { "unclosed", xmlDocument("<array><string>a</string>") },
        { "mismatched tag", xmlDocument("<string>a</strin>") },
        { "empty plist", xmlDocument("") },
        { "two values", xmlDocument("<true/><false/>") },
        { "unknown element", xmlDocument("<foo>1</foo>") },
        { "uid element", xmlDocument("<uid>1</uid>") },
        { "key outside a dictionary", xmlDocument("<key>a</key>") },
        { "key without value", xmlDocument("<dict><key>a</key></dict>") },
        { "value without key", xmlDocument("<dict><string>a</string></dict>") },
        { "duplicate key", xmlDocument("<dict><key>a</key><true/><key>a</key><false/></dict>") },
        { "text in an array", xmlDocument("<array>text<true/></array>") },
        { "element in a string", xmlDocument("<string>a<b/></string>") },
        { "content after the root", xmlDocument("<true/>") + "<true/>" },
        { "text in true", xmlDocument("<true>yes</true>") },
        { "integer text", xmlDocument("<integer>abc</integer>") },
        { "integer with trailing text", xmlDocument("<integer>12abc</integer>") },
        { "empty integer", xmlDocument("<integer></integer>") },
        { "hex integer", xmlDocument("<integer>0x10</integer>") },
        { "integer above 64 bits", xmlDocument("<integer>18446744073709551616</integer>") },
        { "integer below INT64_MIN", xmlDocument("<integer>-9223372036854775809</integer>") },
        { "real text", xmlDocument("<real>abc</real>") },
        { "real with a comma", xmlDocument("<real>1,5</real>") },
        { "real out of range", xmlDocument("<real>1e400</real>") },
        { "base64 with bad characters", xmlDocument("<data>!!!!</data>") },
        { "base64 padding inside", xmlDocument("<data>QUI=QUI=</data>") },
        { "date text", xmlDocument("<date>garbage</date>") },
        { "date without time", xmlDocument("<date>2001-01-01</date>") },
        { "date without zone", xmlDocument("<date>2001-01-01T00:00:00</date>") },
        { "date with offset", xmlDocument("<date>2001-01-01T00:00:00+01:00</date>") },
        { "month 13", xmlDocument("<date>2001-13-01T00:00:00Z</date>") },
        { "30 February", xmlDocument("<date>2001-02-30T00:00:00Z</date>") },
        { "hour 25", xmlDocument("<date>2001-01-01T25:00:00Z</date>") },
        { "too deep", xmlDocument(deep) },
        { "undeclared entity", xmlDocument("<string>&bogus;</string>") },
        { "invalid UTF-8", xmlDocument("<string>\xff</string>") },
        { "overlong UTF-8", xmlDocument("<string>\xc0\xaf</string>") },
        { "surrogate in UTF-8", xmlDocument("<string>\xed\xa0\x80</string>") },
        { "U+FFFF", xmlDocument("<string>\xef\xbf\xbf</string>") },
        { "control character", xmlDocument("<string>\x01</string>") },
        { "NUL", xmlDocument(QByteArray("<string>a\0b</string>", 20)) },
        { "reference to NUL", xmlDocument("<string>&#0;</string>") },
        { "reference to a surrogate", xmlDocument("<string>&#xD800;</string>") },
        { "reference without digits", xmlDocument("<string>&#x;</string>") },
        { "end of CDATA in text", xmlDocument("<string>a]]>b</string>") },
        { "double dash in a comment", xmlDocument("<!-- a -- b --><true/>") },
        { "comment ending in a dash", xmlDocument("<!-- a ---><true/>") },
        { "unclosed comment", xmlDocument("<true/><!-- a") },
        { "repeated attribute", QByteArray("<plist a=\"1\" a=\"2\"><true/></plist>") },
        { "unquoted attribute", QByteArray("<plist version=1.0><true/></plist>") },
        { "declaration without version", QByteArray("<?xml encoding=\"UTF-8\"?><plist><true/></plist>") },
        { "declaration not first", QByteArray(" <?xml version=\"1.0\"?><plist><true/></plist>") },
        { "public identifier with a brace", QByteArray("<!DOCTYPE plist PUBLIC \"a{b\" \"x.dtd\"><plist><true/></plist>") },
        { "entity expansion", QByteArray("<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                                         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                                         "<plist><string>&d;&d;&d;&d;&d;&d;&d;&d;</string></plist>") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = PropertyList::read(c.data);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().domain(), platform::kPropertyListErrorDomain);
        EXPECT_EQ(read.error().code(), PropertyList::ReadCorruptError);
    }
}

// Lists in the plain form that writers give them are read by a quicker path;
// forms beyond it (here a processing instruction) by the full XML reader.
// Both give the same values.
TEST(PropertyList, PlainAndUnusualXmlFormsReadAlike)
{
    // Bodies whose details two readers could easily treat differently: references in keys, a
    // leading zero, split base64, multi-byte characters, the limits of the integer types, keys out
    // of order and the sign of -0.
    const QByteArray bodies[] = {
        "<dict><key>a&#x41;&#66;&amp;</key><integer> 010 </integer><key>b</key><string>&lt;&gt;&quot;&apos;</string>"
        "<key>c</key><data>AAEC\n/w==</data><key>d</key><array><real>nan</real><true/><false></false><string/></array></dict>",
        "<array><string>caf\xc3\xa9 \xe2\x88\x91 \xf0\x9f\x98\x80</string><!-- note --><integer>-9223372036854775808</integer>"
        "<integer>18446744073709551615</integer><date>2011-07-04T10:20:30.1239Z</date></array>",
        "<dict><key>z</key><true/><key>a</key><false/><key>m</key><dict/></dict>", // keys out of order
        "<string>&#13;\n\ttext</string>",
        "<real>-0</real>",
    };
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.constData());
        const QByteArray plain = xmlDocument(body);
        // Only the opening tag matches, so the instruction goes in once, before the root. The copy
        // is needed because replace() changes the array it is called on.
        const QByteArray unusual = QByteArray(plain).replace("<plist", "<?note?><plist");
        const auto fast = PropertyList::read(plain);
        const auto full = PropertyList::read(unusual);
        ASSERT_TRUE(fast.ok()) << qPrintable(fast.error().localizedDescription());
        ASSERT_TRUE(full.ok()) << qPrintable(full.error().localizedDescription());
        // The two readings are compared with each other, not with a fixed value, so this shows
        // agreement only; other tests pin the values themselves.
        EXPECT_TRUE(sameTree(*fast, *full));
    }
}

// Random damage to valid lists of both forms: every outcome must be a value or an
// error, fast, and any value read must write and read back.
TEST(PropertyList, DamagedInputNeverCrashes)
{
    QVariantMap tree = everyKindOfValue();
    tree.insert(QStringLiteral("many"), QVariantList(40, QVariantMap { { QStringLiteral("x"), qint64(1) }, { QStringLiteral("y"), 2.5 } }));
    // The fixed seed makes each run with the same standard library apply the same damage, so a
    // failure can be repeated.
    std::mt19937 random(20240611);
    for (Format format : { Format::Xml, Format::Binary }) {
        const QByteArray original = PropertyList::write(tree, format).valueOr({});
        ASSERT_FALSE(original.isEmpty());
        // Gives 0 to limit - 1, so limit has to be at least 1; the mutation loop therefore stops
        // as soon as truncation leaves nothing to index.
        auto below = [&random](qsizetype limit) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, limit - 1)(random)); };
        int readable = 0;
        for (int iteration = 0; iteration < 3000; ++iteration) {
            QByteArray damaged = original;
            const int mutations = 1 + below(4);
            for (int m = 0; m < mutations && !damaged.isEmpty(); ++m) {
                switch (below(4)) {
                case 0: // flip a bit
                    damaged[below(damaged.size())] ^= char(1 << below(8));
                    break;
                case 1: // truncate
                    damaged.truncate(below(damaged.size()));
                    break;
                case 2: // insert bytes
                    // The position may equal the size, which appends. One to three copies of a
                    // single random byte go in and move whatever follows, so the offsets of a
                    // binary list may no longer fit its objects.
                    damaged.insert(below(damaged.size() + 1), QByteArray(1 + below(3), char(below(256))));
                    break;
                default: // overwrite with a telling value, most often in the binary trailer
                    // Reaches back at most 40 bytes from the end: in a binary list, the 32 bytes
                    // of the trailer and a few of the offset table before it.
                    damaged[damaged.size() - 1 - below(std::min<qsizetype>(damaged.size(), 40))] = "\x00\xff\x0f\x7f\x80\x01\x08"[below(7)];
                    break;
                }
            }
            const auto read = PropertyList::read(damaged);
            if (!read)
                continue;
            ++readable;
            for (Format again : { Format::Xml, Format::Binary }) {
                // Whatever was read has to survive another trip, in the other form as well; this
                // catches a reader that lets through values which the writer or a second reading
                // would change.
                const auto rewritten = PropertyList::write(*read, again);
                if (rewritten) { // damaged text may hold characters only one form can carry
                    EXPECT_TRUE(sameTree(*read, PropertyList::read(*rewritten).valueOr({})));
                }
            }
        }
        // How many damaged lists could still be read goes into the test report and is not checked,
        // as no particular count would be right or wrong.
        RecordProperty(format == Format::Xml ? "readableXml" : "readableBinary", readable);
    }
}

TEST(PropertyList, FilesAreWrittenAtomicallyAndErrorsNameThePath)
{
    const QString folder = testsupport::currentHome().path();
    const QString path = folder + QStringLiteral("/list.plist");
    const QVariantMap value { { QStringLiteral("a"), qint64(1) } };
    ASSERT_TRUE(PropertyList::writeFile(path, value, Format::Binary).isNull());
    EXPECT_TRUE(QFile(path).open(QIODevice::ReadOnly));
    EXPECT_TRUE(sameTree(value, PropertyList::readFile(path).valueOr({})));

    // A refused value leaves the file as it was, and no temporary file behind.
    EXPECT_FALSE(PropertyList::writeFile(path, QVariantMap { { QStringLiteral("u"), QUrl() } }, Format::Xml).isNull());
    EXPECT_TRUE(sameTree(value, PropertyList::readFile(path).valueOr({})));
    // The pattern is wider than the file name, so a temporary file whose name starts the same way
    // would show up.
    EXPECT_EQ(QDir(folder).entryList({ QStringLiteral("list*") }, QDir::Files), QStringList { QStringLiteral("list.plist") });

    // The write fails when the folder does not exist, and the error carries the domain for files,
    // not the one for property lists.
    const Error noFolder = PropertyList::writeFile(folder + QStringLiteral("/missing/list.plist"), value, Format::Xml);
    EXPECT_EQ(noFolder.domain(), platform::kFileErrorDomain);

    // A file that is not there and one that holds no valid list give different codes, so a caller
    // can tell them apart; both errors name the path.
    const auto missing = PropertyList::readFile(folder + QStringLiteral("/none.plist"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code(), PropertyList::ReadFileError);
    EXPECT_EQ(missing.error().userInfo().value(platform::kFilePathErrorKey).toString(), QString(folder + QStringLiteral("/none.plist")));

    // Written past the property list writer, to get a dictionary with a key that has no value.
    ASSERT_TRUE(platform::FileUtilities::writeFileAtomically(path, "<plist><dict><key>a</key></dict></plist>").isNull());
    const auto corrupt = PropertyList::readFile(path);
    ASSERT_FALSE(corrupt.ok());
    EXPECT_EQ(corrupt.error().code(), PropertyList::ReadCorruptError);
    EXPECT_EQ(corrupt.error().userInfo().value(platform::kFilePathErrorKey).toString(), path);
}

TEST(PropertyList, XmlFormIsTheConventionalOne)
{
    // The carriage return has to leave as a character reference, because an XML reader turns a raw
    // one into a line feed and the value would not come back.
    const QByteArray xml = PropertyList::write(QVariantMap { { QStringLiteral("k"), QStringLiteral("a\rb") } }, Format::Xml).valueOr({});
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""));
    EXPECT_TRUE(xml.contains("<plist version=\"1.0\">"));
    EXPECT_TRUE(xml.contains("<key>k</key>"));
    EXPECT_TRUE(xml.contains("<string>a&#13;b</string>"));
    EXPECT_TRUE(PropertyList::write(QVariantList(), Format::Binary).valueOr({}).startsWith("bplist00"));
}

TEST(PropertyList, TextThatCannotBeWrittenReadsAsReplacementCharacters)
{
    const QChar replacement = QChar::ReplacementCharacter;
    // Builds a UTF-16 string from raw units, which allows unpaired surrogates and U+0000. The
    // count in the marker is of units, so the pair d83d de00 counts as 2 though it is one
    // character.
    const auto utf16 = [](std::initializer_list<char16_t> units) {
        QByteArray object = marker(0x6, units.size());
        for (char16_t unit : units)
            object += BinaryList::bigEndian(unit, 2);
        return object;
    };
    const auto binary = [](std::vector<QByteArray> objects) {
        BinaryList list;
        list.objects = std::move(objects);
        return list.bytes();
    };
    const QString ab = QStringLiteral("a") + replacement + QStringLiteral("b");
    // writtenAs names the form the text has to fit; without it, that is the form it was read from.
    // So U+0001 and U+FFFF stay as they are in a binary list and are replaced when XML is named.
    // In the UTF-7 case, 2AA and 3AA are base64 for the units d800 and dc00, each a surrogate
    // without its partner.
    const struct
    {
        const char *name;
        QByteArray data;
        std::optional<Format> writtenAs;
        QVariant expected;
    } cases[] = {
        { "U+0000 in a UTF-16 string", binary({ utf16({ u'a', 0, u'b' }) }), {}, ab },
        { "NUL in an ASCII string, which libplist would cut", binary({ ascii(QByteArray("a\0b", 3)) }), {}, ab },
        { "NUL in an ASCII key", binary({ dictionary({ 1 }, { 2 }), ascii(QByteArray("a\0b", 3)), integer(0, 1) }), {}, QVariantMap { { ab, qint64(1) } } },
        { "U+0000 in a UTF-16 key", binary({ dictionary({ 1 }, { 2 }), utf16({ 0 }), integer(0, 1) }), {}, QVariantMap { { QString(replacement), qint64(1) } } },
        { "unpaired surrogates, which libplist would drop", binary({ utf16({ u'a', 0xd800, u'b', 0xdc00 }) }), {}, QString(ab + replacement) },
        { "a surrogate pair", binary({ utf16({ 0xd83d, 0xde00 }) }), {}, QString::fromUtf16(u"\U0001F600") },
        { "U+0001 and U+FFFF, kept for binary", binary({ utf16({ 1, 0xffff }) }), {}, QString::fromUtf16(u"\u0001\uffff") },
        { "U+0001 and U+FFFF, replaced for XML", binary({ utf16({ 1, 0xffff }) }), Format::Xml,
          QString(2, replacement) },
        { "an unpaired surrogate in UTF-7 XML",
          "<?xml version=\"1.0\" encoding=\"UTF-7\"?><plist><dict><key>a+2AA-b</key><string>+3AA-</string></dict></plist>",
          {},
          QVariantMap { { ab, QString(replacement) } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = PropertyList::read(c.data, c.writtenAs);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
        EXPECT_TRUE(sameTree(c.expected, *read));
        const Format form = c.writtenAs.value_or(c.data.startsWith("bplist") ? Format::Binary : Format::Xml);
        // What was read must also be writable in that form, which a NUL left in the text would
        // prevent.
        EXPECT_TRUE(PropertyList::write(*read, form).ok());
    }
}

TEST(PropertyList, KeysThatReadAsOneKeepTheFirstForEitherForm)
{
    const auto utf16 = [](std::initializer_list<char16_t> units) {
        QByteArray object = marker(0x6, units.size());
        for (char16_t unit : units)
            object += BinaryList::bigEndian(unit, 2);
        return object;
    };
    // The first key goes with 1 and the second with 2, so the value that is left tells which key
    // won.
    const auto twoKeys = [](const QByteArray &first, const QByteArray &second) {
        BinaryList list;
        list.objects = { dictionary({ 1, 2 }, { 3, 4 }), first, second, integer(0, 1), integer(0, 2) };
        return list.bytes();
    };
    const QString a1 = QStringLiteral("a\u0001");
    const QString aReplaced = QStringLiteral("a") + QChar(QChar::ReplacementCharacter);
    // Two different stored keys can become one once characters are replaced. In the first case
    // U+0001 stays in a plain binary reading, giving two entries, but becomes U+FFFD for XML and
    // meets the second key; the entry with value 1 stays. In the last case NUL is replaced for
    // both forms, so both readings have one entry. A dictionary that refers to the same key object
    // twice is an error instead, as the malformed lists show.
    const struct
    {
        const char *name;
        QByteArray data;
        QVariantMap binary;
        QVariantMap xml;
    } cases[] = {
        { "U+0001 beside U+FFFD", twoKeys(utf16({ u'a', 1 }), utf16({ u'a', 0xfffd })), { { a1, qint64(1) }, { aReplaced, qint64(2) } }, { { aReplaced, qint64(1) } } },
        { "NUL beside U+0001", twoKeys(ascii(QByteArray("a\0", 2)), utf16({ u'a', 1 })), { { aReplaced, qint64(1) }, { a1, qint64(2) } }, { { aReplaced, qint64(1) } } },
        { "U+FFFD beside NUL", twoKeys(utf16({ u'a', 0xfffd }), ascii(QByteArray("a\0", 2))), { { aReplaced, qint64(1) } }, { { aReplaced, qint64(1) } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Captures from before the first reading. In the first two cases only the reading for XML
        // drops a key, so the message is looked for after both.
        testsupport::LogCapture log;
        const auto plain = PropertyList::read(c.data);
        ASSERT_TRUE(plain.ok()) << qPrintable(plain.error().localizedDescription());
        EXPECT_TRUE(sameTree(c.binary, *plain));
        const auto forXml = PropertyList::read(c.data, Format::Xml);
        ASSERT_TRUE(forXml.ok()) << qPrintable(forXml.error().localizedDescription());
        EXPECT_TRUE(sameTree(c.xml, *forXml));
        EXPECT_TRUE(PropertyList::write(*forXml, Format::Xml).ok());
        EXPECT_TRUE(log.contains(QStringLiteral("the second is dropped")));
    }
}

TEST(PropertyList, BinaryIntegersTakeTheirSignFromTheirWidth)
{
    // 8-byte integers are signed, 16-byte ones unsigned; the first case is the
    // 53-byte list that once had libplist negate INT64_MIN.
    const struct
    {
        const char *name;
        QByteArray object;
        QVariant expected;
    } cases[] = {
        { "INT64_MIN in 8 bytes", integer(3, quint64(1) << 63), std::numeric_limits<qint64>::min() },
        { "-1 in 8 bytes", integer(3, std::numeric_limits<quint64>::max()), qint64(-1) },
        { "2^63 in 16 bytes", integer(4, quint64(1) << 63), quint64(1) << 63 },
        { "2^64 - 1 in 16 bytes", integer(4, std::numeric_limits<quint64>::max()), std::numeric_limits<quint64>::max() },
        { "7 in 16 bytes", integer(4, 7), qint64(7) },
    };
    // The byte 80 and seven zeros mean -2^63 as an eight-byte integer but, behind eight zero
    // bytes, 2^63 as a sixteen-byte one. A long integer that fits the signed range still reads as
    // qint64, as 7 does.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BinaryList list;
        list.objects = { array({ 1 }), c.object };
        const QByteArray data = list.bytes();
        const auto read = PropertyList::read(data);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
        EXPECT_TRUE(sameTree(QVariantList { c.expected }, *read));
    }
    BinaryList reproducer;
    reproducer.objects = { array({ 1 }), integer(3, quint64(1) << 63) };
    // 8 bytes of header, 2 of array, 9 of integer, 2 of offsets and 32 of trailer make 53.
    EXPECT_EQ(reproducer.bytes().size(), 53);
}

TEST(PropertyList, ALeadingByteOrderMarkInTextIsKeptByEveryReading)
{
    const QString key = QStringLiteral("\uFEFFa");
    // Two marks lead the value, so a reader that takes off a single one is caught as well as one
    // that takes off both.
    const QString value = QStringLiteral("\uFEFF\uFEFFb");
    const QByteArray utf8Key = key.toUtf8();
    const QByteArray utf8Value = value.toUtf8();
    BinaryList binary;
    const auto utf16 = [](const QString &text) {
        QByteArray object = marker(0x6, quint64(text.size()));
        for (QChar unit : text)
            object += BinaryList::bigEndian(unit.unicode(), 2);
        return object;
    };
    binary.objects = { dictionary({ 1 }, { 2 }), utf16(key), utf16(value) };
    const struct
    {
        const char *name;
        QByteArray data;
        QVariantMap expected;
    } cases[] = {
        // A carriage return anywhere once sent the document through another reader.
        { "XML without a carriage return", xmlDocument("<dict><key>" + utf8Key + "</key><string>" + utf8Value + "</string></dict>"), { { key, value } } },
        { "XML with a carriage return", xmlDocument("<dict><key>" + utf8Key + "</key><string>" + utf8Value + "\r</string></dict>"), { { key, QString(value + u'\n') } } }, // XML reads a raw carriage return as a line feed
        { "XML with a character reference", xmlDocument("<dict><key>&#xFEFF;a</key><string>" + utf8Value + "</string></dict>"), { { key, value } } },
        { "binary", binary.bytes(), { { key, value } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = PropertyList::read(c.data);
        ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
        EXPECT_TRUE(sameTree(c.expected, *read));
        // What was read goes out and in again in both forms, so the writers have to keep the
        // leading marks too.
        for (const Format form : { Format::Xml, Format::Binary })
            EXPECT_TRUE(sameTree(*read, roundTrip(*read, form)));
    }
}
