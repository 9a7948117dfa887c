#pragma once

#include "platform/foundation/Error.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;

namespace platform {

struct HttpCredentials
{
    QString user;
    QString password;
};

// What an answer of 407 (the proxy's) or 401 (the server's) asked for: the
// scheme that is answered (the strongest one offered that the client
// speaks: "ntlm", then "digest", then "basic"), its realm, and the host and
// port the credentials are for (the proxy's, or the server's). The scheme is
// empty where the answer's headers do not reach the client (a proxy's answer
// to the tunnel of an https address).
struct HttpChallenge
{
    bool isProxy = false;
    QString scheme;
    QString realm;
    QString host;
    int port = 0;
};

// One GET of an address through the proxy the system names for it (the
// environment, the desktop's settings, a PAC file; asked afresh for every
// fetch), for a check that the way to a site is open rather than for its
// body. Credentials given for the proxy and for the server answer their
// challenges once; an answer that asks again (they were refused), or a
// challenge without credentials, ends the fetch with that challenge.
// Nothing is remembered from one fetch to the next.
//
// Reports finished() on the thread that started it, never within start().
class AuthenticatingFetch : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        int status = 0; // of the answer; 0 when there was none
        std::optional<HttpChallenge> challenge;
        // The credentials given were sent at least once.
        bool proxyCredentialsSent = false;
        bool serverCredentialsSent = false;
        Error error; // no answer: why
    };

    explicit AuthenticatingFetch(QObject *parent = nullptr);
    ~AuthenticatingFetch() override;

    // Starts the GET of an http or https address; a running one is cancelled
    // without a report.
    void start(const QUrl &url, std::optional<HttpCredentials> proxy, std::optional<HttpCredentials> server);
    // Stops the fetch without a report.
    void cancel();
    bool isRunning() const { return !mReply.isNull(); }
    const Outcome &outcome() const { return mOutcome; }

    // The strongest scheme of the challenges of one Proxy-Authenticate or
    // WWW-Authenticate value, in lower case; empty when there is none.
    static QString strongestScheme(const QByteArray &challenges);

Q_SIGNALS:
    void finished();

private:
    void answerProxy(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void answerServer(QNetworkReply *reply, QAuthenticator *authenticator);
    void finish();

    std::unique_ptr<QNetworkAccessManager> mManager;
    QPointer<QNetworkReply> mReply;
    std::optional<HttpCredentials> mProxyCredentials;
    std::optional<HttpCredentials> mServerCredentials;
    HttpChallenge mProxyChallenge;
    HttpChallenge mServerChallenge;
    Outcome mOutcome;
};

} // namespace platform
