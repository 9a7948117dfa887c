/*
 * Writes PNG thumbnails of an asset's picture, one at a time on a queue of its own when asked from
 * the main thread, otherwise directly on the calling thread. The completion runs on whichever
 * thread did the work and learns whether a thumbnail is in place.
 */
#include "shared/movierender/KLImageGenerator.h"

#include "shared/movie/KLAsset.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/graphics/ImageIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>

namespace {

Q_LOGGING_CATEGORY(lcThumbnails, "pixmosa.shared.movierender.thumbnails")

// The picture at the thumbnail's size; a larger one read at a reduced size
// where its format allows, then brought to the exact size.
platform::Result<QImage> thumbnailPicture(const QString &imagePath)
{
    const platform::Result<QSize> size = platform::ImageIO::readPixelSize(imagePath);
    if (!size)
        return size.error();
    // Rounding could bring the short side of a very long, thin picture to 0, hence the minimum of
    // 1.
    const QSize target = scaleSize(QSizeF(*size), QSizeF(KLImageGenerator::kThumbnailSize)).toSize().expandedTo(QSize(1, 1));
    const bool smaller = target.width() < size->width();
    platform::Result<QImage> picture = smaller ? platform::ImageIO::readThumbnail(imagePath, std::max(target.width(), target.height()))
                                               : platform::ImageIO::read(imagePath);
    if (!picture || picture->size() == target)
        return picture;
    // A reduced read may miss the target by a pixel or so; ignoring the proportions here gives
    // exactly the target size.
    return picture->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

KLImageGenerator::KLImageGenerator()
{
    mQueue.setMaxThreadCount(1);
    mQueue.setObjectName(QStringLiteral("Thumbnail Drawing Queue"));
}

KLImageGenerator::~KLImageGenerator()
{
    // Jobs still waiting run to their end but see the flag, skip the drawing and complete with
    // false.
    cleanUP();
    mQueue.waitForDone();
}

void KLImageGenerator::cleanUP()
{
    mAsset.reset();
    mCancelled->store(true);
}

void KLImageGenerator::generateImage(const QString &thumbnailPath, CompletionHandler completion)
{
    const std::shared_ptr<KLAsset> image = mAsset.lock();
    // The path is copied out now, so the job does not need the asset. If the asset is gone, the
    // path is empty and the result false.
    const QString imagePath = image ? image->path() : QString();
    const std::shared_ptr<std::atomic<bool>> cancelled = mCancelled;
    auto job = [imagePath, thumbnailPath, cancelled, completion = std::move(completion)] {
        const bool written = !cancelled->load() && !imagePath.isEmpty() && writeThumbnail(imagePath, thumbnailPath);
        if (completion)
            completion(written);
    };
    if (QThread::currentThread() == qApp->thread())
        mQueue.start(std::move(job));
    else
        job();
}

bool KLImageGenerator::writeThumbnail(const QString &imagePath, const QString &thumbnailPath)
{
    QDir().mkpath(QFileInfo(thumbnailPath).absolutePath());
    // A thumbnail of 10:05 serves a picture of 10:00, and equal times count as current; a picture
    // saved at 10:07 gets a new one.
    const QFileInfo thumbnail(thumbnailPath);
    // One made from an earlier picture of that name is made again.
    if (thumbnail.exists() && thumbnail.lastModified() >= QFileInfo(imagePath).lastModified())
        return true;
    const platform::Result<QImage> picture = thumbnailPicture(imagePath);
    if (!picture)
        return false;
    if (const platform::Error error = platform::ImageIO::write(*picture, thumbnailPath, platform::ImageFileFormat::PNG)) {
        qCWarning(lcThumbnails) << "Thumbnail creation Failed" << error.localizedDescription();
        return false;
    }
    return true;
}
