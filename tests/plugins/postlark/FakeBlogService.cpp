/*
 * Plays the blog service over loopback HTTP and keeps what it was sent, so that tests can look at
 * it. Every request enters through answer(), which lets the browser's page through unsigned and
 * checks the signature of the rest before looking at their path. Signing in moves through shared
 * state: a request token is issued, the page hands out the verifier for it, and the trade spends
 * the token in return for the access token. Only calls naming the access token reach the API,
 * where a post is taken apart from its multipart body and stored.
 */
#include "FakeBlogService.h"

#include "KLPostlarkBuildSettings.h"

#include "platform/foundation/UserDefaults.h"

#include "siteclient/KLOAuth1Signer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

// Turns the list into a map for lookup by name; of a name sent twice, the later value stays.
QVariantMap parameters(const KLOAuth1Parameters &list)
{
    QVariantMap map;
    for (const auto &[name, value] : list)
        map.insert(name, value);
    return map;
}

platform::HttpResponse form(const QByteArray &body)
{
    platform::HttpResponse response;
    response.contentType = QByteArrayLiteral("application/x-www-form-urlencoded");
    response.body = body;
    return response;
}

// Wraps the payload as the API does, with the status both on the HTTP response and in "meta", so a
// client may read either.
platform::HttpResponse apiAnswer(int status, const QJsonObject &response)
{
    const QJsonObject meta { { QStringLiteral("status"), status }, { QStringLiteral("msg"), status == 201 ? "Created" : "OK" } };
    platform::HttpResponse answer;
    answer.status = status;
    answer.body = QJsonDocument(QJsonObject { { QStringLiteral("meta"), meta }, { QStringLiteral("response"), response } }).toJson();
    return answer;
}

// The parts of a multipart body: name → (headers, content).
QHash<QByteArray, QPair<QByteArray, QByteArray>> multipartOf(const platform::HttpRequest &request)
{
    QHash<QByteArray, QPair<QByteArray, QByteArray>> parts;
    const QByteArray type = request.header("Content-Type");
    // The 9 skips "boundary=" itself. In the body each boundary line starts with two more dashes
    // than the header states.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9);
    qsizetype at = request.body.indexOf(boundary);
    while (at >= 0) {
        // The 2 steps over the line break after the boundary line. After the closing boundary it
        // steps over the two final dashes instead, no further boundary is found, and the loop
        // ends.
        const qsizetype start = at + boundary.size() + 2;
        const qsizetype next = request.body.indexOf(QByteArray("\r\n" + boundary), start);
        if (next < 0)
            break;
        const QByteArray part = request.body.mid(start, next - start);
        // A blank line parts the headers from the content; the 4 below skips its "\r\n\r\n", so
        // the content keeps its bytes exactly, line breaks included.
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(split);
        const qsizetype nameAt = head.indexOf("name=\"") + 6;
        parts.insert(head.mid(nameAt, head.indexOf('"', nameAt) - nameAt), { head, part.mid(split + 4) });
        // The match began at the line break before the boundary, so 2 further on is the boundary
        // itself, where the next round expects to stand.
        at = next + 2;
    }
    return parts;
}

// Reads a quoted parameter, such as filename="a.jpg", from a part's headers. The 2 covers the
// equals sign and the opening quote, and a parameter that is absent gives an empty string.
QString headerParameter(const QByteArray &head, const QByteArray &name)
{
    const qsizetype at = head.indexOf(QByteArray(name + "=\""));
    if (at < 0)
        return {};
    const qsizetype start = at + name.size() + 2;
    return QString::fromUtf8(head.mid(start, head.indexOf('"', start) - start));
}

QString contentTypeOf(const QByteArray &head)
{
    const qsizetype at = head.indexOf("Content-Type: ");
    // The 14 is the length of "Content-Type: ", and the value ends at the carriage return or at
    // the end of the headers.
    return at < 0 ? QString() : QString::fromUtf8(head.mid(at + 14).split('\r').first());
}

} // namespace

