/*
 * Keeps a sign-in as compact JSON in the secret store and a matching mark in the user defaults.
 * save() writes the item and then the mark, load() turns the JSON back into a record, and remove()
 * drops both. Every method works from the name itemName() builds, so the item and its mark stay
 * paired.
 */
#include "KLDriveAuthorization.h"

#include "KLDrivelarkLog.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/system/SecretStore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Stored items are found and read by these strings, so changing one loses access to what was saved
// under it.
const QString kService = QStringLiteral("Pixmosa cloud drive");
const QString kAccessTokenKey = QStringLiteral("access_token");
const QString kRefreshTokenKey = QStringLiteral("refresh_token");
const QString kExpiryKey = QStringLiteral("expiry");

} // namespace

// With an expiry of 12:00:00 this turns true at 11:59:00. A token without a valid expiry is used
// until the service refuses it.
bool KLDriveAuthorization::needsRefresh(const QDateTime &now) const
{
    return accessToken.isEmpty() || (expiry.isValid() && now.addSecs(60) >= expiry);
}

QString KLDriveAuthorization::itemName(const QString &accountId)
{
    return QStringLiteral("Drivelark.") + accountId;
}

QString KLDriveAuthorization::markKey(const QString &itemName)
{
    return QStringLiteral("OAuth2: ") + itemName;
}

bool KLDriveAuthorization::isMarked(const QString &itemName)
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(markKey(itemName));
}

std::optional<KLDriveAuthorization> KLDriveAuthorization::load(const QString &itemName)
{
    const platform::Result<QByteArray> secret = platform::SecretStore::shared().find(kService, itemName);
    if (!secret)
        return std::nullopt;
    // Unreadable JSON gives an empty object, hence no tokens, and ends as "none" below.
    const QJsonObject object = QJsonDocument::fromJson(*secret).object();
    KLDriveAuthorization authorization;
    authorization.accessToken = object.value(kAccessTokenKey).toString();
    authorization.refreshToken = object.value(kRefreshTokenKey).toString();
    authorization.expiry = QDateTime::fromString(object.value(kExpiryKey).toString(), Qt::ISODateWithMs);
    // A refresh token alone is enough, since an access token can be got with it.
    if (!authorization.canAuthorize())
        return std::nullopt;
    return authorization;
}

bool KLDriveAuthorization::save(const QString &itemName) const
{
    // UTC keeps the expiry independent of the time zone it is later read in; an unset one comes
    // back as invalid.
    const QJsonObject object { { kAccessTokenKey, accessToken },
                               { kRefreshTokenKey, refreshToken },
                               { kExpiryKey, expiry.toUTC().toString(Qt::ISODateWithMs) } };
    const platform::Error error = platform::SecretStore::shared().store(
        kService, itemName, QJsonDocument(object).toJson(QJsonDocument::Compact),
        QStringLiteral("Pixmosa: cloud drive sign-in (%1)").arg(itemName));
    if (error) {
        qCWarning(lcDrivelark) << "the sign-in could not be stored:" << error.localizedDescription();
        return false;
    }
    // Set only after the store took the item, so a refused save adds no mark.
    platform::UserDefaults::standardUserDefaults().setBool(true, markKey(itemName));
    return true;
}

void KLDriveAuthorization::remove(const QString &itemName)
{
    // The mark is cleared whatever the store answers.
    platform::SecretStore::shared().remove(kService, itemName).ignore("an item already gone is what was asked");
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(markKey(itemName));
}
