/*
 * Keeps secrets in the desktop's Secret Service through libsecret's blocking calls. Two schemas
 * hold the store's own items, found by service and account, apart from web and proxy passwords.
 * The item methods build the attributes, wrap them in a table that must outlive the libsecret
 * call, and turn the outcome into a value, a not-found error or a failure made by takeError().
 * What libsecret hands over is owned here, so its bytes are copied out before it is released.
 */
#include "platform/system/SecretServiceStore.h"

#include "platform/system/BusServices.h"

#include <QDBusConnection>
#include <QLoggingCategory>

#include <libsecret/secret.h>

#include <list>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcSecretService, "pixmosa.platform.secrets")

namespace platform {

namespace {

const char *const kContentType = "application/octet-stream";

// The static is filled in at the first call and its address stays good for the rest of the run.
// SECRET_SCHEMA_NONE makes the schema's name part of the match, so a search through this schema
// does not find items of the internet one.
const SecretSchema *schema()
{
    static const SecretSchema pixmosaSchema = [] {
        // Starting from zeroes leaves a null name after the last attribute, which is where
        // libsecret stops reading.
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
        // libsecret checks a table's names against this list, so internetAttributes() may use no
        // others. The port is a text too: 8080 is kept as "8080".
        const char *const names[] = { "server", "port", "protocol", "authtype", "domain", "path", "user" };
        for (size_t i = 0; i < std::size(names); ++i)
            s.attributes[i] = { names[i], SECRET_SCHEMA_ATTRIBUTE_STRING };
        return s;
    }();
    return &internet;
}

// The attributes of an item by their names, in the order of its schema.
using AttributeList = std::vector<std::pair<const char *, QString>>;

// The attributes of a web or proxy password. An empty authentication type is
// left out, so that a search finds any; a null user likewise.
AttributeList internetAttributes(const InternetPasswordKey &key, const QString &user = QString())
{
    AttributeList attributes { { "server", key.server }, { "port", QString::number(key.port) }, { "protocol", key.protocol } };
    if (!key.authenticationType.isEmpty())
        attributes.emplace_back("authtype", key.authenticationType);
    attributes.emplace_back("domain", key.securityDomain);
    attributes.emplace_back("path", key.path);
    // Null and empty differ here: QString() leaves the attribute out and so matches any user,
    // while "" adds it and matches only items whose user is empty.
    if (!user.isNull())
        attributes.emplace_back("user", user);
    return attributes;
}

// Attributes as libsecret takes them: a table of UTF-8 texts that live as
// long as the object.
class AttributeTable
{
public:
    explicit AttributeTable(const AttributeList &attributes)
    {
        for (const auto &[name, value] : attributes) {
            mValues.push_back(value.toUtf8());
            // The table copies nothing and frees nothing: the names have to be literals, and the
            // texts stay owned by mValues.
            g_hash_table_insert(mTable, const_cast<char *>(name), mValues.back().data());
        }
    }
    ~AttributeTable() { g_hash_table_unref(mTable); }
    // A copy would release the same table twice and point at the other object's texts.
    AttributeTable(const AttributeTable &) = delete;
    AttributeTable &operator=(const AttributeTable &) = delete;

