#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Decodes document thumbnails off the main thread. Each request runs once
// per document key at a time; a cancelled request skips the decoding when its
// turn comes, or drops the picture when it was decoding already. Finished pictures go
// into the process's thumbnail cache (KLThumbnailManager) and are announced
// on the main thread. Main thread, except the decoding.
class KLThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    // The edge of the decoded pictures in pixels.
    static constexpr int kMaxPixelSize = 512;

    explicit KLThumbnailLoader(QObject *parent = nullptr);
    ~KLThumbnailLoader() override;

    // Starts decoding the first picture of the bundle's "Thumbnail" folder
    // unless the key is cached or on its way; an empty path, or a bundle
    // without a readable thumbnail, gives the not-available picture.
    void requestThumbnail(const QString &documentKey, const QString &bundlePath);
    void cancel(const QString &documentKey);
    // Cancels every request whose key is not among the keys.
    void retainOnly(const QSet<QString> &documentKeys);
    qsizetype pendingCount() const { return mPending.size(); }
    // Waits for the running decodes (tests, shutdown).
    void waitForDone() { mPool.waitForDone(); }

Q_SIGNALS:
    void thumbnailReady(const QString &documentKey);

private:
    struct Request;
    void finish(const QString &documentKey, const std::shared_ptr<Request> &request, const QImage &image);

    QThreadPool mPool;
    QHash<QString, std::shared_ptr<Request>> mPending;
};
