/*
 * Waits on a loopback port for the browser to come back from a sign-in and passes the address it
 * called to the Answers callback. start() replaces a server that is already running, and
 * callbackUrl() has an address only while there is one.
 */
#include "platform/network/SignInListener.h"

#include "platform/network/LoopbackHttpServer.h"

#include <QCoreApplication>

#include <utility>

namespace platform {

namespace {

HttpResponse page(int status, const QString &text)
{
    HttpResponse response;
    response.status = status;
    response.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    response.body = QStringLiteral("<!DOCTYPE html><html><body><p>%1</p></body></html>").arg(text.toHtmlEscaped()).toUtf8();
    return response;
}

} // namespace

SignInListener::SignInListener(QByteArray path, QString signedInText, Answers answers)
    : mPath(std::move(path)), mSignedInText(std::move(signedInText)), mAnswers(std::move(answers))
{
}

SignInListener::~SignInListener()
{
    stop();
}

Error SignInListener::start()
{
    stop();
    mListening = std::make_shared<bool>(true);
    // The handler holds its own share of the flag, because the server may outlive this listener
    // until its queued stop. The flag is tested first, so after stop() neither the path nor the
    // callback is touched.
    mServer = std::make_shared<LoopbackHttpServer>(0, HttpRequestParser::Limits {}, [this, listening = mListening](const HttpRequest &request) {
        const QUrl callback(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(request.target));
        const bool ours = *listening && request.method == "GET" && callback.isValid() && callback.path().toLatin1() == mPath
            && mAnswers(callback);
        return ours ? page(200, mSignedInText) : page(404, QStringLiteral("This address answers no sign-in of Pixmosa."));
    });
    if (Error error = mServer->start(); !error.isNull()) {
        mServer.reset();
        return error;
    }
    return {};
}

void SignInListener::stop()
{
    // The server may be the one calling: it goes once that call returned,
    // and takes no request for this listener meanwhile.
    if (mListening)
        *std::exchange(mListening, nullptr) = false;
    // The lambda takes over the server and keeps it alive until the event loop runs it.
    if (mServer)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [server = std::move(mServer)] { server->stop(); }, Qt::QueuedConnection);
}

QString SignInListener::callbackUrl() const
{
    return mServer ? QStringLiteral("http://127.0.0.1:%1%2").arg(mServer->port()).arg(QString::fromLatin1(mPath)) : QString();
}

} // namespace platform
