#include "KLDriveTokenEndpoint.h"

#include "shared/sitecontract/KLSiteErrorDomains.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

QByteArray form(const KLDriveSettings &settings, QList<std::pair<QString, QString>> fields)
{
    fields.append({ QStringLiteral("client_id"), settings.clientId });
    if (!settings.clientSecret.isEmpty())
        fields.append({ QStringLiteral("client_secret"), settings.clientSecret });
    QByteArrayList pairs;
    for (const auto &[name, value] : fields)
        pairs.append(name.toLatin1() + '=' + QUrl::toPercentEncoding(value));
    return pairs.join('&');
}

} // namespace

QByteArray KLDriveTokenEndpoint::codeForm(const KLDriveSettings &settings, const QString &code, const QString &verifier,
                                          const QString &redirectUri)
{
    return form(settings, { { QStringLiteral("grant_type"), QStringLiteral("authorization_code") }, { QStringLiteral("code"), code }, { QStringLiteral("code_verifier"), verifier }, { QStringLiteral("redirect_uri"), redirectUri } });
}

QByteArray KLDriveTokenEndpoint::refreshForm(const KLDriveSettings &settings, const QString &refreshToken)
{
    return form(settings, { { QStringLiteral("grant_type"), QStringLiteral("refresh_token") }, { QStringLiteral("refresh_token"), refreshToken } });
}

platform::Result<KLDriveAuthorization> KLDriveTokenEndpoint::authorizationOf(int status, const QByteArray &body,
                                                                             const QString &earlierRefreshToken,
                                                                             const QDateTime &now)
{
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    if (status == 400 || status == 401) {
        const QString reason = answer.value(QStringLiteral("error_description")).toString(answer.value(QStringLiteral("error")).toString());
        return platform::Error::make(kGoogleDrivePermissionError, 401,
                                     QStringLiteral("The cloud drive refused the sign-in (%1). Sign in again.").arg(reason));
    }
    if (status != 200)
        return platform::Error::make(kGoogleDrivePermissionError, status,
                                     QStringLiteral("The cloud drive's sign-in service answered %1.").arg(status));
    KLDriveAuthorization authorization;
    authorization.accessToken = answer.value(QStringLiteral("access_token")).toString();
    authorization.refreshToken = answer.value(QStringLiteral("refresh_token")).toString(earlierRefreshToken);
    const int lifetime = answer.value(QStringLiteral("expires_in")).toInt();
    if (lifetime > 0)
        authorization.expiry = now.addSecs(lifetime);
    if (authorization.accessToken.isEmpty())
        return platform::Error::make(kGoogleDrivePermissionError, 500,
                                     QStringLiteral("The cloud drive's sign-in service gave no token."));
    return authorization;
}
