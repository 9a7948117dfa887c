/*
 * Answers each HTTP request on a loopback listener with a reply chosen from its credentials, then
 * hangs up, so a client's retries show as separate connections and counts. accept() wires up every
 * new socket, serve() gathers its bytes until the header is whole and parses it, and answer()
 * picks the reply and moves the counters. The credential checks build the value they expect and
 * compare it whole. All of it runs from signals, so the thread that made the object must run its
 * event loop for replies to go out.
 */
#include "TestAuthProxy.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {

// Fixed, so a client may reuse the nonce on its next connection; acceptsDigest() requires it back
// unchanged.
const QByteArray kNonce = "5f1e2d3c4b5a";

QByteArray md5(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// The parameters of a Digest answer: name="value" or name=value, by comma.
QHash<QByteArray, QByteArray> digestParameters(const QByteArray &authorization)
{
    QHash<QByteArray, QByteArray> parameters;
    // Group 2 is a quoted value and may hold commas, so uri="/a,b" stays one value; group 3 is a
    // bare one such as nc=00000001, ending at a comma or space.
    static const QRegularExpression pair(QStringLiteral("(\\w+)=(?:\"([^\"]*)\"|([^,\\s]*))"));
    auto matches = pair.globalMatch(QString::fromLatin1(authorization));
    while (matches.hasNext()) {
        const auto match = matches.next();
        parameters.insert(match.captured(1).toLatin1(),
                          (match.capturedLength(2) > 0 ? match.captured(2) : match.captured(3)).toLatin1());
    }
    return parameters;
}

QByteArray response(const QByteArray &statusLine, const QByteArray &extraHeader = {})
{
    QByteArray bytes = "HTTP/1.1 " + statusLine + "\r\nContent-Length: 2\r\nConnection: close\r\n";
    // An empty header must add nothing: its bare line end would close the header early and shift
    // the two-byte body.
    if (!extraHeader.isEmpty())
        bytes += extraHeader + "\r\n";
    return bytes + "\r\nok";
}

} // namespace

TestAuthProxy::TestAuthProxy(Scheme scheme, QString user, QString password)
    : mScheme(scheme), mUser(std::move(user)), mPassword(std::move(password))
{
    QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this] { accept(); });
    // No port is given, so the system picks a free one, which port() reports.
    mServer.listen(QHostAddress::LocalHost);
}

QByteArray TestAuthProxy::proxyUrl() const
{
    return "http://127.0.0.1:" + QByteArray::number(port());
}

void TestAuthProxy::requireSiteCredentials(QString user, QString password, QByteArray realm)
{
    mSiteUser = std::move(user);
    mSitePassword = std::move(password);
    mSiteRealm = std::move(realm);
}

void TestAuthProxy::accept()
{
    // One signal can stand for several waiting connections, hence the loop.
    while (QTcpSocket *socket = mServer.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TestAuthProxy::serve(QTcpSocket *socket)
{
    // A request may arrive in pieces, so what came so far is kept on the socket itself and
    // searched again at each arrival.
    const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = received.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    mRequestLines.append(lines.first().trimmed());
    socket->write(answer(requestLine.value(0), requestLine.value(1), headers));
    socket->disconnectFromHost();
}

QByteArray TestAuthProxy::answer(const QByteArray &method, const QByteArray &, const QHash<QByteArray, QByteArray> &headers)
{
    // Comes first, so it overrides even right credentials. An empty header still counts as set and
    // gives a 407 that offers no scheme.
    if (mChallengeHeader) {
        ++mProxyChallenges;
        return response("407 Proxy Authentication Required", *mChallengeHeader);
    }
    if (!acceptsProxy(method, headers.value("proxy-authorization"))) {
        ++mProxyChallenges;
        QByteArray challenge = QByteArray("Proxy-Authenticate: Basic realm=\"") + kProxyRealm + "\"";
        if (mScheme == Scheme::Digest)
            challenge = QByteArray("Proxy-Authenticate: Digest realm=\"") + kProxyRealm + "\", nonce=\"" + kNonce + "\", qop=\"auth\"";
        return response("407 Proxy Authentication Required", challenge);
    }
    // A tunnel passes before the site's check, so a CONNECT is never met with a 401. Its reply has
    // no body, so response() does not build it.
    if (method == "CONNECT") {
        ++mPassed;
        return "HTTP/1.1 200 Connection established\r\n\r\n";
    }
    if (!mSiteRealm.isEmpty() && !acceptsBasic(headers.value("authorization"), mSiteUser, mSitePassword)) {
        ++mSiteChallenges;
        return response("401 Unauthorized", "WWW-Authenticate: Basic realm=\"" + mSiteRealm + "\"");
    }
    ++mPassed;
    return response("200 OK");
}

bool TestAuthProxy::acceptsProxy(const QByteArray &method, const QByteArray &authorization) const
{
    return mScheme == Scheme::Basic ? acceptsBasic(authorization, mUser, mPassword) : acceptsDigest(method, authorization);
}

bool TestAuthProxy::acceptsBasic(const QByteArray &authorization, const QString &user, const QString &password)
{
    // For user "a" and password "b" the header must be exactly "Basic YTpi", the Base64 of "a:b".
    return authorization == "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

bool TestAuthProxy::acceptsDigest(const QByteArray &method, const QByteArray &authorization) const
{
    if (!authorization.startsWith("Digest "))
        return false;
    const auto p = digestParameters(authorization.mid(7));
    if (p.value("username") != mUser.toUtf8() || p.value("nonce") != kNonce || p.value("realm") != kProxyRealm)
        return false;
    const QByteArray ha1 = md5(mUser.toUtf8() + ':' + kProxyRealm + ':' + mPassword.toUtf8());
    // The method is hashed in, so an answer computed for GET fails on CONNECT.
    const QByteArray ha2 = md5(method + ':' + p.value("uri"));
    const QByteArray expected = md5(ha1 + ':' + kNonce + ':' + p.value("nc") + ':' + p.value("cnonce") + ':' + p.value("qop") + ':' + ha2);
    return p.value("response") == expected;
}
