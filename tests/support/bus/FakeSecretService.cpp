#include "testsupport/FakeSecretService.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace {

const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kCollectionPath = FakeSecretService::kRootPath + QStringLiteral("/collection/login");
const QString kDefaultAliasPath = FakeSecretService::kRootPath + QStringLiteral("/aliases/default");
const QDBusObjectPath kNoPrompt(QStringLiteral("/"));

// The (oayays) structure that carries a secret.
struct WireSecret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

} // namespace

Q_DECLARE_METATYPE(WireSecret)

namespace {

QDBusArgument &operator<<(QDBusArgument &argument, const WireSecret &secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, WireSecret &secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

using StringMap = QMap<QString, QString>;
using SecretMap = QMap<QDBusObjectPath, WireSecret>;

QVariant dbusValue(const QVariant &value)
{
    return QVariant::fromValue(QDBusVariant(value));
}

bool matches(const StringMap &attributes, const StringMap &query)
{
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        if (attributes.value(it.key()) != it.value())
            return false;
    }
    return true;
}

} // namespace

FakeSecretService::FakeSecretService()
{
    qDBusRegisterMetaType<WireSecret>();
    qDBusRegisterMetaType<StringMap>();
    qDBusRegisterMetaType<SecretMap>();
}

QList<FakeSecretService::Item> FakeSecretService::items() const
{
    QMutexLocker lock(&mMutex);
    return mItems.values();
}

QString FakeSecretService::introspect(const QString &) const
{
    return {};
}

bool FakeSecretService::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    QDBusConnection(connection).send(answer(message));
    return true;
}

QDBusMessage FakeSecretService::answer(const QDBusMessage &message)
{
    QMutexLocker lock(&mMutex);
    const QString path = message.path();
    if (message.interface() == kPropertiesInterface)
        return answerProperties(message);
    if (path == kRootPath)
        return answerService(message);
    if (path == kCollectionPath || path == kDefaultAliasPath)
        return answerCollection(message);
    if (mItems.contains(path))
        return answerItem(message);
    return message.createErrorReply(QStringLiteral("org.freedesktop.Secret.Error.NoSuchObject"), path);
}

QDBusMessage FakeSecretService::answerService(const QDBusMessage &message)
{
    const QString member = message.member();
    const QVariantList arguments = message.arguments();
    if (member == QStringLiteral("OpenSession")) {
        if (arguments.value(0).toString() != QStringLiteral("plain"))
            return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                            QStringLiteral("only plain sessions"));
        const QDBusObjectPath session(kRootPath + QStringLiteral("/session/") + QString::number(++mLastSession));
        return message.createReply({ dbusValue(QString()), QVariant::fromValue(session) });
    }
    if (member == QStringLiteral("SearchItems")) {
        const auto query = qdbus_cast<StringMap>(arguments.value(0));
        return message.createReply({ QVariant::fromValue(search(query)), QVariant::fromValue(QList<QDBusObjectPath>()) });
    }
    if (member == QStringLiteral("GetSecrets")) {
        SecretMap secrets;
        for (const QDBusObjectPath &item : qdbus_cast<QList<QDBusObjectPath>>(arguments.value(0))) {
            if (mItems.contains(item.path()))
                secrets.insert(item, secretFor(item.path()).value<WireSecret>());
        }
        return message.createReply(QVariant::fromValue(secrets));
    }
    if (member == QStringLiteral("Unlock"))
        return message.createReply({ arguments.value(0), QVariant::fromValue(kNoPrompt) });
    if (member == QStringLiteral("ReadAlias"))
        return message.createReply(QVariant::fromValue(QDBusObjectPath(kCollectionPath)));
    return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
}

