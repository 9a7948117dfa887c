#include "app/ui/QFAnimationImageView.h"

#include "shared/ui/KLInterfaceImages.h"

namespace {
// A thirtieth of a second.
constexpr std::chrono::milliseconds kFrameInterval { 33 };
} // namespace

QFAnimationImageView::QFAnimationImageView(platform::Clock &clock, QWidget *parent)
    : ImageView(parent), mTimer(clock)
{
}

void QFAnimationImageView::startAnimating()
{
    mImageIndex = 0;
    setImageAtIndex(0);
    mTimer.start(kFrameInterval, [this] { changeImage(); });
}

void QFAnimationImageView::stopAnimating()
{
    mTimer.stop();
}

void QFAnimationImageView::changeImage()
{
    ++mImageIndex;
    if (mImageIndex >= mImageNames.size())
        mImageIndex = 0;
    setImageAtIndex(mImageIndex);
}

void QFAnimationImageView::setImageAtIndex(qint64 index)
{
    if (index >= 0 && index < mImageNames.size())
        setImage(KLInterfaceImages::imageNamed(mImageNames.at(index)));
}
