#include "platform/foundation/KeyedArchiveReader.h"

#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <optional>

namespace platform {

namespace {

const QString kArchiverKey = QStringLiteral("$archiver");
const QString kTopKey = QStringLiteral("$top");
const QString kObjectsKey = QStringLiteral("$objects");
const QString kRootKey = QStringLiteral("root");
const QString kClassKey = QStringLiteral("$class");
const QString kClassNameKey = QStringLiteral("$classname");
const QString kClassesKey = QStringLiteral("$classes");
const QString kReferenceKey = QStringLiteral("CF$UID");
const QString kNullObject = QStringLiteral("$null");

constexpr qint64 kArchiveReferenceDateMSecs = 978307200000; // 2001-01-01T00:00:00Z, where archived dates count from
constexpr double kLatestArchivedSeconds = 252423993600.0;   // 9999-12-31 from the reference date

enum class ArchivedKind { Dictionary,
                          Array,
                          String,
                          Data,
                          Date };

// The names a class chain may hold, each with the kind it stands for; the
// root class and the number classes name no kind of their own.
const QHash<QString, std::optional<ArchivedKind>> &allowedClasses()
{
    static const QHash<QString, std::optional<ArchivedKind>> classes = {
        { QStringLiteral("NSDictionary"), ArchivedKind::Dictionary },
        { QStringLiteral("NSMutableDictionary"), ArchivedKind::Dictionary },
        { QStringLiteral("NSArray"), ArchivedKind::Array },
        { QStringLiteral("NSMutableArray"), ArchivedKind::Array },
        { QStringLiteral("NSString"), ArchivedKind::String },
        { QStringLiteral("NSMutableString"), ArchivedKind::String },
        { QStringLiteral("NSData"), ArchivedKind::Data },
        { QStringLiteral("NSMutableData"), ArchivedKind::Data },
        { QStringLiteral("NSDate"), ArchivedKind::Date },
        { QStringLiteral("NSNumber"), std::nullopt },
        { QStringLiteral("NSValue"), std::nullopt },
        { QStringLiteral("NSObject"), std::nullopt },
    };
    return classes;
}

Error archiveError(qint64 code, const QString &problem)
{
    return Error::make(kKeyedArchiveErrorDomain, code, QStringLiteral("The data is not a keyed archive of plain values: %1.").arg(problem));
}

// The table index a reference stands for; none for any other value.
std::optional<qsizetype> referenceIndex(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    if (map.size() != 1 || !map.contains(kReferenceKey))
        return std::nullopt;
    const std::optional<qint64> index = PropertyList::signedInteger(map.value(kReferenceKey));
    if (!index || *index < 0)
        return std::nullopt;
    return qsizetype(*index);
}

// Resolves the references of one archive's object table, depth first.
class ArchiveResolver
{
public:
    explicit ArchiveResolver(const QVariantList &objects) : mObjects(objects) {}