QDBusMessage FakeSecretService::answerCollection(const QDBusMessage &message)
{
    const QString member = message.member();
    const QVariantList arguments = message.arguments();
    if (member == QStringLiteral("SearchItems"))
        return message.createReply(QVariant::fromValue(search(qdbus_cast<StringMap>(arguments.value(0)))));
    if (member != QStringLiteral("CreateItem"))
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);

    const auto properties = qdbus_cast<QVariantMap>(arguments.value(0));
    const auto secret = qdbus_cast<WireSecret>(arguments.value(1));
    const bool replace = arguments.value(2).toBool();
    Item item { qdbus_cast<StringMap>(properties.value(kItemInterface + QStringLiteral(".Attributes"))),
                properties.value(kItemInterface + QStringLiteral(".Label")).toString(), secret.value,
                secret.contentType };

    QString path;
    for (auto it = mItems.cbegin(); replace && it != mItems.cend(); ++it) {
        if (it->attributes == item.attributes)
            path = it.key();
    }
    if (path.isEmpty())
        path = kCollectionPath + QStringLiteral("/") + QString::number(++mLastItem);
    mItems.insert(path, item);
    return message.createReply({ QVariant::fromValue(QDBusObjectPath(path)), QVariant::fromValue(kNoPrompt) });
}

QDBusMessage FakeSecretService::answerItem(const QDBusMessage &message)
{
    const QString member = message.member();
    if (member == QStringLiteral("Delete")) {
        mItems.remove(message.path());
        return message.createReply(QVariant::fromValue(kNoPrompt));
    }
    if (member == QStringLiteral("GetSecret"))
        return message.createReply(secretFor(message.path()));
    return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
}

QDBusMessage FakeSecretService::answerProperties(const QDBusMessage &message)
{
    const QString path = message.path();
    QVariantMap properties;
    if (path == kRootPath) {
        properties.insert(QStringLiteral("Collections"),
                          QVariant::fromValue(QList<QDBusObjectPath> { QDBusObjectPath(kCollectionPath) }));
    } else if (path == kCollectionPath || path == kDefaultAliasPath) {
        QList<QDBusObjectPath> items;
        for (const QString &item : mItems.keys())
            items << QDBusObjectPath(item);
        properties.insert(QStringLiteral("Items"), QVariant::fromValue(items));
        properties.insert(QStringLiteral("Label"), QStringLiteral("Login"));
        properties.insert(QStringLiteral("Locked"), false);
        properties.insert(QStringLiteral("Created"), QVariant::fromValue(quint64(0)));
        properties.insert(QStringLiteral("Modified"), QVariant::fromValue(quint64(0)));
    } else if (mItems.contains(path)) {
        const Item &item = mItems[path];
        properties.insert(QStringLiteral("Attributes"), QVariant::fromValue(item.attributes));
        properties.insert(QStringLiteral("Label"), item.label);
        properties.insert(QStringLiteral("Locked"), false);
        properties.insert(QStringLiteral("Created"), QVariant::fromValue(quint64(0)));
        properties.insert(QStringLiteral("Modified"), QVariant::fromValue(quint64(0)));
    } else {
        return message.createErrorReply(QStringLiteral("org.freedesktop.Secret.Error.NoSuchObject"), path);
    }

    if (message.member() == QStringLiteral("GetAll"))
        return message.createReply(QVariant::fromValue(properties));
    const QString name = message.arguments().value(1).toString();
    if (message.member() == QStringLiteral("Get") && properties.contains(name))
        return message.createReply(dbusValue(properties.value(name)));
    return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), name);
}

QList<QDBusObjectPath> FakeSecretService::search(const QMap<QString, QString> &attributes) const
{
    QList<QDBusObjectPath> found;
    for (auto it = mItems.cbegin(); it != mItems.cend(); ++it) {
        if (matches(it->attributes, attributes))
            found << QDBusObjectPath(it.key());
    }
    return found;
}

QVariant FakeSecretService::secretFor(const QString &itemPath) const
{
    const Item &item = mItems[itemPath];
    return QVariant::fromValue(
        WireSecret { QDBusObjectPath(kRootPath + QStringLiteral("/session/") + QString::number(mLastSession)), {}, item.secret, item.contentType });
}
