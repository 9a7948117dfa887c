#include "platform/foundation/PropertyList.h"

#include "BinaryPropertyListValidator.h"
#include "PropertyListNormalizer.h"
#include "PropertyListText.h"
#include "PropertyListWalker.h"
#include "XmlPropertyListReader.h"
#include "XmlPropertyListWriter.h"
#include "platform/foundation/FileUtilities.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSet>
#include <QtEndian>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <plist/plist.h>

// The binary form goes through libplist 2.2. Its XML parser accepts malformed
// input silently (bad base64 as empty data, bad dates as 1970, "010" as octal)
// and its XML writer loses carriage returns, so the XML form is handled by our
// own reader and writer.

Q_LOGGING_CATEGORY(lcPropertyList, "pixmosa.platform.plist")

namespace platform {

namespace {

constexpr qint64 kReferenceDateMSecs = 978307200000; // 2001-01-01T00:00:00Z, where plist dates count from

Error corruptError(const QString &problem)
{
    return Error::make(kPropertyListErrorDomain, PropertyList::ReadCorruptError,
                       QStringLiteral("The data is not a valid property list: %1.").arg(problem));
}

Error withPath(const Error &error, const QString &path)
{
    QVariantMap userInfo = error.userInfo();
    userInfo.insert(kFilePathErrorKey, path);
    return Error(error.domain(), error.code(), userInfo);
}

// libplist's XML form of a single node. libplist 2.2 keeps dates beyond the
// int32 seconds of its date API only there.
QString nodeXml(plist_t node)
{
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const QString text = QString::fromUtf8(xml, qsizetype(length));
    plist_to_xml_free(xml);
    return text;
}

QString elementText(const QString &xml, const QString &element)
{
    const QString open = QLatin1Char('<') + element + QLatin1Char('>');
    const qsizetype start = xml.indexOf(open);
    const qsizetype end = xml.indexOf(QStringLiteral("</") + element + QLatin1Char('>'));
    return start < 0 || end < start ? QString() : xml.mid(start + open.size(), end - start - open.size());
}

// A scalar node parsed by libplist from its own XML form, for the values its
// constructors cannot make.
plist_t nodeFromXml(const QString &element, const QString &text)
{
    const QByteArray xml = QStringLiteral("<plist><%1>%2</%1></plist>").arg(element, text).toUtf8();
    plist_t node = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &node);
    return node;
}

// An integer above INT64_MAX as unsigned 64 bits is negative when it was
// stored in 8 bytes, which hold signed values, and positive when stored in 16.
// libplist keeps that width: a node equal to the 8-byte one plist_new_uint()
// makes was stored signed. (Its XML form would tell too, but libplist 2.2
// negates INT64_MIN when it sizes that text.)
QVariant integerFromNode(plist_t node)
{
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    if (value <= uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(value);
    plist_t eightBytes = plist_new_uint(value);
    const bool isSigned = plist_compare_node_value(node, eightBytes);
    plist_free(eightBytes);
    return isSigned ? QVariant(qint64(value)) : QVariant(quint64(value));
}

// A date libplist's seconds API holds: within about 68 years of the reference date.
QDateTime dateFromSeconds(plist_t node)
{
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // libplist truncates towards zero and answers the fraction without its sign.
    // (Between one second before the reference date and the reference date the
    // sign is lost altogether: libplist 2.2 gives no way to recover it.)
    const qint64 fraction = std::llround(microseconds / 1000.0);
    const qint64 msecs = qint64(seconds) * 1000 + (seconds < 0 ? -fraction : fraction);
    return QDateTime::fromMSecsSinceEpoch(kReferenceDateMSecs + msecs, Qt::UTC);
}

// Any date. libplist's XML form has the date to the second; its seconds API
// converts the stored real to 32 bits, which is only defined for dates within
// about 68 years of the reference date, so it is asked only for those.
std::optional<QDateTime> dateFromNode(plist_t node)
{
    const std::optional<QDateTime> wholeSeconds = XmlPropertyListReader::parseDate(elementText(nodeXml(node), QStringLiteral("date")));
    if (!wholeSeconds)
        return std::nullopt;
    const qint64 fromReference = (wholeSeconds->toMSecsSinceEpoch() - kReferenceDateMSecs) / 1000;
    if (fromReference <= std::numeric_limits<int32_t>::min() || fromReference >= std::numeric_limits<int32_t>::max())
        return wholeSeconds;
    return dateFromSeconds(node);
}

plist_t dateNode(const QDateTime &utc)
{
    const qint64 msecs = utc.toMSecsSinceEpoch() - kReferenceDateMSecs;
    const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000); // rounded down
    if (seconds > std::numeric_limits<int32_t>::min() && seconds < std::numeric_limits<int32_t>::max())
        return plist_new_date(int32_t(seconds), int32_t((msecs - seconds * 1000) * 1000));
    return nodeFromXml(QStringLiteral("date"), XmlPropertyListWriter::formatDate(utc.addMSecs(-utc.time().msec())));
}

// Converts a tree libplist parsed from input that BinaryPropertyListValidator
// passed, so its depth is bounded. Text comes back fit to be written in
// `textForm` (see PropertyListText).
class BinaryTreeReader
{
public:
    // datesFitSeconds: every date of the tree lies where libplist's seconds API holds it.
    BinaryTreeReader(PropertyList::Format textForm, bool datesFitSeconds)
        : mTextForm(textForm), mDatesFitSeconds(datesFitSeconds)
    {
    }

