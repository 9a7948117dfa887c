/*
 * Reads and writes property lists in XML and binary form, and sorts QVariant types into
 * property-list kinds. Reading picks the form from the first bytes; binary data passes the
 * validator, whose layout the reader then works from. Writing the binary form walks the value into
 * a libplist tree and lets libplist turn that into bytes, while XML goes straight to its writer.
 * The file functions wrap the in-memory ones, and kindOf() is the one type mapping that the walker
 * relies on too.
 */
#include "platform/foundation/PropertyList.h"

#include "BinaryPropertyListReader.h"
#include "BinaryPropertyListValidator.h"
#include "PropertyListNormalizer.h"
#include "PropertyListWalker.h"
#include "XmlPropertyListReader.h"
#include "XmlPropertyListWriter.h"
#include "platform/foundation/FileUtilities.h"

#include <QFile>
#include <QLoggingCategory>
#include <cstdlib>
#include <limits>
#include <plist/plist.h>

// The binary form is read by our own reader, after the validator has checked
// it, and written through libplist 2.2. libplist's XML parser accepts malformed
// input silently (bad base64 as empty data, bad dates as 1970, "010" as octal)
// and its XML writer loses carriage returns, so the XML form is handled by our
// own reader and writer.

Q_LOGGING_CATEGORY(lcPropertyList, "pixmosa.platform.plist")

namespace platform {

namespace {

Error corruptError(const QString &problem)
{
    return Error::make(kPropertyListErrorDomain, PropertyList::ReadCorruptError,
                       QStringLiteral("The data is not a valid property list: %1.").arg(problem));
}

Error withPath(const Error &error, const QString &path)
{
    QVariantMap userInfo = error.userInfo();
    // Replaces a path the error may already carry and keeps the rest of its details.
    userInfo.insert(kFilePathErrorKey, path);
    return Error(error.domain(), error.code(), userInfo);
}

// A scalar node parsed by libplist from its own XML form, for the values its
// constructors cannot make.
plist_t nodeFromXml(const QString &element, const QString &text)
{
    // The text goes in unescaped, so callers must pass text without markup, such as digits or a
    // formatted date.
    const QByteArray xml = QStringLiteral("<plist><%1>%2</%1></plist>").arg(element, text).toUtf8();
    plist_t node = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &node);
    return node;
}

plist_t dateNode(const QDateTime &utc)
{
    const qint64 msecs = utc.toMSecsSinceEpoch() - BinaryPropertyListLayout::kReferenceDateMSecs;
    // Plain division would round towards zero and leave a negative fraction. For -1500 ms this
    // gives -(2499 / 1000) = -2 seconds, and the remainder is +500 ms, passed on as 500000
    // microseconds.
    const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000); // rounded down
    // plist_new_date() takes 32-bit seconds, which reach about 68 years to either side of the
    // reference date.
    if (seconds > std::numeric_limits<int32_t>::min() && seconds < std::numeric_limits<int32_t>::max())
        return plist_new_date(int32_t(seconds), int32_t((msecs - seconds * 1000) * 1000));
    // Dates further away are stored to the whole second: the milliseconds are taken off first,
    // which rounds down.
    return nodeFromXml(QStringLiteral("date"), XmlPropertyListWriter::formatDate(utc.addMSecs(-utc.time().msec())));
}

// Builds a libplist tree from a walk; the tree is freed unless taken.
class BinaryTreeBuilder final : public PropertyListVisitor
{
public:
    BinaryTreeBuilder() = default;
    BinaryTreeBuilder(const BinaryTreeBuilder &) = delete;
    BinaryTreeBuilder &operator=(const BinaryTreeBuilder &) = delete;
    ~BinaryTreeBuilder() override
    {
        // Freeing the root frees its children as well, including a partial tree left by a walk
        // that failed.
        if (mRoot)
            plist_free(mRoot);
    }

    // The builder keeps ownership, so the pointer must not be freed or used after the builder is
    // gone.
    plist_t root() const { return mRoot; }

    // The cast keeps the bits: -1 becomes 0xFFFFFFFFFFFFFFFF, which a signed 8-byte integer reads
    // as -1 again.
    void integer(qint64 value) override { add(plist_new_uint(uint64_t(value))); }
    // plist_new_uint() makes a signed 8-byte integer; libplist's XML parser makes the unsigned kind.
    void unsignedInteger(quint64 value) override { add(nodeFromXml(QStringLiteral("integer"), QString::number(value))); }
    void real(double value) override { add(plist_new_real(value)); }
    void boolean(bool value) override { add(plist_new_bool(value)); }
    // libplist takes a zero-terminated string here. Nothing is cut short, because the walker
    // refuses text holding U+0000.
    void string(const QString &value) override { add(plist_new_string(value.toUtf8().constData())); }
    void data(const QByteArray &value) override { add(plist_new_data(value.constData(), uint64_t(value.size()))); }
    void date(const QDateTime &utc) override { add(dateNode(utc)); }
    void beginArray(qsizetype) override { open(plist_new_array()); }
    void endArray() override { mOpen.pop_back(); }
    void beginDictionary(qsizetype) override { open(plist_new_dict()); }
    void key(const QString &key) override { mKey = key.toUtf8(); }
    void endDictionary() override { mOpen.pop_back(); }

private:
    void open(plist_t container)
    {
        // The container joins its parent before its contents arrive, while mKey still holds its
        // own key; keys inside it overwrite mKey. It also makes every node reachable from mRoot at
        // once.
        add(container);
        mOpen.push_back(container);
    }