    Result<QVariant> resolve(const QVariant &reference)
    {
        const std::optional<qsizetype> index = referenceIndex(reference);
        if (!index)
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("a reference is expected"));
        return object(*index);
    }

private:
    Result<QVariant> object(qsizetype index)
    {
        if (index >= mObjects.size())
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("a reference points past the objects"));
        if (mReading.contains(index))
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("an object holds itself"));
        if (mReading.size() >= KeyedArchiveReader::kMaxDepth)
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("the objects nest too deeply"));
        if (++mValuesRead > KeyedArchiveReader::kMaxValues)
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("the archive holds too many values"));
        const QVariant &stored = mObjects.at(index);
        switch (PropertyList::kindOf(stored)) {
        case PropertyList::Kind::Boolean:
        case PropertyList::Kind::Integer:
        case PropertyList::Kind::Real:
        case PropertyList::Kind::Data:
        case PropertyList::Kind::Date:
            return stored;
        case PropertyList::Kind::String:
            if (stored.toString() == kNullObject)
                return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("an object is empty"));
            return stored;
        case PropertyList::Kind::Dictionary:
            return classObject(index, stored.toMap());
        default:
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("an object has no archived form"));
        }
    }

    Result<QVariant> classObject(qsizetype index, const QVariantMap &object)
    {
        const Result<ArchivedKind> kind = kindOfClass(object.value(kClassKey));
        if (!kind)
            return kind.error();
        mReading.insert(index);
        Result<QVariant> value = contents(*kind, object);
        mReading.remove(index);
        return value;
    }

    // The kind the class record names, when every name of its chain is allowed.
    Result<ArchivedKind> kindOfClass(const QVariant &reference) const
    {
        const std::optional<qsizetype> index = referenceIndex(reference);
        if (!index || *index >= mObjects.size() || mObjects.at(*index).typeId() != QMetaType::QVariantMap)
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("an object names no class record"));
        const QVariantMap record = mObjects.at(*index).toMap();
        const QVariant chain = record.value(kClassesKey);
        if (chain.typeId() != QMetaType::QVariantList || record.value(kClassNameKey).typeId() != QMetaType::QString)
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("a class record has no names"));
        QStringList names { record.value(kClassNameKey).toString() };
        for (const QVariant &name : chain.toList()) {
            if (name.typeId() != QMetaType::QString)
                return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("a class record has no names"));
            names.append(name.toString());
        }
        std::optional<ArchivedKind> kind;
        for (const QString &name : names) {
            const auto allowed = allowedClasses().constFind(name);
            if (allowed == allowedClasses().cend())
                return archiveError(KeyedArchiveReader::UnsupportedClassError, QStringLiteral("the class \u201c%1\u201d is not taken").arg(name));
            if (!kind)
                kind = *allowed;
        }
        if (!kind)
            return archiveError(KeyedArchiveReader::UnsupportedClassError, QStringLiteral("the class \u201c%1\u201d is not taken").arg(names.first()));
        return *kind;
    }

    Result<QVariant> contents(ArchivedKind kind, const QVariantMap &object)
    {
        switch (kind) {
        case ArchivedKind::Dictionary:
            return dictionary(object);
        case ArchivedKind::Array:
            return array(object.value(QStringLiteral("NS.objects")));
        case ArchivedKind::String:
            return plainValue(object, QStringLiteral("NS.string"), PropertyList::Kind::String);
        case ArchivedKind::Data:
            return plainValue(object, QStringLiteral("NS.data"), PropertyList::Kind::Data);
        case ArchivedKind::Date:
            return date(object.value(QStringLiteral("NS.time")));
        }
        return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("an object has no archived form"));
    }

    Result<QVariant> dictionary(const QVariantMap &object)
    {
        const QVariant keys = object.value(QStringLiteral("NS.keys"));
        const QVariant values = object.value(QStringLiteral("NS.objects"));
        if (keys.typeId() != QMetaType::QVariantList || values.typeId() != QMetaType::QVariantList
            || keys.toList().size() != values.toList().size())
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("a dictionary's keys and values do not pair"));
        QVariantMap map;
        const QVariantList keyList = keys.toList();
        const QVariantList valueList = values.toList();
        for (qsizetype i = 0; i < keyList.size(); ++i) {
            const Result<QVariant> key = resolve(keyList.at(i));
            if (!key)
                return key.error();
            if (key->typeId() != QMetaType::QString || map.contains(key->toString()))
                return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("a dictionary key is no string of its own"));
            const Result<QVariant> value = resolve(valueList.at(i));
            if (!value)
                return value.error();
            map.insert(key->toString(), *value);
        }
        return QVariant(map);
    }

    Result<QVariant> array(const QVariant &items)
    {
        if (items.typeId() != QMetaType::QVariantList)
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("an array has no items"));
        QVariantList list;
        for (const QVariant &item : items.toList()) {
            const Result<QVariant> value = resolve(item);
            if (!value)
                return value.error();
            list.append(*value);
        }
        return QVariant(list);
    }

    static Result<QVariant> plainValue(const QVariantMap &object, const QString &key, PropertyList::Kind kind)
    {
        const QVariant value = object.value(key);
        if (PropertyList::kindOf(value) != kind)
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("\u201c%1\u201d is missing").arg(key));
        return value;
    }

    static Result<QVariant> date(const QVariant &time)
    {
        const PropertyList::Kind kind = PropertyList::kindOf(time);
        const double seconds = time.toDouble();
        if ((kind != PropertyList::Kind::Real && kind != PropertyList::Kind::Integer) || !std::isfinite(seconds)
            || std::abs(seconds) > kLatestArchivedSeconds)
            return archiveError(KeyedArchiveReader::MalformedArchiveError, QStringLiteral("a date has no time"));
        return QVariant(QDateTime::fromMSecsSinceEpoch(kArchiveReferenceDateMSecs + qint64(std::llround(seconds * 1000.0)), Qt::UTC));
    }

    const QVariantList &mObjects;
    QSet<qsizetype> mReading;
    qsizetype mValuesRead = 0;
};

} // namespace

Result<QVariant> KeyedArchiveReader::read(const QByteArray &data)
{
    if (!data.startsWith("bplist"))
        return archiveError(NotAnArchiveError, QStringLiteral("it is no binary property list"));
    const Result<QVariant> list = PropertyList::read(data);
    if (!list || list->typeId() != QMetaType::QVariantMap)
        return archiveError(NotAnArchiveError, QStringLiteral("it is no dictionary"));
    const QVariantMap archive = list->toMap();
    const QVariant objects = archive.value(kObjectsKey);
    const QVariant top = archive.value(kTopKey);
    if (archive.value(kArchiverKey).toString() != QStringLiteral("NSKeyedArchiver")
        || objects.typeId() != QMetaType::QVariantList || top.typeId() != QMetaType::QVariantMap)
        return archiveError(NotAnArchiveError, QStringLiteral("it has no archiver, top or objects"));
    const QVariantList table = objects.toList();
    if (table.size() > kMaxObjects)
        return archiveError(MalformedArchiveError, QStringLiteral("the archive holds too many objects"));
    return ArchiveResolver(table).resolve(top.toMap().value(kRootKey));
}

} // namespace platform
