#include "platform/system/SecretServiceStore.h"

#include "platform/system/BusServices.h"

#include <QDBusConnection>
#include <QLoggingCategory>

#include <libsecret/secret.h>

Q_LOGGING_CATEGORY(lcSecretService, "pixmosa.platform.secrets")

namespace platform {

namespace {

const char *const kContentType = "application/octet-stream";

const SecretSchema *schema()
{
    static const SecretSchema pixmosaSchema = [] {
        SecretSchema s {};
        s.name = "org.pixmosa.Secret";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = { "service", SECRET_SCHEMA_ATTRIBUTE_STRING };
        s.attributes[1] = { "account", SECRET_SCHEMA_ATTRIBUTE_STRING };
        return s;
    }();
    return &pixmosaSchema;
}

// The attributes of one item, kept as UTF-8 for libsecret's calls.
struct Attributes
{
    Attributes(const QString &serviceName, const QString &accountName)
        : service(serviceName.toUtf8()), account(accountName.toUtf8())
    {
    }
    QByteArray service;
    QByteArray account;
};

// Turns libsecret's error into ours, and frees it. The message names the
// operation only; it never carries the secret.
Error takeError(GError *error, const char *operation)
{
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    qCWarning(lcSecretService).noquote() << "the Secret Service could not" << operation << "an item:" << message;
    return Error::make(kSecretStoreErrorDomain, kSecretStoreFailed,
                       QStringLiteral("The secret store could not be used: %1").arg(message));
}

} // namespace

Result<QByteArray> SecretServiceStore::find(const QString &service, const QString &account)
{
    const Attributes attributes(service, account);
    GError *error = nullptr;
    SecretValue *value = secret_password_lookup_binary_sync(schema(), nullptr, &error,
                                                            "service", attributes.service.constData(),
                                                            "account", attributes.account.constData(), nullptr);
    if (error)
        return takeError(error, "find");
    if (!value)
        return notFoundError();
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    QByteArray secret(bytes, qsizetype(length));
    secret_value_unref(value);
    return secret;
}

Error SecretServiceStore::store(const QString &service, const QString &account, const QByteArray &secret,
                                const QString &label)
{
    const Attributes attributes(service, account);
    const QByteArray itemLabel = (label.isEmpty() ? service : label).toUtf8();
    SecretValue *value = secret_value_new(secret.constData(), gssize(secret.size()), kContentType);
    GError *error = nullptr;
    secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, itemLabel.constData(), value, nullptr,
                                      &error, "service", attributes.service.constData(),
                                      "account", attributes.account.constData(), nullptr);
    secret_value_unref(value);
    return error ? takeError(error, "store") : Error();
}

Error SecretServiceStore::remove(const QString &service, const QString &account)
{
    const Attributes attributes(service, account);
    GError *error = nullptr;
    const gboolean removed = secret_password_clear_sync(schema(), nullptr, &error,
                                                        "service", attributes.service.constData(),
                                                        "account", attributes.account.constData(), nullptr);
    if (error)
        return takeError(error, "remove");
    return removed ? Error() : notFoundError();
}

QString SecretServiceStore::unavailableReason()
{
    return BusServices::unavailableReason(QDBusConnection::sessionBus(), kServiceName);
}

} // namespace platform