// Port 0 lets the system choose a free port, which is why the addresses are built from the
// server's port after it has started. The handler captures this object, and the server is the last
// member, so it is created after the state the handler uses and destroyed before it.
FakeBlogService::FakeBlogService()
    : consumerSecret(QStringLiteral(PIXMOSA_TUMBLR_CONSUMER_SECRET)),
      mServer(std::make_unique<platform::LoopbackHttpServer>(0, platform::HttpRequestParser::Limits {},
                                                             [this](const platform::HttpRequest &request) { return answer(request); }))
{
    if (!mServer->start().isNull())
        qFatal("The fake blog service cannot listen");
}

QUrl FakeBlogService::oauthBase() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/oauth/").arg(mServer->port()));
}

QUrl FakeBlogService::apiBase() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/v2/").arg(mServer->port()));
}

bool FakeBlogService::pointThePluginHere() const
{
    auto &defaults = platform::UserDefaults::standardUserDefaults();
    // The second setting is not written when the first was refused.
    return defaults.setObject(oauthBase().toString(), QStringLiteral("PostlarkOAuthURL")).isNull()
        && defaults.setObject(apiBase().toString(), QStringLiteral("PostlarkAPIURL")).isNull();
}

// An empty token is an answer of its own: the first call of a sign-in has no token yet and is
// signed with an empty token secret. That differs from no value, which means an unknown token and
// leads to a refusal.
std::optional<QString> FakeBlogService::tokenSecretOf(const QString &token) const
{
    if (token.isEmpty())
        return QString();
    // A spent request token is cleared, so trading "request-1" a second time finds no secret here.
    if (!requestToken.isEmpty() && token == requestToken)
        return mRequestSecret;
    if (token == accessToken)
        return accessSecret;
    return std::nullopt;
}

// Computes the signature again from the request as received and compares it with the one sent.
bool FakeBlogService::signedRight(const platform::HttpRequest &request, const QString &tokenSecret) const
{
    KLOAuth1Parameters sent = KLOAuth1Signer::headerParameters(request.header("Authorization"));
    QString signature;
    // The signature does not cover itself, so it is taken out of the list first. Going backwards
    // keeps the indexes still to be visited valid after a removal.
    for (qsizetype i = sent.size() - 1; i >= 0; --i) {
        if (sent[i].first == QLatin1String("oauth_signature"))
            signature = sent.takeAt(i).second;
    }
    // The signature covers the address the client called, so it is put together again from the
    // Host header and the target, query included.
    const QUrl address(QStringLiteral("http://") + QString::fromLatin1(request.header("Host")) + QString::fromLatin1(request.target));
    return !signature.isEmpty() && parameters(sent).value(QStringLiteral("oauth_consumer_key")) == QStringLiteral(PIXMOSA_TUMBLR_CONSUMER_KEY)
        && signature.toLatin1() == KLOAuth1Signer::signature(request.method, address, sent, consumerSecret, tokenSecret);
}

platform::HttpResponse FakeBlogService::refuse(const platform::HttpRequest &request, const QString &detail)
{
    // The query is cut off, so tests can compare with a plain path such as "/v2/user/info".
    refused.append(QString::fromLatin1(request.target).section(QLatin1Char('?'), 0, 0));
    const QJsonObject error { { QStringLiteral("title"), QStringLiteral("Unauthorized") }, { QStringLiteral("code"), 1016 }, { QStringLiteral("detail"), detail } };
    platform::HttpResponse response;
    response.status = 401;
    response.body = QJsonDocument(QJsonObject { { QStringLiteral("meta"), QJsonObject { { QStringLiteral("status"), 401 }, { QStringLiteral("msg"), QStringLiteral("Unauthorized") } } },
                                                { QStringLiteral("errors"), QJsonArray { error } } })
                        .toJson();
    return response;
}

