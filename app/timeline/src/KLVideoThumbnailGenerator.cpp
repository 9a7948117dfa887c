/*
 * Takes still frames of a movie on a thread pool and caches them by slot, a tenth of a second of
 * media time. requestTimes() drops slots already cached or pending and splits the rest among the
 * readers; takeFrames() runs on the pool, and its images are queued to the application's thread,
 * where deliver() stores them. mCache and mPending have no lock, so the public calls belong on
 * that same thread.
 */
#include "app/timeline/KLVideoThumbnailGenerator.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MediaTime.h"
#include "platform/av/MovieReader.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// One reader's share of a request: its frames, taken in time order.
QHash<qint64, QImage> takeFrames(const QString &path, const QList<qint64> &slots, const QSize &size,
                                 const std::atomic<bool> &cancelled)
{
    QHash<qint64, QImage> images;
    auto movie = platform::MediaEngine::shared().openMovie(path);
    if (!movie)
        return images;
    for (qint64 slot : slots) {
        if (cancelled.load())
            break;
        auto frame = (*movie)->frameAt(platform::MediaTime::fromSeconds(double(slot) / 10.0), size);
        // Expanding fills size and may exceed it on one side: a 1920 by 1080 image for 100 by 100
        // comes out about 178 by 100.
        if (frame)
            images.insert(slot, frame->image().scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    }
    return images;
}

} // namespace

KLVideoThumbnailGenerator::KLVideoThumbnailGenerator(const QString &mediaPath, const QSize &pixelSize)
    : mMediaPath(mediaPath), mPixelSize(pixelSize)
{
    mPool.setMaxThreadCount(kReaders);
    mPool.setObjectName(QStringLiteral("Clip thumbnails"));
}

KLVideoThumbnailGenerator::~KLVideoThumbnailGenerator()
{
    // The flag stops running readers at their next frame, clear() drops the shares not yet
    // started, and the wait keeps the pool's threads from outliving this object.
    mCancelled->store(true);
    mPool.clear();
    mPool.waitForDone();
}

qint64 KLVideoThumbnailGenerator::slot(double mediaTime)
{
    // Rounds to the nearest tenth, so 1.26 gives slot 13; negative times give slot 0.
    return std::llround(std::max(mediaTime, 0.0) * 10.0);
}

QImage KLVideoThumbnailGenerator::thumbnailAt(double mediaTime) const
{
    return mCache.value(slot(mediaTime));
}

void KLVideoThumbnailGenerator::requestTimes(const QList<double> &mediaTimes)
{
    QList<qint64> wanted;
    for (double time : mediaTimes) {
        const qint64 s = slot(time);
        if (!mCache.contains(s) && !mPending.contains(s) && !wanted.contains(s))
            wanted.append(s);
    }
    if (wanted.isEmpty() || mPixelSize.isEmpty())
        return;
    std::sort(wanted.begin(), wanted.end());
    for (qint64 s : wanted)
        mPending.insert(s);
    // Contiguous shares, so each reader seeks forward.
    const qsizetype share = (wanted.size() + kReaders - 1) / kReaders;
    // The share is rounded up: if kReaders were 3, ten slots would go out as 4, 4 and 2.
    for (qsizetype first = 0; first < wanted.size(); first += share) {
        const QList<qint64> part = wanted.mid(first, share);
        QPointer<KLVideoThumbnailGenerator> self(this);
        mPool.start([self, part, path = mMediaPath, size = mPixelSize, cancelled = mCancelled] {
            const QHash<qint64, QImage> images = takeFrames(path, part, size, *cancelled);
            if (cancelled->load())
                return;
            QMetaObject::invokeMethod(
                qApp, [self, images, part] {
                    // A delivery may still be queued when the generator is destroyed; self is null
                    // by then.
                    if (self)
                        self->deliver(images, part);
                },
                Qt::QueuedConnection);
        });
    }
}

void KLVideoThumbnailGenerator::deliver(const QHash<qint64, QImage> &images, const QList<qint64> &asked)
{
    // A frame that could not be taken stays empty rather than being asked for again.
    for (qint64 s : asked) {
        mPending.remove(s);
        mCache.insert(s, images.value(s));
    }
    if (mUpdated)
        mUpdated();
}