    Result<QVariant> read(plist_t root)
    {
        QVariant value = valueFromNode(root);
        if (!mProblem.isEmpty())
            return corruptError(mProblem);
        return value;
    }

private:
    QVariant valueFromNode(plist_t node)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return bool(value);
        }
        case PLIST_UINT:
            return integerFromNode(node);
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char *text = plist_get_string_ptr(node, &length);
            return PropertyListText::writable(PropertyListText::fromUtf8(QByteArrayView(text, qsizetype(length))), mTextForm);
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char *bytes = plist_get_data_ptr(node, &length);
            return QByteArray(bytes, qsizetype(length));
        }
        case PLIST_DATE:
            if (mDatesFitSeconds)
                return dateFromSeconds(node);
            if (const std::optional<QDateTime> date = dateFromNode(node))
                return *date;
            mProblem = QStringLiteral("a date lies outside years 1 to 9999");
            return {};
        case PLIST_ARRAY:
            return arrayFromNode(node);
        case PLIST_DICT:
            return dictionaryFromNode(node);
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            const QVariant number = value <= uint64_t(std::numeric_limits<qint64>::max()) ? QVariant(qint64(value))
                                                                                          : QVariant(quint64(value));
            return QVariantMap { { QStringLiteral("CF$UID"), number } };
        }
        default:
            mProblem = QStringLiteral("a value has no property-list type");
            return {};
        }
    }

    QVariant arrayFromNode(plist_t node)
    {
        QVariantList list;
        list.reserve(qsizetype(plist_array_get_size(node)));
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        plist_t item = nullptr;
        for (plist_array_next_item(node, iter, &item); item && mProblem.isEmpty(); plist_array_next_item(node, iter, &item))
            list.append(valueFromNode(item));
        free(iter);
        return list;
    }

    // A key stored twice makes the list malformed. Keys that differ as stored
    // but become one once their text is fit for the form (U+FFFD in place of
    // what it cannot hold) keep the first, whichever form is read for, so a
    // list that reads in one reads in the other.
    QVariant dictionaryFromNode(plist_t node)
    {
        QVariantMap map;
        QSet<QByteArray> storedKeys;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char *rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &rawKey, &item);
            if (!item || !mProblem.isEmpty()) {
                free(rawKey);
                break;
            }
            const QByteArray stored(rawKey);
            free(rawKey);
            const QString key = PropertyListText::writable(PropertyListText::fromUtf8(stored), mTextForm);
            if (storedKeys.contains(stored)) {
                mProblem = QStringLiteral("the key \u201c%1\u201d appears twice").arg(key);
            } else if (map.contains(key)) {
                qCWarning(lcPropertyList).noquote()
                    << QStringLiteral("A property list holds two keys that both read as \u201c%1\u201d; the second is dropped.").arg(key);
            } else {
                map.insert(key, valueFromNode(item));
            }
            storedKeys.insert(stored);
        }
        free(iter);
        return map;
    }

    PropertyList::Format mTextForm;
    bool mDatesFitSeconds;
    QString mProblem;
};

// Builds a libplist tree from a walk; the tree is freed unless taken.
class BinaryTreeBuilder final : public PropertyListVisitor
{
public:
    BinaryTreeBuilder() = default;
    BinaryTreeBuilder(const BinaryTreeBuilder &) = delete;
    BinaryTreeBuilder &operator=(const BinaryTreeBuilder &) = delete;
    ~BinaryTreeBuilder() override
    {
        if (mRoot)
            plist_free(mRoot);
    }

