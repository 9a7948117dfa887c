/*
 * Reads one image file as a queued request and reports it under kImageKey, or reports the read
 * error. The path is guarded by a lock, since it may be set and read on different threads.
 */
#include "shared/movierender/KLImageGenerationRequest.h"

#include "platform/graphics/ImageIO.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcImageOnVideo, "pixmosa.shared.movierender.images")

} // namespace

QString KLImageGenerationRequest::imagePath() const
{
    const std::lock_guard lock(mPathLock);
    return mImagePath;
}

void KLImageGenerationRequest::setImagePath(const QString &path)
{
    const std::lock_guard lock(mPathLock);
    mImagePath = path;
}

void KLImageGenerationRequest::performRequest()
{
    QFBaseRequest::performRequest();
    const platform::Result<QImage> image = platform::ImageIO::read(imagePath());
    if (!image) {
        qCWarning(lcImageOnVideo) << "PixmosaImageOnVideo: Image" << imagePath() << image.error().localizedDescription();
        requestFailedWithError(image.error());
        return;
    }
    requestCompletedWithInfo({ { kImageKey, *image } });
}

void KLImageGenerationRequest::cancelRequest()
{
    // The base class is told of the cancelling first, then the cancelled report is raised.
    QFBaseRequest::cancelRequest();
    requestCancelled();
}
