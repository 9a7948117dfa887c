/*
 * Shows a list of named images in a loop, moving on one image at each timer tick. Starting goes
 * back to the first image, while stopping leaves the current one in view.
 */
#include "app/ui/QFAnimationImageView.h"

#include "shared/ui/KLInterfaceImages.h"

namespace {
// A thirtieth of a second.
constexpr std::chrono::milliseconds kImageFrameInterval { 33 };
constexpr int kLoadingFrameCount = 18;
} // namespace

QFAnimationImageView::QFAnimationImageView(platform::Clock &clock, QWidget *parent)
    : ImageView(parent), mTimer(clock)
{
}

QStringList QFAnimationImageView::numberedImageNames(const QString &prefix, int count, int digits)
{
    QStringList names;
    // Frames count from 1 and are padded with zeros: the prefix "Loading" with 18 frames and 4
    // digits gives "Loading0001" to "Loading0018".
    for (int frame = 1; frame <= count; ++frame)
        names.append(prefix + QStringLiteral("%1").arg(frame, digits, 10, QLatin1Char('0')));
    return names;
}

QStringList QFAnimationImageView::loadingImageNames()
{
    return numberedImageNames(QStringLiteral("Loading"), kLoadingFrameCount, 4);
}

void QFAnimationImageView::startAnimating()
{
    mImageIndex = 0;
    setImageAtIndex(0);
    mTimer.start(kImageFrameInterval, [this] { changeImage(); });
}

void QFAnimationImageView::stopAnimating()
{
    mTimer.stop();
}

void QFAnimationImageView::changeImage()
{
    ++mImageIndex;
    // With 18 names, index 17 is followed by 0. An empty list stays at 0.
    if (mImageIndex >= mImageNames.size())
        mImageIndex = 0;
    setImageAtIndex(mImageIndex);
}

void QFAnimationImageView::setImageAtIndex(qint64 index)
{
    // Keeps an empty list from being read at index 0; the view then keeps its present image.
    if (index >= 0 && index < mImageNames.size())
        setImage(KLInterfaceImages::imageNamed(mImageNames.at(index)));
}