    void add(plist_t node)
    {
        // With no container open, the node is the root, which may be a plain scalar.
        if (mOpen.empty())
            mRoot = node;
        else if (plist_get_node_type(mOpen.back()) == PLIST_ARRAY)
            plist_array_append_item(mOpen.back(), node);
        else
            plist_dict_set_item(mOpen.back(), mKey.constData(), node);
    }

    plist_t mRoot = nullptr;
    // Containers not yet ended, innermost last. The pointers are borrowed from the tree under
    // mRoot.
    std::vector<plist_t> mOpen;
    QByteArray mKey;
};

Result<QVariant> readBinary(const QByteArray &data, PropertyList::Format textForm)
{
    BinaryPropertyListLayout layout;
    QString problem = BinaryPropertyListValidator::check(data, layout);
    QVariant value;
    // The reader runs only on a layout the validator accepted, and it can still report a problem
    // of its own.
    if (problem.isEmpty())
        value = BinaryPropertyListReader::read(layout, textForm, problem);
    if (!problem.isEmpty())
        return corruptError(problem);
    return value;
}

Result<QByteArray> writeBinary(const QVariant &value)
{
    BinaryTreeBuilder builder;
    // Walk errors, such as a value without a property-list type, go to the caller unchanged.
    if (Error error = PropertyListWalker::walk(value, builder))
        return error;
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(builder.root(), &bytes, &length);
    if (!bytes) {
        return Error::make(kPropertyListErrorDomain, PropertyList::WriteInvalidError,
                           QStringLiteral("The property list could not be written in binary form."));
    }
    // Copies the bytes, since the buffer belongs to libplist and is freed next.
    QByteArray result(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    return result;
}

} // namespace

Result<QVariant> PropertyList::read(const QByteArray &data, std::optional<Format> writtenAs)
{
    // The limit holds for both forms: 4294967295 bytes still pass, one more is refused.
    if (quint64(data.size()) > std::numeric_limits<uint32_t>::max())
        return corruptError(QStringLiteral("property lists of 4 GiB and more are not supported"));
    // The first bytes alone choose the reader; writtenAs is just handed on to it. Data without
    // this prefix, empty data included, goes to the XML reader.
    if (data.startsWith("bplist"))
        return readBinary(data, writtenAs.value_or(Format::Binary));
    return XmlPropertyListReader::read(data, writtenAs.value_or(Format::Xml));
}

Result<QVariant> PropertyList::readFile(const QString &path, std::optional<Format> writtenAs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Error(kPropertyListErrorDomain, ReadFileError,
                     { { kLocalizedDescriptionKey,
                         QStringLiteral("The file \u201c%1\u201d could not be read: %2").arg(path, file.errorString()) },
                       { kFilePathErrorKey, path } });
    }
    Result<QVariant> result = read(file.readAll(), writtenAs);
    if (!result)
        return withPath(result.error(), path);
    return result;
}

Result<QByteArray> PropertyList::write(const QVariant &value, Format format)
{
    return format == Format::Binary ? writeBinary(value) : XmlPropertyListWriter::write(value);
}

Error PropertyList::writeFile(const QString &path, const QVariant &value, Format format)
{
    const Result<QByteArray> bytes = write(value, format);
    // The bytes are complete before the file is touched, so a value that cannot be written leaves
    // an existing file alone.
    if (!bytes)
        return bytes.error();
    return FileUtilities::writeFileAtomically(path, *bytes);
}

Result<QVariant> PropertyList::normalized(const QVariant &value)
{
    return PropertyListNormalizer::normalize(value);
}

PropertyList::Kind PropertyList::kindOf(const QVariant &value)
{
    // Judges the type, never the value: an invalid QDateTime is still a Date and a null QString a
    // String. A C++ char counts as an integer, while QChar is unsupported.
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return Kind::None;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Kind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Real;
    case QMetaType::QString:
        return Kind::String;
    case QMetaType::QByteArray:
        return Kind::Data;
    case QMetaType::QDateTime:
        return Kind::Date;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return Kind::Array;
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return Kind::Dictionary;
    default:
        return Kind::Unsupported;
    }
}

std::optional<qint64> PropertyList::signedInteger(const QVariant &value)
{
    if (kindOf(value) != Kind::Integer)
        return std::nullopt;
    const int type = value.metaType().id();
    // Of the integer types, just these two can exceed the signed range. 9223372036854775807 is
    // returned, 9223372036854775808 gives nullopt, the same answer as for a value that is no
    // integer.
    if (type == QMetaType::ULong || type == QMetaType::ULongLong) {
        const quint64 number = value.toULongLong();
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    return value.toLongLong();
}

} // namespace platform
