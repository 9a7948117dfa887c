#include "QFGoogleAuthHandler.h"

#include "KLDriveRestClient.h"
#include "KLDriveTokenEndpoint.h"
#include "KLDrivelarkLog.h"

#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"
#include "platform/system/Workspace.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QWindow>

#include <chrono>

namespace {

const QByteArray kCallbackPath = QByteArrayLiteral("/drivelark-callback");

// 32 random bytes in URL-safe base64: a state or a PKCE verifier.
QString randomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString challengeOf(const QString &verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

platform::Error canceledError(const QString &why)
{
    return platform::Error::make(kLoginCanceledErrorDomain, kLoginCanceledErrorCode, why);
}

} // namespace

QPointer<QFGoogleAuthHandler> QFGoogleAuthHandler::sPending;

QFGoogleAuthHandler::QFGoogleAuthHandler(KLDriveSettings settings, QString itemName, QObject *parent)
    : QObject(parent), mSettings(std::move(settings)), mItemName(std::move(itemName))
{
    mTimeout.setSingleShot(true);
    connect(&mTimeout, &QTimer::timeout, this,
            [this] { didAuthorize(std::nullopt, canceledError(QStringLiteral("The sign-in was not finished in time."))); });
}

QFGoogleAuthHandler::~QFGoogleAuthHandler() = default;

QString QFGoogleAuthHandler::scopes()
{
    return QStringLiteral("https://www.googleapis.com/auth/drive.file https://www.googleapis.com/auth/drive.readonly");
}

void QFGoogleAuthHandler::stop()
{
    mCompletion = nullptr;
    didAuthorize(std::nullopt, canceledError(QStringLiteral("The sign-in was cancelled.")));
}

void QFGoogleAuthHandler::authWithCompletion(Completion completion)
{
    if (sPending && sPending != this)
        sPending->didAuthorize(std::nullopt, canceledError(QStringLiteral("Another sign-in was started.")));
    closeListener();
    mCompletion = std::move(completion);
    mState = randomToken();
    mVerifier = randomToken();
    mListener = std::make_unique<platform::SignInListener>(
        kCallbackPath, QStringLiteral("Pixmosa has the cloud drive's answer. You can close this page."), [this](const QUrl &callback) {
            const QUrlQuery answer(callback);
            if (answer.queryItemValue(QStringLiteral("state")) != mState)
                return false;
            QMetaObject::invokeMethod(this, [this, answer] { onRedirect(answer); }, Qt::QueuedConnection);
            return true;
        });
    if (const platform::Error listening = mListener->start(); !listening.isNull()) {
        const platform::Error error = platform::Error::make(kLoginCanceledErrorDomain, kLoginCanceledErrorCode,
                                                            QStringLiteral("No port on 127.0.0.1 could take the sign-in's answer."));
        qCWarning(lcDrivelark).noquote() << "Unexpected error starting redirect handler" << listening.localizedDescription();
        didAuthorize(std::nullopt, error);
        return;
    }
    mRedirectUri = mListener->callbackUrl();
    QUrl page = mSettings.authorizationUrl;
    QUrlQuery query(page);
    for (const auto &[name, value] : { std::pair { "response_type", QStringLiteral("code") },
                                       { "client_id", mSettings.clientId },
                                       { "redirect_uri", mRedirectUri },
                                       { "scope", scopes() },
                                       { "state", mState },
                                       { "code_challenge", challengeOf(mVerifier) },
                                       { "code_challenge_method", QStringLiteral("S256") },
                                       { "access_type", QStringLiteral("offline") } })
        query.addQueryItem(QString::fromLatin1(name), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    page.setQuery(query);
    sPending = this;
    mTimeout.start(mSettings.signInTimeout);
    if (const platform::Error error = platform::Workspace::shared().openURL(page))
        didAuthorize(std::nullopt, error);
}

void QFGoogleAuthHandler::onRedirect(const QUrlQuery &answer)
{
    if (!mListener)
        return;
    closeListener();
    // The user comes back from the browser to the program's windows.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            window->requestActivate();
    }
    const QString refusal = answer.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    if (!refusal.isEmpty()) {
        didAuthorize(std::nullopt, refusal == QLatin1String("access_denied") ? canceledError(QStringLiteral("The sign-in was refused in the browser.")) : platform::Error::make(kGoogleDrivePermissionError, 401, QStringLiteral("The sign-in failed: %1").arg(refusal)));
        return;
    }
    exchangeCode(answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded));
}

void QFGoogleAuthHandler::exchangeCode(const QString &code)
{
    platform::HttpClientRequest request = platform::HttpClientRequest::post(
        mSettings.tokenUrl, KLDriveTokenEndpoint::codeForm(mSettings, code, mVerifier, mRedirectUri),
        QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.redirects = platform::HttpRedirects::Manual;
    platform::HttpTransfer *transfer = platform::HttpClient::shared().send(std::move(request), this);
    connect(transfer, &platform::HttpTransfer::finished, this, [this, transfer] {
        transfer->deleteLater();
        const platform::Result<platform::HttpClientResponse> answer = transfer->result();
        if (!answer) {
            didAuthorize(std::nullopt, platform::Error::make(kNetworkConnectionError, KLDriveRestClient::kCannotReachCode, answer.error().localizedDescription()));
            return;
        }
        platform::Result<KLDriveAuthorization> authorization
            = KLDriveTokenEndpoint::authorizationOf(answer->status, answer->body, {}, QDateTime::currentDateTimeUtc());
        didAuthorize(authorization ? std::optional(authorization.value()) : std::nullopt, authorization.error());
    });
}

void QFGoogleAuthHandler::didAuthorize(const std::optional<KLDriveAuthorization> &authorization, const platform::Error &error)
{
    closeListener();
    mTimeout.stop();
    if (sPending == this)
        sPending = nullptr;
    platform::Error outcome = error;
    if (authorization && !authorization->save(mItemName))
        outcome = platform::Error::make(kGoogleDrivePermissionError, 500, QStringLiteral("The sign-in could not be kept in the secret store."));
    if (const Completion completion = std::exchange(mCompletion, nullptr))
        completion(outcome);
}

void QFGoogleAuthHandler::closeListener()
{
    if (mListener)
        std::exchange(mListener, nullptr)->stop();
}
