#pragma once

#include "KLDriveAuthorization.h"
#include "KLDriveSettings.h"

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

#include <atomic>
#include <optional>
#include <utility>

class QEventLoop;

namespace platform {
class HttpTransfer;
}

// One answer of the drive's service, or of the network when status is 0.
struct KLDriveReply
{
    int status = 0;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QString networkError;

    QByteArray header(const QByteArray &name) const;
    bool isSuccess() const { return status >= 200 && status < 300; }
    // Worth asking again: cut off, too many requests, or the service's own failure.
    bool isTransient() const { return status == 0 || status == 429 || status >= 500; }
};

// The drive's REST calls of one request, made one at a time on the thread
// that owns the client, which waits for each answer in an event loop of its
// own. Calls are signed with the account's stored sign-in, refreshed before
// it expires and once after the service refused it (401). cancel() may come
// from any thread: it aborts the call in flight and every later call fails
// at once. Tokens never reach a log.
class KLDriveRestClient
{
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    // The code the publishing texts show as the site's network error.
    static constexpr qint64 kCannotReachCode = -1004;

    KLDriveRestClient(KLDriveSettings settings, QString itemName);
    ~KLDriveRestClient();
    KLDriveRestClient(const KLDriveRestClient &) = delete;
    KLDriveRestClient &operator=(const KLDriveRestClient &) = delete;

    const KLDriveSettings &settings() const { return mSettings; }
    // A signed call; transient failures are asked again with a doubling wait,
    // up to the settings' limit.
    KLDriveReply call(const QByteArray &verb, const QUrl &url, const Headers &headers = {}, const QByteArray &body = {});
    // One signed call, asked once.
    KLDriveReply callOnce(const QByteArray &verb, const QUrl &url, const Headers &headers = {}, const QByteArray &body = {});
    // Waits the retry's turn (attempt 0 waits the first delay); false when cancelled meanwhile.
    bool waitBeforeRetry(int attempt);

    void cancel();
    bool isCancelled() const { return mCancelled.load(); }

    // The error a reply stands for: the network's, the sign-in's (a refresh
    // the service refused: the account signs in again), the service's by status.
    platform::Error errorOf(const KLDriveReply &reply) const;
    static platform::Error malformedAnswerError();

private:
    KLDriveReply exchange(const QByteArray &verb, const QUrl &url, const Headers &headers, const QByteArray &body);
    // The access token to sign with, refreshed when needed; empty on failure.
    QString accessToken(bool forceRefresh);
    bool refresh();

    KLDriveSettings mSettings;
    QString mItemName;
    std::optional<KLDriveAuthorization> mAuthorization;
    platform::Error mAuthorizationError;
    std::atomic<bool> mCancelled { false };
    // Lives on the client's thread; cancel() reaches the loop through it.
    QObject mContext;
    platform::HttpTransfer *mTransfer = nullptr;
    QEventLoop *mLoop = nullptr;
};
