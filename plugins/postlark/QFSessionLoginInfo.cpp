/*
 * Turns the blog site's session into compact JSON and back, and keeps that JSON as a single item
 * of the secret store. Saving writes what archived() gives and restoring reads it through
 * fromArchive(), so the two must agree on the key names.
 */
#include "QFSessionLoginInfo.h"

#include "platform/system/SecretStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTumblrSession, "pixmosa.plugins.postlark")

const QString kHostKey = QStringLiteral("tumblrhost");
// These names are the stored format: an item saved under other names would still parse, but its
// fields would come back empty.
const QString kSecretKey = QStringLiteral("tumblUserId");
const QString kTokenKey = QStringLiteral("tumblrtoken");

} // namespace

QByteArray QFSessionLoginInfo::archived() const
{
    const QJsonObject object { { kHostKey, mHost }, { kSecretKey, mTokenKey }, { kTokenKey, mToken } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QFSessionLoginInfo> QFSessionLoginInfo::fromArchive(const QByteArray &archive)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(archive, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // A field that is missing or not a string becomes an empty string, so a returned session can
    // still fail isValid().
    return QFSessionLoginInfo(object.value(kHostKey).toString(), object.value(kSecretKey).toString(),
                              object.value(kTokenKey).toString());
}

std::optional<QFSessionLoginInfo> QFSessionLoginInfo::restoreAuthenticationInfo()
{
    const auto stored = platform::SecretStore::shared().find(kStoreService, kTumblrStoreKey);
    // A store failure and an absent item both end here without a log line.
    if (!stored.ok())
        return std::nullopt;
    const auto session = fromArchive(*stored);
    if (!session) {
        qCWarning(lcTumblrSession) << "The stored blog session cannot be read; it is left as it is";
        return std::nullopt;
    }
    return session;
}

platform::Error QFSessionLoginInfo::saveCredentials() const
{
    return platform::SecretStore::shared().store(kStoreService, kTumblrStoreKey, archived(), QStringLiteral("Pixmosa: blog sign-in"));
}

platform::Error QFSessionLoginInfo::deleteCredentials()
{
    const platform::Error error = platform::SecretStore::shared().remove(kStoreService, kTumblrStoreKey);
    // An item that is already absent counts as removed, so deleting twice succeeds.
    if (error.domain() == platform::kSecretStoreErrorDomain && error.code() == platform::kSecretStoreItemNotFound)
        return {};
    return error;
}
