/*
 * Holds a picture that may live in memory, in a file or in both, along with a blurred version of
 * it. image() reads the file when the pixels are first needed, and releasePixelsToFile() drops
 * them again, so callers should go through image() rather than mImage.
 */
#include "shared/annotations/KLPictureFile.h"

#include "platform/graphics/BlurFilters.h"
#include "platform/graphics/ImageIO.h"

#include <QFileInfo>

KLPictureFile::~KLPictureFile() = default;

QImage KLPictureFile::image() const
{
    // A failed read leaves mImage null, so the next call tries again.
    if (mImage.isNull()) {
        const QString path = imagePath();
        if (!path.isEmpty() && QFileInfo::exists(path))
            mImage = platform::ImageIO::read(path).valueOr(QImage());
    }
    return mImage;
}

void KLPictureFile::setImage(const QImage &image)
{
    // Equal cache keys mean the same pixel data; then the generation and the blurred image stay
    // valid.
    if (image.cacheKey() == mImage.cacheKey())
        return;
    mImage = image;
    ++mPictureGeneration;
    mOrgQualityBlurredImage = QImage();
}

void KLPictureFile::releasePixelsToFile()
{
    // Without a file to read back from, dropping the pixels would lose the picture. The generation
    // stays, as the picture itself does not change.
    const QString path = imagePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    mImage = QImage();
    mOrgQualityBlurredImage = QImage();
}

QString KLPictureFile::imagePath() const
{
    if (mImagePath.isEmpty() || mImageName.isEmpty())
        return {};
    return mImagePath + u'/' + mImageName;
}

bool KLPictureFile::isValidImageName(const QString &name)
{
    // The name is joined to a directory, so it must be a single path component.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

bool KLPictureFile::setImageName(const QString &name)
{
    if (!isValidImageName(name))
        return false;
    mImageName = name;
    return true;
}

QSizeF KLPictureFile::imageSize() const
{
    return image().size();
}

qreal KLPictureFile::scaleFactor() const
{
    // A picture at twice the default resolution gives 2.0.
    const QImage picture = image();
    return picture.isNull() ? 1.0 : platform::ImageIO::resolution(picture).height() / platform::ImageIO::kDefaultPixelsPerInch;
}

void KLPictureFile::generateBlurredImage(qreal radius)
{
    const QImage blurred = blurredImage(radius);
    if (!blurred.isNull())
        mOrgQualityBlurredImage = blurred;
}

QImage KLPictureFile::blurredImage(qreal radius) const
{
    const QImage picture = orgQualityImage();
    if (picture.isNull())
        return {};
    return platform::filters::boxBlur(picture, radius, { platform::filters::BlurEdge::Transparent, platform::filters::BlurExtent::Original });
}

void KLPictureFile::copyPictureInto(KLPictureFile &copy) const
{
    // Passes on mImage as it is, without reading the file first.
    copy.setImage(mImage);
    copy.mImagePath = mImagePath;
}
