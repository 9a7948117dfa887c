/*
 * Carries out an HTTP transfer with a QNetworkReply and feeds what arrives into the base class.
 * The constructor builds the request, sends it and connects the reply's signals; head and body are
 * then taken as data comes, and finish() settles the outcome. The head must go in before the body.
 * mReply stays null if the transfer ended before it was sent, which is why the methods check it.
 */
#include "QtHttpTransfer.h"

#include "HttpErrors.h"

#include <QNetworkAccessManager>
#include <QSslError>

namespace platform {

namespace {

QNetworkRequest::RedirectPolicy redirectPolicy(HttpRedirects redirects)
{
    switch (redirects) {
    case HttpRedirects::Manual: return QNetworkRequest::ManualRedirectPolicy;
    case HttpRedirects::NoLessSafe: return QNetworkRequest::NoLessSafeRedirectPolicy;
    case HttpRedirects::SameOrigin: return QNetworkRequest::SameOriginRedirectPolicy;
    }
    // Reached only by a value outside the enumeration.
    return QNetworkRequest::NoLessSafeRedirectPolicy;
}

HttpHeaders headersOf(const QNetworkReply &reply)
{
    HttpHeaders headers;
    for (const QNetworkReply::RawHeaderPair &pair : reply.rawHeaderPairs())
        headers.append(pair.first, pair.second);
    return headers;
}

} // namespace

QtHttpTransfer::QtHttpTransfer(HttpClientRequest request, Clock &clock, QNetworkAccessManager &manager, QObject *owner)
    : HttpTransfer(std::move(request), clock, owner)
{
    // The base constructor may already have ended the transfer; nothing is sent then.
    if (hasEnded())
        return;
    mReply = sendOn(manager, networkRequest());
    connectReply();
}

QtHttpTransfer::~QtHttpTransfer()
{
    // A reply let go mid-way stops; its manager would keep it otherwise.
    if (mReply) {
        // abort() makes the reply emit finished at once; disconnecting first keeps that from
        // calling finish() on an object being destroyed.
        mReply->disconnect(this);
        mReply->abort();
        mReply->deleteLater();
    }
}

QNetworkRequest QtHttpTransfer::networkRequest() const
{
    const HttpClientRequest &wanted = request();
    QNetworkRequest outgoing(wanted.url);
    for (const HttpHeaders::Field &field : wanted.headers.fields())
        outgoing.setRawHeader(field.first, field.second);
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirectPolicy(wanted.redirects));
    outgoing.setMaximumRedirectsAllowed(wanted.maximumRedirects);
    // Answers are never taken from or kept in a cache.
    outgoing.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    outgoing.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A POST with an empty body still states a length of 0, while a plain GET or HEAD states none.
    const bool hasBody = bodyFile() || !wanted.body.isEmpty() || (wanted.method != "GET" && wanted.method != "HEAD");
    if (hasBody)
        outgoing.setHeader(QNetworkRequest::ContentLengthHeader, bodyFile() ? bodyFile()->size() : wanted.body.size());
    return outgoing;
}

QNetworkReply *QtHttpTransfer::sendOn(QNetworkAccessManager &manager, const QNetworkRequest &outgoing)
{
    const HttpClientRequest &wanted = request();
    // HEAD comes first, so a body given with it is not sent. A GET with a body falls through to
    // the custom request, since get() here takes none.
    if (wanted.method == "HEAD")
        return manager.head(outgoing);
    if (wanted.method == "GET" && !bodyFile() && wanted.body.isEmpty())
        return manager.get(outgoing);
    // Qt reads the file while it sends, so the file has to stay open until the reply is done.
    if (bodyFile())
        return manager.sendCustomRequest(outgoing, wanted.method, bodyFile());
    return manager.sendCustomRequest(outgoing, wanted.method, wanted.body);
}

void QtHttpTransfer::connectReply()
{
    QNetworkReply *reply = mReply.data();
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        // A report of 0 of 0 says nothing and is dropped; 0 of 500 is passed on.
        if (sent > 0 || total > 0)
            reportSent(sent, total);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        takeHead();
        takeBody();
    });
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        // The errors are only collected for errorOf(), not ignored, so the handshake still fails.
        for (const QSslError &error : errors)
            mTlsErrors.append(error.errorString());
    });
    connect(reply, &QNetworkReply::finished, this, &QtHttpTransfer::finish);
}

void QtHttpTransfer::stopTransport()
{
    if (!mReply)
        return;
    // Disconnecting before abort() keeps a deliberate stop from reaching finish() as a failure.
    mReply->disconnect(this);
    mReply->abort();
    mReply->deleteLater();
}

void QtHttpTransfer::takeHead()
{
    if (hasHead() || !mReply)
        return;
    // The attribute stays invalid until a status line has come, so an early call does nothing and
    // a later one tries again. The URL passed on is the one reached after redirects.
    const QVariant status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        receiveHead(status.toInt(), headersOf(*mReply), mReply->url());
}

// The body in pieces read into one kept buffer: a new array for each piece
// would be fresh memory that the system first maps and clears.
void QtHttpTransfer::takeBody()
{
    if (!mReply || !hasHead())
        return;
    // The conditions are tested for each piece, because whoever receives one may end the transfer.
    // With 2.5 MiB waiting, the pieces are 1, 1 and 0.5 MiB.
    while (!hasEnded() && mReply && mReply->bytesAvailable() > 0) {
        mPiece.resize(qMin(mReply->bytesAvailable(), kPieceBytes));
        const qint64 read = mReply->read(mPiece.data(), mPiece.size());
        if (read <= 0)
            return;
        // The view covers only the bytes read and holds until the next piece overwrites the
        // buffer.
        receiveData(QByteArrayView(mPiece.constData(), read));
    }
}

void QtHttpTransfer::finish()
{
    if (!mReply)
        return;
    const QNetworkReply::NetworkError error = mReply->error();
    if (error == QNetworkReply::NoError || isAnswer(error)) {
        // An answer without a body may come here without readyRead, so the head, and whatever is
        // still unread, is taken before completing.
        takeHead();
        takeBody();
        complete();
    } else {
        fail(errorOf(error));
    }
    mReply->deleteLater();
}

// Qt names a status of 400 and above an error; here it is an answer.
bool QtHttpTransfer::isAnswer(QNetworkReply::NetworkError error) const
{
    // A status alone does not make an answer: a connection lost halfway through a 200 has one too.
    // The ranges below settle it, so a 404, reported as ContentNotFoundError, completes normally.
    if (!mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    return error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

Error QtHttpTransfer::errorOf(QNetworkReply::NetworkError error) const
{
    const QString reason = mReply->errorString();
    const QString server = request().url.host();
    // The collected certificate errors say more than the reply's general text, which serves when
    // there are none.
    if (error == QNetworkReply::SslHandshakeFailedError)
        return transportError(kHttpTlsFailed, server, mTlsErrors.isEmpty() ? reason : mTlsErrors.join(u' '));
    return transportError(codeOf(error), server, reason);
}

HttpClientErrorCode QtHttpTransfer::codeOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError: return kHttpTimedOut;
    case QNetworkReply::OperationCanceledError: return kHttpCancelled;
    case QNetworkReply::TooManyRedirectsError: return kHttpTooManyRedirects;
    case QNetworkReply::InsecureRedirectError: return kHttpRedirectRefused;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure: return kHttpProtocolError;
    default: break;
    }
    // Proxy errors form one range in Qt's enumeration; what is left, such as an unknown host,
    // counts as a failed connection.
    if (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return kHttpProxyFailed;
    return kHttpConnectionFailed;
}

} // namespace platform
