/*
 * Gathers what the blog requests share: credentials, addresses and the reading of answers.
 * Requests take an address from apiUrl, sign with userCredentials and pass the exchange's outcome
 * to responseOf, which yields either the "response" object or one error.
 */
#include "KLTumblrService.h"

#include "KLPostlarkBuildSettings.h"

#include "siteclient/KLSiteEndpoint.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int kRequestEntityTooLarge = 413;

platform::Error malformedAnswer(int status)
{
    return platform::Error::make(kInternalError, kInternalErrorCode,
                                 QStringLiteral("The blog service's answer (status %1) cannot be read").arg(status));
}

} // namespace

KLOAuth1Credentials KLTumblrService::applicationCredentials()
{
    return { QStringLiteral(PIXMOSA_TUMBLR_CONSUMER_KEY), QStringLiteral(PIXMOSA_TUMBLR_CONSUMER_SECRET), {}, {} };
}

KLOAuth1Credentials KLTumblrService::userCredentials(const QFSessionLoginInfo &session)
{
    // The application's pair stays and the user's is added; the session keeps the token's secret
    // as its tokenKey.
    KLOAuth1Credentials credentials = applicationCredentials();
    credentials.token = session.token();
    credentials.tokenSecret = session.tokenKey();
    return credentials;
}

KLOAuth1Endpoints KLTumblrService::signInEndpoints()
{
    const QUrl base = KLSiteEndpoint::url(kOAuthURLKey, QStringLiteral(PIXMOSA_TUMBLR_OAUTH_URL));
    return { KLSiteEndpoint::resolved(base, QStringLiteral("request_token")), KLSiteEndpoint::resolved(base, QStringLiteral("authorize")),
             KLSiteEndpoint::resolved(base, QStringLiteral("access_token")) };
}

QUrl KLTumblrService::apiUrl(const QString &path)
{
    return KLSiteEndpoint::resolved(KLSiteEndpoint::url(kAPIURLKey, QStringLiteral(PIXMOSA_TUMBLR_API_URL)), path);
}

platform::Result<QJsonObject> KLTumblrService::responseOf(const platform::Result<platform::HttpClientResponse> &exchanged)
{
    if (!exchanged.ok())
        return exchanged.error();
    const platform::HttpClientResponse &response = *exchanged;
    // Parsed before the status is looked at, since both outcomes read it. A body that is not JSON
    // gives an empty document and, below, empty objects.
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    if (response.isSuccess()) {
        // A success whose "response" is missing or is an array counts as unreadable.
        if (!document.isObject() || !document.object().value(QStringLiteral("response")).isObject())
            return malformedAnswer(response.status);
        return document.object().value(QStringLiteral("response")).toObject();
    }
    // Decided by the status alone, whatever the body says.
    if (response.status == kRequestEntityTooLarge)
        return platform::Error::make(kVideoSizeExceedsError, kVideoSizeExceedsErrorCode, kVideoSizeExceedsError);
    const QJsonObject answer = document.object();
    const QJsonObject meta = answer.value(QStringLiteral("meta")).toObject();
    // With no errors listed, at(0) gives an undefined value and first is empty, so the defaults
    // below apply.
    const QJsonObject first = answer.value(QStringLiteral("errors")).toArray().at(0).toObject();
    // Each default feeds the next. Status 401 with "msg" "Unauthorized" and no errors gives that
    // word as title and detail, with code 401; without "msg" both texts are "401".
    const QString message = meta.value(QStringLiteral("msg")).toString(QString::number(response.status));
    const QString title = first.value(QStringLiteral("title")).toString(message);
    const qint64 code = first.value(QStringLiteral("code")).toInteger(response.status);
    return platform::Error::make(title, code, first.value(QStringLiteral("detail")).toString(message));
}
