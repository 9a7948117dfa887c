#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// The thumbnails of one clip's media: frames taken at media times, made at
// the thumbnail's pixel size off the main thread and kept in a cache keyed
// by tenths of a second of media time, so that a scroll or a zoom asks
// again only for what it has not seen. Requests are split among a few
// readers of the file of their own that work side by side; each batch's
// images reach the cache on the main thread, and `updated` runs then. A
// media file that cannot be read leaves its times without images. Going
// away cancels what has not started and waits for what has. Main thread.
class KLVideoThumbnailGenerator : public QObject
{
public:
    // Readers that take frames at the same time.
    static constexpr int kReaders = 3;

    KLVideoThumbnailGenerator(const QString &mediaPath, const QSize &pixelSize);
    ~KLVideoThumbnailGenerator() override;

    const QString &mediaPath() const { return mMediaPath; }
    QSize pixelSize() const { return mPixelSize; }
    // The cached image of the media time's tenth of a second; null when none.
    QImage thumbnailAt(double mediaTime) const;
    // Asks for the times neither cached nor on their way.
    void requestTimes(const QList<double> &mediaTimes);
    bool isBusy() const { return !mPending.isEmpty(); }
    void setUpdateHandler(std::function<void()> handler) { mUpdated = std::move(handler); }

    static qint64 slot(double mediaTime);

private:
    void deliver(const QHash<qint64, QImage> &images, const QList<qint64> &asked);

    QString mMediaPath;
    QSize mPixelSize;
    QHash<qint64, QImage> mCache;
    QSet<qint64> mPending;
    std::shared_ptr<std::atomic<bool>> mCancelled = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> mUpdated;
    QThreadPool mPool;
};