    plist_t root() const { return mRoot; }

    void integer(qint64 value) override { add(plist_new_uint(uint64_t(value))); }
    // plist_new_uint() makes a signed 8-byte integer; libplist's XML parser makes the unsigned kind.
    void unsignedInteger(quint64 value) override { add(nodeFromXml(QStringLiteral("integer"), QString::number(value))); }
    void real(double value) override { add(plist_new_real(value)); }
    void boolean(bool value) override { add(plist_new_bool(value)); }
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
        add(container);
        mOpen.push_back(container);
    }

    void add(plist_t node)
    {
        if (mOpen.empty())
            mRoot = node;
        else if (plist_get_node_type(mOpen.back()) == PLIST_ARRAY)
            plist_array_append_item(mOpen.back(), node);
        else
            plist_dict_set_item(mOpen.back(), mKey.constData(), node);
    }

    plist_t mRoot = nullptr;
    std::vector<plist_t> mOpen;
    QByteArray mKey;
};

// libplist cuts ASCII strings at U+0000, aborts on a key holding it and drops
// unpaired surrogates from UTF-16 strings, so it is given U+FFFD in their
// place, as the text rule would make of them anyway (in ASCII strings a byte
// that is not UTF-8, which reads as U+FFFD). Answers whether any was replaced.
bool replaceUnwritableUnits(QByteArray &data, const std::vector<BinaryPropertyListValidator::Text> &texts)
{
    bool replaced = false;
    for (const BinaryPropertyListValidator::Text &text : texts) {
        const qsizetype start = qsizetype(text.start);
        const qsizetype length = qsizetype(text.length);
        if (!text.utf16) {
            for (qsizetype i = start; i < start + length; ++i) {
                if (data.constData()[i] == '\0') {
                    data[i] = char(0xff);
                    replaced = true;
                }
            }
            continue;
        }
        QString units(length, Qt::Uninitialized);
        qFromBigEndian<char16_t>(data.constData() + start, length, units.data());
        const QString writable = PropertyListText::writable(units, PropertyList::Format::Binary);
        if (writable != units) {
            qToBigEndian<char16_t>(writable.constData(), length, data.data() + start);
            replaced = true;
        }
    }
    return replaced;
}

Result<QVariant> readBinary(const QByteArray &data, PropertyList::Format textForm)
{
    QByteArray input = data;
    BinaryPropertyListValidator::Findings findings;
    QString problem = BinaryPropertyListValidator::check(input, findings);
    if (problem.isEmpty() && replaceUnwritableUnits(input, findings.texts)) {
        // The replaced list must check again and need no more replacements,
        // which holds unless strings overlap other objects.
        findings = {};
        problem = BinaryPropertyListValidator::check(input, findings);
        if (problem.isEmpty() && replaceUnwritableUnits(input, findings.texts))
            problem = QStringLiteral("strings overlap other objects");
    }
    if (!problem.isEmpty())
        return corruptError(problem);
    plist_t root = nullptr;
    plist_from_bin(input.constData(), uint32_t(input.size()), &root);
    if (!root)
        return corruptError(QStringLiteral("the binary list is malformed"));
    Result<QVariant> result = BinaryTreeReader(textForm, findings.datesFitSeconds).read(root);
    plist_free(root);
    return result;
}

Result<QByteArray> writeBinary(const QVariant &value)
{
    BinaryTreeBuilder builder;
    if (Error error = PropertyListWalker::walk(value, builder))
        return error;
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(builder.root(), &bytes, &length);
    if (!bytes) {
        return Error::make(kPropertyListErrorDomain, PropertyList::WriteInvalidError,
                           QStringLiteral("The property list could not be written in binary form."));
    }
    QByteArray result(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    return result;
}

} // namespace

Result<QVariant> PropertyList::read(const QByteArray &data, std::optional<Format> writtenAs)
{
    if (quint64(data.size()) > std::numeric_limits<uint32_t>::max())
        return corruptError(QStringLiteral("property lists of 4 GiB and more are not supported"));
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
    if (type == QMetaType::ULong || type == QMetaType::ULongLong) {
        const quint64 number = value.toULongLong();
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    return value.toLongLong();
}

} // namespace platform