    // Borrowed from the object. Calling it on a temporary inside a libsecret call is fine, since
    // the temporary lives until that whole expression is done.
    GHashTable *table() const { return mTable; }

private:
    std::list<QByteArray> mValues; // a list: the texts do not move
    GHashTable *mTable = g_hash_table_new(g_str_hash, g_str_equal);
};

// The attributes of one of our own items.
AttributeTable itemAttributes(const QString &service, const QString &account)
{
    // Returned as an unnamed value, which is built in place in the caller; a named local would
    // need the deleted copy.
    return AttributeTable({ { "service", service }, { "account", account } });
}

// Gives the account name of a found item, or an empty text when the item has no user attribute.
QString userOf(SecretRetrievable *item)
{
    GHashTable *attributes = secret_retrievable_get_attributes(item);
    const auto *user = static_cast<const char *>(g_hash_table_lookup(attributes, "user"));
    const QString account = QString::fromUtf8(user ? user : "");
    // The table is a reference of our own, and user points into it, so it is released only after
    // the name was copied.
    g_hash_table_unref(attributes);
    return account;
}

// Turns libsecret's error into ours, and frees it. The message names the
// operation only; it never carries the secret.
Error takeError(GError *error, const char *operation)
{
    // Copied first, because the text is freed with the error. The error must not be null, so
    // callers test it before they come here.
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    qCWarning(lcSecretService).noquote() << "the Secret Service could not" << operation << "an item:" << message;
    return Error::make(kSecretStoreErrorDomain, kSecretStoreFailed,
                       QStringLiteral("The secret store could not be used: %1").arg(message));
}

} // namespace

Result<QByteArray> SecretServiceStore::find(const QString &service, const QString &account)
{
    GError *error = nullptr;
    SecretValue *value = secret_password_lookupv_binary_sync(schema(), itemAttributes(service, account).table(), nullptr, &error);
    // A null value can mean a failure or that nothing matched; the error tells the two apart and
    // is therefore looked at first.
    if (error)
        return takeError(error, "find");
    if (!value)
        return notFoundError();
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    // A deep copy, made while value still owns the bytes. The length decides where it ends, so a
    // three-byte secret with a zero in the middle comes back as three bytes.
    QByteArray secret(bytes, qsizetype(length));
    secret_value_unref(value);
    return secret;
}

Error SecretServiceStore::store(const QString &service, const QString &account, const QByteArray &secret,
                                const QString &label)
{
    // Kept in a variable because the store call reads its constData(). Without a label the service
    // name is shown instead.
    const QByteArray itemLabel = (label.isEmpty() ? service : label).toUtf8();
    SecretValue *value = secret_value_new(secret.constData(), gssize(secret.size()), kContentType);
    GError *error = nullptr;
    // An item with the same attributes is replaced, so storing twice for one service and account
    // leaves one item.
    secret_password_storev_binary_sync(schema(), itemAttributes(service, account).table(), SECRET_COLLECTION_DEFAULT,
                                       itemLabel.constData(), value, nullptr, &error);
    secret_value_unref(value);
    return error ? takeError(error, "store") : Error();
}

Error SecretServiceStore::remove(const QString &service, const QString &account)
{
    GError *error = nullptr;
    const gboolean removed = secret_password_clearv_sync(schema(), itemAttributes(service, account).table(), nullptr, &error);
    if (error)
        return takeError(error, "remove");
    // FALSE without an error means that no item matched.
    return removed ? Error() : notFoundError();
}

Result<InternetPassword> SecretServiceStore::findInternetPassword(const InternetPasswordKey &key)
{
    const AttributeTable attributes(internetAttributes(key));
    GError *error = nullptr;
    // Without SECRET_SEARCH_ALL the list holds one match at most. The flags ask for a locked item
    // to be unlocked and for its secret to be loaded along with it.
    GList *items = secret_password_searchv_sync(internetSchema(), attributes.table(),
                                                SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
                                                nullptr, &error);
    if (error)
        return takeError(error, "find");
    if (!items)
        return notFoundError();
    auto *item = static_cast<SecretRetrievable *>(items->data);
    // The account comes from the item itself, since the key does not name one. It has to be read
    // while the list still keeps the item alive.
    InternetPassword found { userOf(item), {} };
    SecretValue *value = secret_retrievable_retrieve_secret_sync(item, nullptr, &error);
    // The value is a reference of its own, so the items can go before it is used. Freeing them
    // ahead of the checks below covers each way out.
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

// Leaves the key with the new account in place of those it held before. It works in three steps:
// note the earlier accounts, store the new item, clear the others.
Error SecretServiceStore::storeInternetPassword(const InternetPasswordKey &key, const InternetPassword &password,
                                                const QString &label)
{
    // The accounts the key held before, removed once the new item is in.
    GError *error = nullptr;
    // Finds all accounts of the key, as no user is given. Only attributes are read from these
    // items, so neither unlocking nor loading of secrets is asked for.
    GList *earlier = secret_password_searchv_sync(internetSchema(), AttributeTable(internetAttributes(key)).table(),
                                                  SECRET_SEARCH_ALL, nullptr, &error);
    if (error)
        return takeError(error, "find");
    QStringList earlierAccounts;
    for (GList *item = earlier; item; item = item->next)
        earlierAccounts.append(userOf(static_cast<SecretRetrievable *>(item->data)));
    g_list_free_full(earlier, g_object_unref);

    const AttributeTable attributes(internetAttributes(key, password.account));
    const QByteArray itemLabel = (label.isEmpty() ? key.server : label).toUtf8();
    SecretValue *value = secret_value_new(password.password.constData(), gssize(password.password.size()), kContentType);
    // Stored before anything is cleared, so that a failure here leaves the earlier passwords as
    // they were.
    secret_password_storev_binary_sync(internetSchema(), attributes.table(), SECRET_COLLECTION_DEFAULT,
                                       itemLabel.constData(), value, nullptr, &error);
    secret_value_unref(value);
    if (error)
        return takeError(error, "store");
    // If the key held ann and bob and bob is stored now, the loop passes over bob and clears ann.
    for (const QString &account : std::as_const(earlierAccounts)) {
        if (account != password.account)
            secret_password_clearv_sync(internetSchema(), AttributeTable(internetAttributes(key, account)).table(), nullptr, &error);
        // A failed clear ends the loop: the new item is already in, and the earlier accounts not
        // yet reached remain. A clear that finds nothing sets no error and is passed over.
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
