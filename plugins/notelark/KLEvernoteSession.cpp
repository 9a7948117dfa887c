/*
 * Keeps the sign-in that the site's requests share and wraps their calls to the service's stores.
 * A sign-in answer and a stored sign-in use the same keys and pass through take, so both meet the
 * same checks. The mutex guards the signed-in fields only; it is not held during work on the
 * secret store.
 */
#include "KLEvernoteSession.h"

#include "KLNotelarkBuildSettings.h"

#include "siteclient/KLSiteEndpoint.h"
#include "siteclient/KLSiteExchange.h"

#include "platform/system/SecretStore.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcNotesSession, "pixmosa.plugins.notelark")

const QString kTokenKey = QStringLiteral("oauth_token");
const QString kNoteStoreKey = QStringLiteral("edam_noteStoreUrl");
const QString kShardKey = QStringLiteral("edam_shard");
const QString kUserIdKey = QStringLiteral("edam_userId");
constexpr int kRequestEntityTooLarge = 413;

} // namespace

QUrl KLEvernoteSession::serviceURL() const
{
    return KLSiteEndpoint::url(kServiceURLKey, QStringLiteral(PIXMOSA_EVERNOTE_SERVICE_URL));
}

KLOAuth1Credentials KLEvernoteSession::applicationCredentials() const
{
    return { QStringLiteral(PIXMOSA_EVERNOTE_CONSUMER_KEY), QStringLiteral(PIXMOSA_EVERNOTE_CONSUMER_SECRET), {}, {} };
}

KLOAuth1Endpoints KLEvernoteSession::signInEndpoints() const
{
    const QUrl base = serviceURL();
    // OAuth 1 asks for a temporary token, sends the user to a page, then asks for the access
    // token. The first and last steps share one address here.
    const QUrl tokens = KLSiteEndpoint::resolved(base, QStringLiteral("oauth"));
    return { tokens, KLSiteEndpoint::resolved(base, QStringLiteral("OAuth.action")), tokens };
}

QString KLEvernoteSession::host() const
{
    const QUrl base = serviceURL();
    // QUrl gives port -1 when the address names none. An address with port 8080 yields the host
    // followed by :8080, one without a port the bare host.
    return base.port() < 0 ? base.host() : QStringLiteral("%1:%2").arg(base.host()).arg(base.port());
}

QUrl KLEvernoteSession::userStoreURL() const
{
    return KLSiteEndpoint::resolved(serviceURL(), QStringLiteral("edam/user"));
}

bool KLEvernoteSession::isAuthenticated() const
{
    const std::lock_guard lock(mMutex);
    return !mToken.isEmpty() && mNoteStore.isValid();
}

QString KLEvernoteSession::authenticationToken() const
{
    // The caller gets its own copy, which stays usable when another thread signs out.
    const std::lock_guard lock(mMutex);
    return mToken;
}

QUrl KLEvernoteSession::noteStoreURL() const
{
    const std::lock_guard lock(mMutex);
    return mNoteStore;
}

// Checks everything before changing anything: a refused answer returns false and leaves the
// earlier sign-in as it was. The four fields change under one lock, so isAuthenticated cannot see
// a new token beside an old note store.
bool KLEvernoteSession::take(const QVariantMap &answer)
{
    const QString token = answer.value(kTokenKey).toString();
    // Strict parsing makes a malformed address an invalid URL instead of a repaired one.
    const QUrl noteStore(answer.value(kNoteStoreKey).toString(), QUrl::StrictMode);
    if (token.isEmpty() || !KLSiteEndpoint::isAcceptable(noteStore))
        return false;
    const std::lock_guard lock(mMutex);
    mToken = token;
    mNoteStore = noteStore;
    mShard = answer.value(kShardKey).toString();
    // A missing or non-numeric id becomes 0 and does not refuse the sign-in.
    mUserId = answer.value(kUserIdKey).toLongLong();
    return true;
}

platform::Error KLEvernoteSession::signIn(const QVariantMap &answer)
{
    // Only an answer that take accepted is written to the store. If the writing fails, its error
    // is returned while the sign-in stays in memory.
    if (!take(answer))
        return platform::Error::make(kInvalidAuthError, kInternalErrorCode, QStringLiteral("The notes service gave no usable sign-in"));
    // The values are stored as strings, the id included, so that take can read them back: "42"
    // becomes 42 again.
    const QJsonObject stored { { kTokenKey, answer.value(kTokenKey).toString() }, { kNoteStoreKey, answer.value(kNoteStoreKey).toString() }, { kShardKey, answer.value(kShardKey).toString() }, { kUserIdKey, answer.value(kUserIdKey).toString() } };
    return platform::SecretStore::shared().store(kStoreService, kStoreAccount, QJsonDocument(stored).toJson(QJsonDocument::Compact),
                                                 QStringLiteral("Pixmosa: notes sign-in"));
}

bool KLEvernoteSession::restore()
{
    // Nothing found ends quietly. Only an item that is there but cannot be used is logged, without
    // its content.
    const auto stored = platform::SecretStore::shared().find(kStoreService, kStoreAccount);
    if (!stored.ok())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(*stored);
    if (!document.isObject() || !take(document.object().toVariantMap())) {
        qCWarning(lcNotesSession) << "The stored notes sign-in cannot be read";
        return false;
    }
    return true;
}

platform::Error KLEvernoteSession::logout()
{
    {
        // The inner block releases the lock before the secret store is called, so other threads
        // need not wait for it.
        const std::lock_guard lock(mMutex);
        mToken.clear();
        mNoteStore.clear();
        mShard.clear();
        mUserId = 0;
    }
    const platform::Error error = platform::SecretStore::shared().remove(kStoreService, kStoreAccount);
    // An item that was not there counts as removed, so signing out twice succeeds.
    if (error.domain() == platform::kSecretStoreErrorDomain && error.code() == platform::kSecretStoreItemNotFound)
        return {};
    return error;
}

platform::HttpClientRequest KLEvernoteSession::storeRequest(const QUrl &store, const QByteArray &message)
{
    platform::HttpClientRequest request = platform::HttpClientRequest::post(store, message, QByteArrayLiteral("application/x-thrift"));
    request.headers.set(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/x-thrift"));
    return request;
}

platform::Result<QByteArray> KLEvernoteSession::storeReply(const platform::Result<platform::HttpClientResponse> &exchanged)
{
    if (!exchanged.ok())
        return KLSiteExchange::siteError(exchanged.error());
    // This test must precede the general one, which would otherwise report 413 as kInternalError.
    // A 503 passes here and below becomes kInternalError with code 503.
    if (exchanged->status == kRequestEntityTooLarge)
        return platform::Error::make(kVideoSizeExceedsError, kVideoSizeExceedsErrorCode, kVideoSizeExceedsError);
    if (!exchanged->isSuccess())
        return platform::Error::make(kInternalError, exchanged->status, QStringLiteral("The notes service answered %1").arg(exchanged->status));
    // A successful status may still carry one of the service's exceptions; the reply readers of
    // KLEDAMMessages find it in the body.
    return exchanged->body;
}
