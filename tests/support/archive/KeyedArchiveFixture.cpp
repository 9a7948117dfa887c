#include "testsupport/KeyedArchiveFixture.h"

#include <QDateTime>
#include <QHash>
#include <cstdlib>
#include <plist/plist.h>

namespace testsupport {

namespace {

const QString kUidKey = QStringLiteral("CF$UID");
constexpr qint64 kReferenceDateMSecs = 978307200000; // 2001-01-01T00:00:00Z

plist_t node(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : value.toList())
            plist_array_append_item(array, node(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        if (map.size() == 1 && map.contains(kUidKey))
            return plist_new_uid(uint64_t(map.value(kUidKey).toLongLong()));
        plist_t dictionary = plist_new_dict();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dictionary, it.key().toUtf8().constData(), node(it.value()));
        return dictionary;
    }
    default:
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

// Writes each value into the table once, as the archiver does.
class Archiver
{
public:
    QVariantList objects { QStringLiteral("$null") };

    qint64 encode(const QVariant &value)
    {
        switch (value.typeId()) {
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            QVariantList keys;
            QVariantList values;
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                keys.append(archivedReference(encode(it.key())));
                values.append(archivedReference(encode(it.value())));
            }
            return add(QVariantMap { { QStringLiteral("NS.keys"), keys }, { QStringLiteral("NS.objects"), values }, { QStringLiteral("$class"), classReference({ QStringLiteral("NSDictionary"), QStringLiteral("NSObject") }) } });
        }
        case QMetaType::QVariantList: {
            QVariantList items;
            for (const QVariant &item : value.toList())
                items.append(archivedReference(encode(item)));
            return add(QVariantMap { { QStringLiteral("NS.objects"), items },
                                     { QStringLiteral("$class"), classReference({ QStringLiteral("NSArray"), QStringLiteral("NSObject") }) } });
        }
        case QMetaType::QDateTime: {
            const double seconds = double(value.toDateTime().toMSecsSinceEpoch() - kReferenceDateMSecs) / 1000.0;
            return add(QVariantMap { { QStringLiteral("NS.time"), seconds },
                                     { QStringLiteral("$class"), classReference({ QStringLiteral("NSDate"), QStringLiteral("NSObject") }) } });
        }
        default:
            return add(value);
        }
    }

private:
    qint64 add(const QVariant &object)
    {
        objects.append(object);
        return objects.size() - 1;
    }

    QVariantMap classReference(const QStringList &chain)
    {
        const QString name = chain.first();
        if (!mClasses.contains(name))
            mClasses.insert(name, add(archivedClass(chain)));
        return archivedReference(mClasses.value(name));
    }

    QHash<QString, qint64> mClasses;
};

} // namespace

QVariantMap archivedClass(const QStringList &chain)
{
    QVariantList names;
    for (const QString &name : chain)
        names.append(name);
    return { { QStringLiteral("$classname"), chain.first() }, { QStringLiteral("$classes"), names } };
}

QVariantMap archivedReference(qint64 index)
{
    return { { kUidKey, index } };
}

QByteArray keyedArchiveOfObjects(const QVariantList &objects, qint64 rootIndex, const QString &archiver)
{
    const QVariantMap archive { { QStringLiteral("$archiver"), archiver },
                                { QStringLiteral("$version"), qint64(100000) },
                                { QStringLiteral("$top"), QVariantMap { { QStringLiteral("root"), archivedReference(rootIndex) } } },
                                { QStringLiteral("$objects"), objects } };
    plist_t root = node(archive);
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    const QByteArray data(bytes, qsizetype(length));
    free(bytes);
    plist_free(root);
    return data;
}

QByteArray keyedArchive(const QVariant &root)
{
    Archiver archiver;
    const qint64 index = archiver.encode(root);
    return keyedArchiveOfObjects(archiver.objects, index);
}

} // namespace testsupport
