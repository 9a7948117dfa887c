#pragma once

#include "platform/foundation/Error.h"

#include <QHash>
#include <QList>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

inline const QString kHttpStreamErrorDomain = QStringLiteral("pixmosa.platform.HttpStream");
enum HttpStreamErrorCode : qint64 {
    kHttpStreamFailed = 1,         // the connection failed or broke off
    kHttpStreamHeaderTooLarge = 2, // the answer's header block passed kMaximumHeaderBytes
    kHttpStreamRefused = 3,        // not an http or https address, or a redirect off https
};

// One GET of an audio stream on a thread of its own (libcurl): the answer's
// head once, then its body in chunks of at most kChunkBytes, then its end.
// It follows redirects (an https address only to https), takes proxies from
// the environment, verifies TLS, reads ICY answers ("ICY 200 OK") as HTTP
// ones and hands on answers without any head (HTTP/0.9) as body bytes.
// Pausing holds the connection open without reading. The delegate is told
// on the client's thread.
class HttpStreamClient
{
public:
    static constexpr qsizetype kChunkBytes = 2048;
    static constexpr qsizetype kMaximumHeaderBytes = 16 * 1024;

    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // The final answer's status line number and fields, as they stand.
        virtual void streamDidReceiveHead(int status, const QHash<QString, QString> &fields) = 0;
        virtual void streamDidReceiveData(const char *bytes, qsizetype length) = 0;
        // No error: the body ended. Not told after cancel().
        virtual void streamDidEnd(const Error &error) = 0;
    };

    struct Request
    {
        QUrl url;
        qint64 rangeStart = 0; // 0: no range asked
        QList<std::pair<QByteArray, QByteArray>> fields;
        QString caCertificates; // a file of certificates trusted besides the system's; none: the system's only
    };

    HttpStreamClient(Request request, Delegate *delegate);
    // Cancels and waits for the thread.
    ~HttpStreamClient();
    HttpStreamClient(const HttpStreamClient &) = delete;
    HttpStreamClient &operator=(const HttpStreamClient &) = delete;

    void start();
    void setPaused(bool paused);
    // The transfer stops within its next pass; nothing more is told.
    void cancel();
    bool isRunning() const { return mRunning.load(); }

private:
    void run();

public:
    struct Transfer;
    // From the transfer's body callback: false stops it.
    bool deliver(Transfer &transfer, const char *data, size_t length);

private:
    Request mRequest;
    Delegate *mDelegate;
    std::unique_ptr<Transfer> mTransfer;
    std::thread mThread;
    std::atomic<bool> mRunning = false;
    std::atomic<bool> mCancelled = false;
    std::mutex mPauseMutex;
    std::condition_variable mPauseChanged;
    bool mPaused = false;
};

} // namespace platform
