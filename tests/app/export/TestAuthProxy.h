#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

#include <optional>

class QTcpSocket;

// An HTTP proxy on 127.0.0.1 that stands for the site behind it as well: it
// asks for the proxy's credentials (407, Basic or Digest), then, when told,
// for the site's (401, Basic), and answers 200 once both were given. A
// CONNECT that passes is answered 200 and closed, as a tunnel whose site
// went away. Each answer closes its connection. What the client sent is kept.
class TestAuthProxy
{
public:
    enum class Scheme { Basic,
                        Digest };

    TestAuthProxy(Scheme scheme, QString user, QString password);

    quint16 port() const { return mServer.serverPort(); }
    QByteArray proxyUrl() const;
    // The site asks for its own credentials under realm.
    void requireSiteCredentials(QString user, QString password, QByteArray realm);
    // The proxy challenges with this header line in place of its scheme's
    // (empty: none), which no credentials answer.
    void challengeWith(QByteArray header) { mChallengeHeader = std::move(header); }

    int proxyChallenges() const { return mProxyChallenges; }
    int siteChallenges() const { return mSiteChallenges; }
    int passed() const { return mPassed; }
    const QList<QByteArray> &requestLines() const { return mRequestLines; }

    static constexpr const char *kProxyRealm = "proxy";

private:
    void accept();
    void serve(QTcpSocket *socket);
    QByteArray answer(const QByteArray &method, const QByteArray &target, const QHash<QByteArray, QByteArray> &headers);
    bool acceptsProxy(const QByteArray &method, const QByteArray &authorization) const;
    bool acceptsDigest(const QByteArray &method, const QByteArray &authorization) const;
    static bool acceptsBasic(const QByteArray &authorization, const QString &user, const QString &password);

    QTcpServer mServer;
    Scheme mScheme;
    QString mUser;
    QString mPassword;
    QString mSiteUser;
    QString mSitePassword;
    QByteArray mSiteRealm;
    std::optional<QByteArray> mChallengeHeader;
    int mProxyChallenges = 0;
    int mSiteChallenges = 0;
    int mPassed = 0;
    QList<QByteArray> mRequestLines;
};
