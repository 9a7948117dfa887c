#include "app/ui/QFAnimationImageView.h"

namespace {
// A thirtieth of a second.
constexpr std::chrono::milliseconds kFrameInterval { 33 };
} // namespace

QFAnimationImageView::QFAnimationImageView(platform::Clock &clock, QWidget *parent)
    : KLImageView(parent), mClock(clock)
{
}

void QFAnimationImageView::startAnimating()
{
    stopAnimating();
    mImageIndex = 0;
    setImageAtIndex(0);
    mTimer = new QObject(this);
    QObject *timer = mTimer;
    mClock.repeat(kFrameInterval, timer, [this, timer] {
        if (mTimer != timer)
            return false;
        changeImage();
        return true;
    });
}

void QFAnimationImageView::stopAnimating()
{
    if (mTimer)
        mTimer->deleteLater();
    mTimer = nullptr;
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
        setImage(KLInterfaceImage::named(mImageNames.at(index)));
}
