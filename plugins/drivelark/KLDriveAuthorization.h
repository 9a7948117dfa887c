#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One account's sign-in to the cloud drive. It lives in the user's secret
// store only, one item per account: the service "Pixmosa cloud drive", the
// account "Drivelark.<account id>" (the item name), its secret this record as
// JSON. Beside each item it keeps the true boolean "OAuth2: <item name>" in
// the standard user defaults; an item without that mark is not trusted.
struct KLDriveAuthorization
{
    QString accessToken;
    QString refreshToken;
    QDateTime expiry;

    // Whether it can sign calls (now or after a refresh).
    bool canAuthorize() const { return !accessToken.isEmpty() || !refreshToken.isEmpty(); }
    // Whether the access token is missing or expires within a minute.
    bool needsRefresh(const QDateTime &now) const;

    static QString itemName(const QString &accountId);
    static QString markKey(const QString &itemName);
    static bool isMarked(const QString &itemName);
    // The item stored under the name, or none.
    static std::optional<KLDriveAuthorization> load(const QString &itemName);
    // Stores the item and sets its mark; false when the store refused it.
    bool save(const QString &itemName) const;
    // Removes the item and its mark.
    static void remove(const QString &itemName);
};
