/*
 * Fetches one URL and reports how it ended: an HTTP status, an unanswered login challenge, or a
 * connection error. start() sets up a fresh manager and reply, answerProxy() and answerServer()
 * note each challenge and spend the given credentials, and finish() turns the reply into mOutcome
 * and emits finished(). All of them share mOutcome, whose "sent" flags limit each pair of
 * credentials to one use per start().
 */
#include "platform/network/AuthenticatingFetch.h"

#include "HttpErrors.h"
#include "SystemProxies.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace platform {

namespace {

// The challenges of one header value split at the commas outside quotes;
// a piece whose first word is not followed by "=" starts a challenge.
QList<QByteArray> schemesOf(const QByteArray &challenges)
{
    // Digest realm="a,b", nonce="x", Basic realm="c" gives "digest" and "basic": the comma in
    // "a,b" is quoted, and nonce="x" is a parameter of the challenge before it.
    QList<QByteArray> schemes;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= challenges.size(); ++i) {
        // A comma is imagined past the end, so the last piece goes through the same code as the
        // others.
        const char c = i < challenges.size() ? challenges.at(i) : ',';
        if (c == '"' && (i == 0 || challenges.at(i - 1) != '\\'))
            quoted = !quoted;
        if (c != ',' || quoted)
            continue;
        const QByteArray piece = challenges.mid(start, i - start).trimmed();
        start = i + 1;
        const qsizetype space = piece.indexOf(' ');
        const QByteArray word = space < 0 ? piece : piece.left(space);
        if (!word.isEmpty() && !word.contains('='))
            schemes.append(word.toLower());
    }
    return schemes;
}

} // namespace

AuthenticatingFetch::AuthenticatingFetch(QObject *parent) : QObject(parent) {}

AuthenticatingFetch::~AuthenticatingFetch()
{
    // The reply is cut off first, so that tearing it down with the manager cannot call finish() on
    // an object being destroyed.
    if (mReply)
        mReply->disconnect(this);
    mManager.reset(); // with its replies
}

QString AuthenticatingFetch::strongestScheme(const QByteArray &challenges)
{
    // The names arrive in lower case, so the match ignores the case the server used. An offer of
    // Basic and Digest gives "digest"; Negotiate alone is not in the list and comes back as
    // "negotiate"; an empty header gives an empty string.
    const QList<QByteArray> offered = schemesOf(challenges);
    for (const char *known : { "ntlm", "digest", "basic" }) {
        if (offered.contains(known))
            return QString::fromLatin1(known);
    }
    return offered.isEmpty() ? QString() : QString::fromLatin1(offered.first());
}

void AuthenticatingFetch::start(const QUrl &url, std::optional<HttpCredentials> proxy,
                                std::optional<HttpCredentials> server)
{
    // A fetch still running is dropped without a finished() of its own; only then is the state it
    // shares reset.
    cancel();
    mOutcome = {};
    mProxyCredentials = std::move(proxy);
    mServerCredentials = std::move(server);
    mProxyChallenge = { true, {}, {}, {}, 0 };
    // The port is the URL's own if it names one, such as 8080, otherwise 443 for https and 80 for
    // the rest.
    mServerChallenge = { false, {}, {}, url.host(), url.port(url.scheme() == QLatin1String("https") ? 443 : 80) };

    // A manager of the fetch's own: nothing it learnt of credentials or
    // connections outlives the fetch.
    mManager = std::make_unique<QNetworkAccessManager>();
    mManager->setProxyFactory(new SystemProxies); // the manager owns it
    connect(mManager.get(), &QNetworkAccessManager::proxyAuthenticationRequired, this, &AuthenticatingFetch::answerProxy);
    connect(mManager.get(), &QNetworkAccessManager::authenticationRequired, this, &AuthenticatingFetch::answerServer);

    QNetworkRequest request(url);
    // The answer must come from the network and is not stored, so the status is the one the server
    // gives now.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    mReply = mManager->get(request);
    connect(mReply.data(), &QNetworkReply::finished, this, &AuthenticatingFetch::finish);
}

void AuthenticatingFetch::cancel()
{
    if (mReply) {
        // abort() emits finished() at once; while still connected, it would report a cancelled
        // fetch through finish().
        mReply->disconnect(this);
        mReply->abort();
        mReply->deleteLater();
    }
    mReply.clear();
    if (mManager)
        mManager.release()->deleteLater(); // its reply may still be delivering
}

// Qt asks once for each challenge and again when what it sent was refused:
// the credentials go the first time only.
void AuthenticatingFetch::answerProxy(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    // Noted before the credentials are checked, so finish() can name the realm and the proxy even
    // when nothing is sent. An authenticator left unfilled makes Qt end the request with the
    // refusal.
    mProxyChallenge.realm = authenticator->realm();
    mProxyChallenge.host = proxy.hostName();
    mProxyChallenge.port = proxy.port();
    if (!mProxyCredentials || mOutcome.proxyCredentialsSent)
        return;
    authenticator->setUser(mProxyCredentials->user);
    authenticator->setPassword(mProxyCredentials->password);
    mOutcome.proxyCredentialsSent = true;
}

// Has its own flag, so a fetch that already answered its proxy can still answer the server once.
// Host and port were set in start(); only the realm is learnt here.
void AuthenticatingFetch::answerServer(QNetworkReply *, QAuthenticator *authenticator)
{
    mServerChallenge.realm = authenticator->realm();
    if (!mServerCredentials || mOutcome.serverCredentialsSent)
        return;
    authenticator->setUser(mServerCredentials->user);
    authenticator->setPassword(mServerCredentials->password);
    mOutcome.serverCredentialsSent = true;
}

void AuthenticatingFetch::finish()
{
    QNetworkReply *reply = mReply.data();
    if (!reply)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 0 stands for no HTTP answer at all and leads to the connection error below.
    mOutcome.status = status.isValid() ? status.toInt() : 0;
    // A tunnel's refusal comes as an error without the answer.
    if (reply->error() == QNetworkReply::ProxyAuthenticationRequiredError)
        mOutcome.status = 407;
    if (mOutcome.status == 407 || mOutcome.status == 401) {
        // If a refused tunnel left no header to read, the scheme stays empty while the proxy's
        // host, port and realm are still reported.
        HttpChallenge challenge = mOutcome.status == 407 ? mProxyChallenge : mServerChallenge;
        challenge.scheme = strongestScheme(reply->rawHeader(challenge.isProxy ? "Proxy-Authenticate" : "WWW-Authenticate"));
        mOutcome.challenge = challenge;
    } else if (mOutcome.status == 0) {
        // Set only when no status came. A 404 or 500 is an outcome with its status and neither
        // error nor challenge.
        mOutcome.error = httpError(kHttpConnectionFailed,
                                   QStringLiteral("“%1” could not be reached.").arg(reply->url().host()), reply->errorString());
    }
    reply->disconnect(this);
    reply->deleteLater();
    // Cleared before the signal, so a handler that calls start() again does not find the finished
    // reply and abort it. The signal comes last because the handler may change all the state
    // above.
    mReply.clear();
    Q_EMIT finished();
}

} // namespace platform
