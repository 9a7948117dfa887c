#pragma once

#include "platform/foundation/Error.h"
#include "platform/network/HttpStreamClient.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

// What an audio stream tells the one that reads it. The data, the end of
// the body and a lost connection come on the stream's reading thread (which
// must not drive the stream: a seek is asked from the main thread); the
// rest on the main thread.
class QFAudioStreamDelegate
{
public:
    virtual ~QFAudioStreamDelegate() = default;
    virtual void didReceiveDataBytes(const char *bytes, quint64 length) = 0;
    virtual void didCompletedReading() = 0;
    virtual void didEncounteredAnError(const platform::Error &error) = 0;
    // The connection broke off; the reader decides whether to seek back to where it was.
    virtual void connectionDidLost() = 0;
    virtual void seekStarted() = 0;
    virtual void didEndReading() = 0;
};

// An audio file or internet radio stream fetched over HTTP or HTTPS, its
// body handed on in chunks of at most 2048 bytes: the answer's status and
// fields (HTTP or ICY, or a header block at the start of an answer without
// any, looked for over at most 16 KiB), the total length, a file type hint,
// in-band ICY metadata taken out, a seek by byte offset on a new
// connection, and a count of broken connections since bytes last arrived.
// Driven on the main thread.
class QFAudioStream : private platform::HttpStreamClient::Delegate
{
public:
    static constexpr qint64 kMaximumReconnections = 5;
    static constexpr qsizetype kMaximumRawHeaderBytes = 16 * 1024;

    QFAudioStream(const QUrl &url, QFAudioStreamDelegate *delegate);
    ~QFAudioStream() override;
    QFAudioStream(const QFAudioStream &) = delete;
    QFAudioStream &operator=(const QFAudioStream &) = delete;

    void startStreaming();
    void pauseStreaming();
    void cancelStreaming();
    // Reading starts again at that byte, on a new connection; seekStarted() is told.
    void seekToOffset(quint64 offset);

    qint64 length() const { return mFileLength.load(); }
    quint32 fileTypeId() const { return mFileIdHint.load(); }
    bool isExecuting() const { return !mCancelled; }
    bool hasEndOfStreamReached() const { return mReadingCompleted.load(); }
    bool supportsSeek() const { return mSupportsSeek.load(); }
    bool isPaused() const { return mPaused; }
    quint64 seekOffset() const { return mSeekOffset; }
    qint64 reconnectionTryCount() const { return mReconnections.load(); }
    quint32 httpStatusCode() const { return mStatusCode.load(); }
    // Trusted besides the system's certificates, for the next connection.
    void setCaCertificates(const QString &file) { mCaCertificates = file; }

    // Four-character file type codes; an extension not known is 'MPG3', a MIME type not known 0.
    static quint32 audioFileTypeHintFromFileExtension(const QString &extension);
    static quint32 audioFileTypeHintFromMimeType(const QString &mimeType);
    // The fields of an ICY or HTTP header block; its status line's number into `status`.
    static QHash<QString, QString> parseIceHeader(const QByteArray &data, quint32 &status);

private:
    void streamDidReceiveHead(int status, const QHash<QString, QString> &fields) override;
    void streamDidReceiveData(const char *bytes, qsizetype length) override;
    void streamDidEnd(const platform::Error &error) override;
    bool evaluateHeader(const QHash<QString, QString> &fields);
    void searchRawHeader(const char *bytes, qsizetype length);
    void deliver(const char *bytes, qsizetype length);
    void deliverAudio(const char *bytes, qsizetype length);
    void failOnMainThread(const platform::Error &error);
    void onMainThread(std::function<void()> work);

    QUrl mStreamURL;
    QFAudioStreamDelegate *mDelegate;
    QString mCaCertificates;
    quint64 mSeekOffset = 0;
    bool mPaused = false;
    bool mCancelled = false;
    std::atomic<qint64> mFileLength = 0;
    std::atomic<quint32> mFileIdHint = 0;
    std::atomic<quint32> mStatusCode = 0;
    std::atomic<bool> mSupportsSeek = false;
    std::atomic<bool> mReadingCompleted = false;
    std::atomic<qint64> mReconnections = 0;
    // On the reading thread.
    bool mHeaderDataUpdated = false;
    bool mRawHeaderSearch = false;
    bool mRawSearchDone = false;
    bool mDeliverBody = true;
    QByteArray mRawHeader;
    qint64 mMetaInterval = 0; // audio bytes between ICY metadata blocks; 0: none
    qint64 mAudioLeft = 0;    // audio bytes before the next metadata block
    qint64 mMetaLeft = -1;    // metadata bytes still to pass over; -1: its length byte comes next
    // The main thread's work posted from the reading thread is dropped with it.
    std::unique_ptr<QObject> mContext = std::make_unique<QObject>();
    std::unique_ptr<platform::HttpStreamClient> mClient;
};
