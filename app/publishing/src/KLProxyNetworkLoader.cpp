/*
 * Loads an address to find out whether a proxy or the server wants credentials, and answers their
 * challenges. Each fetch ends in fetchFinished, which either reports the end to the client or
 * passes the challenge to takeChallenge. That one loads again with credentials from the secret
 * store, or asks the client, which comes back through resumeWithCredentials. Proxy and server each
 * have their own remembered challenge and answer, and mIsProxyAuthentication tells which of the
 * two is being dealt with. Typed credentials are stored only after a later fetch shows that they
 * were taken.
 */
#include "app/publishing/KLProxyNetworkLoader.h"

#include "app/publishing/KLProxyClient.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProxyCheck, "pixmosa.publishing.proxy")

namespace {

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// The folder part of the address's path: the path itself when it ends with
// a folder, else its parent's.
QString folderPath(const QUrl &url)
{
    // The path "/a/b.png" gives "/a/", "/a/" stays as it is, and an empty path counts as "/".
    const QString path = url.path().isEmpty() ? QStringLiteral("/") : url.path();
    return path.endsWith(u'/') ? path : path.left(path.lastIndexOf(u'/') + 1);
}

} // namespace

KLProxyNetworkLoader::KLProxyNetworkLoader(KLProxyClient &client) : mClient(client)
{
    QObject::connect(&mFetch, &platform::AuthenticatingFetch::finished, &mFetch, [this] { fetchFinished(); });
}

// A proxy is keyed by its own host and port, without realm or path, so its credentials serve
// whatever address is loaded through it. A server is keyed by the address, its realm and its
// folder; an https address without a port gets 443.
platform::InternetPasswordKey KLProxyNetworkLoader::keyFor(const platform::HttpChallenge &challenge, const QUrl &url)
{
    const bool https = isHttps(url);
    platform::InternetPasswordKey key;
    key.authenticationType = challenge.scheme;
    if (challenge.isProxy) {
        key.server = challenge.host;
        key.port = challenge.port > 0 ? challenge.port : 80;
        key.protocol = https ? QStringLiteral("https-proxy") : QStringLiteral("http-proxy");
        return key;
    }
    key.server = url.host();
    key.port = url.port(https ? 443 : 80);
    key.protocol = https ? QStringLiteral("https") : QStringLiteral("http");
    key.securityDomain = challenge.realm;
    key.path = folderPath(url);
    return key;
}

void KLProxyNetworkLoader::loadURL(const QUrl &url)
{
    // The answers are kept from the load before, so a reload sends them at once instead of waiting
    // for the same challenge. The flags belong to a single load and start afresh.
    mUrl = url;
    mSaveCredentials = false;
    mIgnoreKeychain = false;
    mIsProxyAuthentication = false;
    // The server's credentials known from an earlier load of this check go
    // again, when the store still has them.
    if (mServerChallenge && mServerAnswer && mServerAnswer->fromStore)
        mServerAnswer = storedAnswer(*mServerChallenge);
    loadRequest();
}

void KLProxyNetworkLoader::loadRequest()
{
    std::optional<platform::HttpCredentials> proxy;
    std::optional<platform::HttpCredentials> server;
    if (mProxyAnswer)
        proxy = mProxyAnswer->credentials;
    if (mServerAnswer)
        server = mServerAnswer->credentials;
    mFetch.start(mUrl, proxy, server);
}

void KLProxyNetworkLoader::cancelLoad()
{
    mFetch.cancel();
}

void KLProxyNetworkLoader::fetchFinished()
{
    // Held by value, because takeChallenge can start the next fetch on mFetch while the reference
    // to this challenge is still in use.
    const platform::AuthenticatingFetch::Outcome outcome = mFetch.outcome();
    if (!outcome.challenge) {
        // Any answer, or none at all: the site's own request tells what is wrong.
        if (mSaveCredentials)
            saveCredentials(mIsProxyAuthentication ? mProxyChallenge : mServerChallenge,
                            mIsProxyAuthentication ? mProxyAnswer : mServerAnswer);
        if (!outcome.error.isNull())
            qCInfo(lcProxyCheck).noquote() << "the check of" << mUrl.host() << "had no answer:" << outcome.error.localizedDescription();
        mClient.setImageData();
        return;
    }
    const platform::HttpChallenge &challenge = *outcome.challenge;
    std::optional<Answer> &answer = challenge.isProxy ? mProxyAnswer : mServerAnswer;
    // A challenge from a party that was already sent credentials means that it refused them. One
    // from a party that was sent none is a first question.
    const bool refused = challenge.isProxy ? outcome.proxyCredentialsSent : outcome.serverCredentialsSent;
    // This has to come before takeChallenge, which turns mIsProxyAuthentication to the server and
    // so loses whose credentials were to be saved.
    if (!challenge.isProxy && mIsProxyAuthentication && mSaveCredentials && mProxyAnswer) {
        // The proxy took the typed credentials: the server asks now.
        saveCredentials(mProxyChallenge, mProxyAnswer);
    }
    if (!refused && answer) {
        // The credentials given could not be sent in the challenge's scheme:
        // asking again would load the address over and over.
        giveUp(challenge, "took no credentials");
        return;
    }
    if (refused) {
        // Without this flag takeChallenge would fetch the refused credentials from the store again
        // and send them without end. With it, a refused stored password leads to the question to
        // the user.
        if (answer && answer->fromStore)
            mIgnoreKeychain = true;
        answer.reset();
    }
    takeChallenge(challenge);
}

