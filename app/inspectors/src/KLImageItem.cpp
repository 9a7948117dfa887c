/*
 * A cell that shows one asset's picture and name. displayImage picks the missing-file image, a
 * finished thumbnail, or a placeholder while a thread pool job makes the thumbnail. The job
 * touches no widget: it works on copied paths and a shared cancel flag, then posts the result to
 * the application's thread, where the flag and a QPointer to the item are checked before anything
 * is shown.
 */
#include "app/inspectors/KLImageItem.h"

#include "shared/ui/KLBorderedContainerView.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/ImageIO.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QThreadPool>

namespace {

const QString kMissingImage = QStringLiteral("MediaFileMissing");
const QString kPlaceholderImage = QStringLiteral("Browser_PlaceHolder");

// The asset's picture fitted into the thumbnail size and written as PNG at
// the path; true when written.
bool makeThumbnail(const QString &assetPath, const QString &thumbnailPath)
{
    const QSize box = KLImageItem::kThumbnailSize;
    const platform::Result<QImage> picture = platform::ImageIO::readThumbnail(assetPath, std::max(box.width(), box.height()));
    if (!picture)
        return false;
    // The target size is worked out first and then filled exactly: a 400 by 200 picture in a 100
    // by 100 box becomes 100 by 50.
    const QImage thumbnail = picture->scaled(picture->size().scaled(box, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
    // QSaveFile replaces the target only on commit, so displayImage, which takes an existing file
    // for a finished thumbnail, does not meet a half-written one.
    QSaveFile file(thumbnailPath);
    return file.open(QIODevice::WriteOnly) && thumbnail.save(&file, "PNG") && file.commit();
}

} // namespace

KLImageItem::KLImageItem(QWidget *parent)
    : QWidget(parent), mColoredView(new KLBorderedContainerView(QRectF(0, 0, 66, 58), this)), mImageView(new QLabel(mColoredView)), mTitleField(new QLabel(this))
{
    setFixedSize(66, 74);
    mColoredView->setGeometry(0, 0, 66, 58);
    // Leaves 3 pixels on each side of the 66 by 58 frame, where the selection border is drawn.
    mImageView->setGeometry(3, 3, 60, 52);
    mImageView->setAlignment(Qt::AlignCenter);
    mTitleField->setGeometry(0, 58, 66, 16);
    mTitleField->setAlignment(Qt::AlignCenter);
    setSelected(false);
}

KLImageItem::~KLImageItem()
{
    cancelGeneration();
}

void KLImageItem::setSelected(bool selected)
{
    mSelected = selected;
    mColoredView->setSetAllCornerRadius(selected);
    mColoredView->setBorderWidth(selected ? 1.0 : 0.0);
    mColoredView->setBorderColor(selected ? KLValue::timelineSelectionStateColor() : QColor(Qt::transparent));
    mColoredView->setShowBorder(selected);
    mColoredView->update();
}

void KLImageItem::showImage(const QImage &image, const QString &name)
{
    mShownImageName = name;
    mImageView->setPixmap(QPixmap::fromImage(
        image.scaled(mImageView->size() * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void KLImageItem::displayImage(const QString &thumbnailPath)
{
    if (!QFileInfo::exists(mAssetPath)) {
        showImage(KLInterfaceImages::imageNamed(kMissingImage).bitmap(2.0), kMissingImage);
        return;
    }
    if (QFileInfo::exists(thumbnailPath)) {
        showImage(platform::ImageIO::read(thumbnailPath).valueOr(QImage()), thumbnailPath);
        return;
    }
    showImage(KLInterfaceImages::imageNamed(kPlaceholderImage).bitmap(2.0), kPlaceholderImage);
    // One job at a time for an item. A job that makes no thumbnail leaves mGeneration set, so the
    // placeholder stays until cancelGeneration allows another start.
    if (mGeneration)
        return;
    mGeneration = std::make_shared<std::atomic<bool>>(false);
    // The job holds its own reference to the flag, which therefore outlives both the item and the
    // reset in cancelGeneration.
    const std::shared_ptr<std::atomic<bool>> cancelled = mGeneration;
    const QPointer<KLImageItem> item(this);
    const QString assetPath = mAssetPath;
    QThreadPool::globalInstance()->start([item, cancelled, assetPath, thumbnailPath] {
        // The flag is read once before the work. A thumbnail already begun is finished and stays
        // on disk, ready for the next displayImage.
        if (*cancelled || !makeThumbnail(assetPath, thumbnailPath))
            return;
        const QImage thumbnail = platform::ImageIO::read(thumbnailPath).valueOr(QImage());
        // Using qApp as context queues the call to the GUI thread. The item is tested only there,
        // because that is where widgets are deleted.
        QMetaObject::invokeMethod(qApp, [item, cancelled, thumbnail, thumbnailPath] {
            if (*cancelled || !item)
                return;
            item->mGeneration.reset();
            item->showImage(thumbnail, thumbnailPath);
        });
    });
}

void KLImageItem::cancelGeneration()
{
    // The flag is raised before the reference is dropped, since the running job sees only the
    // flag. A later displayImage makes a fresh one.
    if (mGeneration)
        *mGeneration = true;
    mGeneration.reset();
}