platform::HttpResponse FakeBlogService::answer(const platform::HttpRequest &request)
{
    const QString path = QString::fromLatin1(request.target).section(QLatin1Char('?'), 0, 0);
    // This comes before the signature check because a browser loads the page without an
    // Authorization header.
    if (path == QLatin1String("/oauth/authorize"))
        return authorizePage(request);
    const QVariantMap oauth = parameters(KLOAuth1Signer::headerParameters(request.header("Authorization")));
    const std::optional<QString> secret = tokenSecretOf(oauth.value(QStringLiteral("oauth_token")).toString());
    if (!secret || !signedRight(request, *secret))
        return refuse(request, QStringLiteral("Bad signature or token"));
    if (path == QLatin1String("/oauth/request_token")) {
        if (oauth.value(QStringLiteral("oauth_callback")) != QStringLiteral("pixmosatumblr://oauth/callback"))
            return refuse(request, QStringLiteral("Bad callback"));
        // A new request token replaces the one before it, so an older sign-in that was not
        // finished can no longer be completed. The counter makes each token differ: "request-1",
        // then "request-2".
        requestToken = QStringLiteral("request-%1").arg(++mIssued);
        mRequestSecret = QStringLiteral("request-secret-%1").arg(mIssued);
        return form("oauth_token=" + requestToken.toUtf8() + "&oauth_token_secret=" + mRequestSecret.toUtf8() + "&oauth_callback_confirmed=true");
    }
    if (path == QLatin1String("/oauth/access_token")) {
        if (oauth.value(QStringLiteral("oauth_token")) != requestToken || oauth.value(QStringLiteral("oauth_verifier")) != verifier)
            return refuse(request, QStringLiteral("Bad verifier"));
        // The token can be traded once; clearing it also closes the authorize page until another
        // is issued.
        requestToken.clear();
        return form("oauth_token=" + accessToken.toUtf8() + "&oauth_token_secret=" + accessSecret.toUtf8());
    }
    // A right signature is not enough here: a call with no token or with a request token can pass
    // the check above, yet only the access token opens the API. An unknown path therefore gets 401
    // without it and 404 with it.
    if (oauth.value(QStringLiteral("oauth_token")) != accessToken)
        return refuse(request, QStringLiteral("Not signed in"));
    if (path == QLatin1String("/v2/user/info"))
        return apiAnswer(200, { { QStringLiteral("user"), QJsonObject { { QStringLiteral("name"), QStringLiteral("walker") }, { QStringLiteral("blogs"), blogs } } } });
    // The blog's name stands between the two fixed pieces: "/v2/blog/walker/post" loses 9
    // characters in front and 5 at the end, leaving "walker".
    if (path.startsWith(QLatin1String("/v2/blog/")) && path.endsWith(QLatin1String("/post")))
        return post(request, QUrl::fromPercentEncoding(path.mid(9).chopped(5).toUtf8()));
    return platform::HttpResponse::error(404, QStringLiteral("No such call"));
}

platform::HttpResponse FakeBlogService::authorizePage(const platform::HttpRequest &request)
{
    const QUrlQuery query(QUrl(QString::fromLatin1(request.target)));
    const QString token = query.queryItemValue(QStringLiteral("oauth_token"), QUrl::FullyDecoded);
    // With no sign-in under way the stored token is empty, and an address without a token would
    // match it, so emptiness is checked separately.
    if (request.method != "GET" || requestToken.isEmpty() || token != requestToken)
        return refuse(request, QStringLiteral("No such request token"));
    // The user allows the program at once; the browser is sent to the callback.
    QUrl callback(QStringLiteral("pixmosatumblr://oauth/callback"));
    callback.setQuery(QUrlQuery { { QStringLiteral("oauth_token"), token }, { QStringLiteral("oauth_verifier"), verifier } });
    platform::HttpResponse response;
    response.status = 302;
    response.contentType = QByteArrayLiteral("text/html");
    response.headers.set(QByteArrayLiteral("Location"), callback.toEncoded());
    return response;
}

platform::HttpResponse FakeBlogService::post(const platform::HttpRequest &request, const QString &blog)
{
    const auto parts = multipartOf(request);
    const auto data = parts.value("data");
    // A field that was not sent is stored as an empty string; the post is accepted all the same,
    // and judging its content is left to the test.
    posts.append({ blog, QString::fromUtf8(parts.value("type").second), QString::fromUtf8(parts.value("caption").second),
                   headerParameter(data.first, "filename"), contentTypeOf(data.first), data.second });
    // The id does not fit in 32 bits and is given both as a number and as text.
    return apiAnswer(201, { { QStringLiteral("id"), 7123456789012LL }, { QStringLiteral("id_string"), QStringLiteral("7123456789012") } });
}
