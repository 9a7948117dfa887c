/*
 * Supplies the title, UID and picture of one asset, held weakly, so the answers allow for its
 * having gone. Pictures of images and videos are made in the background: imageRepresentation()
 * starts requestPicture() and returns a null image until the result reaches the main thread, which
 * then repaints mViewLayer. Missing files and audio are answered at once, with a stock picture and
 * the file's icon.
 */
#include "app/videoeditor/KLAssetCell.h"

#include "shared/movie/KLAsset.h"
#include "shared/ui/KLInterfaceImages.h"

#include "platform/av/MediaEngine.h"
#include "platform/graphics/ImageIO.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

// The first frame of the movie fitted into the square, or the picture of
// the image file; null when neither can be read.
QImage pictureOfFile(const QString &path, quint64 type, int pixels)
{
    if (type == KLAsset::kImageAsset) {
        const platform::Result<QImage> picture = platform::ImageIO::readThumbnail(path, pixels);
        return picture ? *picture : QImage();
    }
    auto movie = platform::MediaEngine::shared().openMovie(path);
    if (!movie)
        return {};
    // The time asked for is 1/600 s. copy() gives the result its own pixels, independent of the
    // frame, which is gone on return.
    const auto frame = (*movie)->frameAt(platform::MediaTime(1, 600), QSize(pixels, pixels));
    return frame ? frame->image().copy() : QImage();
}

} // namespace

KLAssetCell::KLAssetCell(const std::shared_ptr<KLAsset> &asset) : mAsset(asset)
{
}

bool KLAssetCell::fileExists() const
{
    const std::shared_ptr<KLAsset> asset = mAsset.lock();
    return asset && QFileInfo(asset->path()).isFile();
}

QString KLAssetCell::imageTitle() const
{
    const std::shared_ptr<KLAsset> asset = mAsset.lock();
    // Only the last suffix is cut: "trip.day1.mov" gives "trip.day1".
    return asset ? QFileInfo(asset->path()).completeBaseName() : QString();
}

QString KLAssetCell::imageUID() const
{
    const std::shared_ptr<KLAsset> asset = mAsset.lock();
    if (!asset)
        return {};
    if (asset->type() != KLAsset::kVideoAsset || fileExists())
        return asset->identifier();
    // A video's UID changes when its file goes, so a picture kept under the plain identifier no
    // longer matches.
    return asset->identifier() + u'_' + kMissingImageName;
}

QImage KLAssetCell::imageRepresentation(qreal devicePixelRatio)
{
    const std::shared_ptr<KLAsset> asset = mAsset.lock();
    const int pixels = std::min(kLargestStill, int(std::ceil(kPictureSide * devicePixelRatio)));
    if (!asset || !fileExists())
        return KLInterfaceImages::imageNamed(kMissingImageName).bitmap(devicePixelRatio);
    if (asset->type() == KLAsset::kAudioAsset)
        return QFileIconProvider().icon(QFileInfo(asset->path())).pixmap(QSize(pixels, pixels)).toImage();
    // mRequested stops repeated draws from queueing the work again while the picture is null. The
    // first request fixes the pixel size; a later call with a larger ratio gets the same picture.
    if (mThumbnail.isNull() && !mRequested)
        requestPicture(pixels);
    return mThumbnail;
}

// Made once, on a worker thread; kept and shown on the main thread.
void KLAssetCell::requestPicture(int pixels)
{
    mRequested = true;
    const std::shared_ptr<KLAsset> asset = mAsset.lock();
    QObject *receiver = QCoreApplication::instance();
    // The worker gets copies of path and type and a weak reference, so it neither reads the asset
    // nor keeps the cell alive. The cell must be owned by a shared_ptr, or the weak reference is
    // empty and the picture is dropped.
    QThreadPool::globalInstance()->start([weak = weak_from_this(), path = asset->path(), type = asset->type(), pixels, receiver] {
        const QImage picture = pictureOfFile(path, type, pixels);
        QMetaObject::invokeMethod(receiver, [weak, picture] {
            const std::shared_ptr<KLAssetCell> self = weak.lock();
            if (!self)
                return;
            // A picture that cannot be made is shown as missing.
            self->mThumbnail = picture.isNull() ? KLInterfaceImages::imageNamed(kMissingImageName).bitmap(2) : picture;
            if (self->mViewLayer)
                self->mViewLayer->viewport()->update();
        });
    });
}
