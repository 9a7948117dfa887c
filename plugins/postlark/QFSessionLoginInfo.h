#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The signed-in session of the blog site: its host, the user's OAuth token
// and the token's secret. The site's principal object keeps the current one
// (KLTumblrSignIn); it is stored as one item of the secret store
// (account "KTSValues"), never in the settings, and never logged.
class QFSessionLoginInfo
{
public:
    static inline const QString kTumblrStoreKey = QStringLiteral("KTSValues");
    static inline const QString kStoreService = QStringLiteral("org.pixmosa.Postlark");

    QFSessionLoginInfo() = default;
    QFSessionLoginInfo(QString host, QString tokenKey, QString token)
        : mHost(std::move(host)), mTokenKey(std::move(tokenKey)), mToken(std::move(token))
    {
    }

    // The stored session; none when nothing readable is stored.
    static std::optional<QFSessionLoginInfo> restoreAuthenticationInfo();

    // Stores this session in place of the stored one.
    platform::Error saveCredentials() const;
    // Removes the stored session.
    static platform::Error deleteCredentials();

    bool isValid() const { return !mHost.isEmpty() && !mToken.isEmpty() && !mTokenKey.isEmpty(); }
    const QString &host() const { return mHost; }
    // The token's secret.
    const QString &tokenKey() const { return mTokenKey; }
    const QString &token() const { return mToken; }

    // The stored form: a JSON object {"tumblrhost", "tumblUserId" (the
    // secret), "tumblrtoken"}.
    QByteArray archived() const;
    static std::optional<QFSessionLoginInfo> fromArchive(const QByteArray &archive);

private:
    QString mHost;
    QString mTokenKey;
    QString mToken;
};