void KLProxyNetworkLoader::giveUp(const platform::HttpChallenge &challenge, const char *reason)
{
    qCInfo(lcProxyCheck).noquote() << "the check of" << mUrl.host() << "gave up: its challenge" << reason << "(scheme" << challenge.scheme << ")";
    mClient.errorOccurredLoadingImage();
}

void KLProxyNetworkLoader::takeChallenge(const platform::HttpChallenge &challenge)
{
    // A tunnel's challenge comes without its scheme; one named must be one
    // credentials answer.
    static const QStringList answerable = { QString(), QStringLiteral("basic"), QStringLiteral("digest"), QStringLiteral("ntlm") };
    if (!answerable.contains(challenge.scheme)) {
        giveUp(challenge, "cannot be answered");
        return;
    }
    // Set before the client is asked, since resumeWithCredentials files the typed credentials by
    // this flag.
    mIsProxyAuthentication = challenge.isProxy;
    std::optional<platform::HttpChallenge> &known = challenge.isProxy ? mProxyChallenge : mServerChallenge;
    std::optional<Answer> &answer = challenge.isProxy ? mProxyAnswer : mServerAnswer;
    if (challenge.isProxy && known && (known->host != challenge.host || known->port != challenge.port)) {
        // Another proxy: what was known of the last one does not hold.
        answer.reset();
        mIgnoreKeychain = false;
    }
    // Replaced only after the comparison above, which needs the host and port of the previous
    // proxy.
    known = challenge;
    if (!answer && !mIgnoreKeychain)
        answer = storedAnswer(challenge);
    // fetchFinished leaves no answer behind when it comes here, so one found now is from the store
    // and has not been tried on this challenge.
    if (answer) {
        loadRequest();
        return;
    }
    mClient.authorizationNeeded(challenge.realm, challenge.host, challenge.isProxy);
}

std::optional<KLProxyNetworkLoader::Answer> KLProxyNetworkLoader::storedAnswer(const platform::HttpChallenge &challenge) const
{
    platform::InternetPasswordKey key = keyFor(challenge, mUrl);
    if (challenge.isProxy)
        key.authenticationType.clear(); // a proxy's credentials of any type
    const platform::Result<platform::InternetPassword> found = platform::SecretStore::shared().findInternetPassword(key);
    // A failed lookup counts as nothing stored, whatever the reason, and the user is asked
    // instead.
    if (!found.ok())
        return std::nullopt;
    return Answer { { found->account, QString::fromUtf8(found->password) }, true };
}

void KLProxyNetworkLoader::resumeWithCredentials(const platform::HttpCredentials &credentials, bool save)
{
    std::optional<Answer> &answer = mIsProxyAuthentication ? mProxyAnswer : mServerAnswer;
    // Marked as not from the store: this lets saveCredentials write it, and a refusal of it does
    // not shut the store out.
    answer = Answer { credentials, false };
    mSaveCredentials = save;
    loadRequest();
}

void KLProxyNetworkLoader::saveCredentials(const std::optional<platform::HttpChallenge> &challenge,
                                           const std::optional<Answer> &answer)
{
    // Both flags are cleared even when nothing is written below, so one request to save is acted
    // on once and the store may be asked again. Credentials that came from the store are not
    // written back.
    mSaveCredentials = false;
    mIgnoreKeychain = false;
    if (!challenge || !answer || answer->fromStore)
        return;
    const platform::InternetPasswordKey key = keyFor(*challenge, mUrl);
    const QString label = challenge->isProxy ? QStringLiteral("Proxy %1").arg(key.server) : key.server;
    const platform::Error error = platform::SecretStore::shared().storeInternetPassword(
        key, { answer->credentials.user, answer->credentials.password.toUtf8() }, label);
    // A failure to store is only logged, as the check itself has already succeeded with these
    // credentials.
    if (!error.isNull())
        qCWarning(lcProxyCheck).noquote() << "the credentials for" << key.server << "could not be kept:" << error.localizedDescription();
}
