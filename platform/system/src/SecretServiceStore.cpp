#include "platform/system/SecretServiceStore.h"

#include "platform/system/BusServices.h"

#include <QDBusConnection>
#include <QLoggingCategory>

#include <libsecret/secret.h>

#include <list>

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

// Web and proxy passwords, found by where they are used.
const SecretSchema *internetSchema()
{
    static const SecretSchema internet = [] {
        SecretSchema s {};
        s.name = "org.pixmosa.InternetPassword";
        s.flags = SECRET_SCHEMA_NONE;
        const char *const names[] = { "server", "port", "protocol", "authtype", "domain", "path", "user" };
        for (size_t i = 0; i < std::size(names); ++i)
            s.attributes[i] = { names[i], SECRET_SCHEMA_ATTRIBUTE_STRING };
        return s;
    }();
    return &internet;
}

// The attributes of a web or proxy password as libsecret takes them: a table
// of UTF-8 texts that live as long as the object. An empty authentication
// type is left out, so that a search finds any; a null user likewise.
class InternetAttributes
{
public:
    explicit InternetAttributes(const InternetPasswordKey &key, const QString &user = QString())
    {
        add("server", key.server);
        add("port", QString::number(key.port));
        add("protocol", key.protocol);
        if (!key.authenticationType.isEmpty())
            add("authtype", key.authenticationType);
        add("domain", key.securityDomain);
        add("path", key.path);
        if (!user.isNull())
            add("user", user);
    }
    ~InternetAttributes() { g_hash_table_unref(mTable); }
    InternetAttributes(const InternetAttributes &) = delete;
    InternetAttributes &operator=(const InternetAttributes &) = delete;

    GHashTable *table() const { return mTable; }

private:
    void add(const char *name, const QString &value)
    {
        mValues.push_back(value.toUtf8());
        g_hash_table_insert(mTable, const_cast<char *>(name), mValues.back().data());
    }

    std::list<QByteArray> mValues; // a list: the texts do not move
    GHashTable *mTable = g_hash_table_new(g_str_hash, g_str_equal);
};

QString userOf(SecretRetrievable *item)
{
    GHashTable *attributes = secret_retrievable_get_attributes(item);
    const auto *user = static_cast<const char *>(g_hash_table_lookup(attributes, "user"));
    const QString account = QString::fromUtf8(user ? user : "");
    g_hash_table_unref(attributes);
    return account;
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

Result<InternetPassword> SecretServiceStore::findInternetPassword(const InternetPasswordKey &key)
{
    const InternetAttributes attributes(key);
    GError *error = nullptr;
    GList *items = secret_password_searchv_sync(internetSchema(), attributes.table(),
                                                SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
                                                nullptr, &error);
    if (error)
        return takeError(error, "find");
    if (!items)
        return notFoundError();
    auto *item = static_cast<SecretRetrievable *>(items->data);
    InternetPassword found { userOf(item), {} };
    SecretValue *value = secret_retrievable_retrieve_secret_sync(item, nullptr, &error);
    g_list_free_full(items, g_object_unref);
    if (error)
        return takeError(error, "read");
    if (!value)
        return notFoundError();
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    found.password = QByteArray(bytes, qsizetype(length));
    secret_value_unref(value);
    return found;
}

Error SecretServiceStore::storeInternetPassword(const InternetPasswordKey &key, const InternetPassword &password,
                                                const QString &label)
{
    // The accounts the key held before, removed once the new item is in.
    GError *error = nullptr;
    GList *earlier = secret_password_searchv_sync(internetSchema(), InternetAttributes(key).table(),
                                                  SECRET_SEARCH_ALL, nullptr, &error);
    if (error)
        return takeError(error, "find");
    QStringList earlierAccounts;
    for (GList *item = earlier; item; item = item->next)
        earlierAccounts.append(userOf(static_cast<SecretRetrievable *>(item->data)));
    g_list_free_full(earlier, g_object_unref);

    const InternetAttributes attributes(key, password.account);
    const QByteArray itemLabel = (label.isEmpty() ? key.server : label).toUtf8();
    SecretValue *value = secret_value_new(password.password.constData(), gssize(password.password.size()), kContentType);
    secret_password_storev_binary_sync(internetSchema(), attributes.table(), SECRET_COLLECTION_DEFAULT,
                                       itemLabel.constData(), value, nullptr, &error);
    secret_value_unref(value);
    if (error)
        return takeError(error, "store");
    for (const QString &account : std::as_const(earlierAccounts)) {
        if (account != password.account)
            secret_password_clearv_sync(internetSchema(), InternetAttributes(key, account).table(), nullptr, &error);
        if (error)
            return takeError(error, "replace");
    }
    return {};
}

QString SecretServiceStore::unavailableReason()
{
    return BusServices::unavailableReason(QDBusConnection::sessionBus(), kServiceName);
}

} // namespace platform
