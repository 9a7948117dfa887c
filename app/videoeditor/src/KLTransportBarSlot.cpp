/*
 * Hosts the bar as a child and slides it vertically. An animation on the shownFraction property
 * runs between 0 and 1; setShownFraction stores the value and placeBar turns it into a position. A
 * resize places the bar again at the current fraction.
 */
#include "app/videoeditor/KLTransportBarSlot.h"

#include <QPropertyAnimation>

KLTransportBarSlot::KLTransportBarSlot(QWidget *bar, QWidget *parent) : QWidget(parent), mBar(bar)
{
    setObjectName(QStringLiteral("transportBarSlot"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bar->setParent(this);
    mSlide = new QPropertyAnimation(this, "shownFraction", this);
    mSlide->setDuration(int(kSlideDuration.count()));
    placeBar();
}

QSize KLTransportBarSlot::sizeHint() const
{
    return mBar ? mBar->sizeHint() : QSize();
}

QSize KLTransportBarSlot::minimumSizeHint() const
{
    return mBar ? QSize(0, mBar->sizeHint().height()) : QSize();
}

bool KLTransportBarSlot::isSliding() const
{
    return mSlide->state() == QAbstractAnimation::Running;
}

// Coming, the bar starts just below the bottom edge; going, from where it is.
void KLTransportBarSlot::showControls(bool shown)
{
    mSlide->stop();
    mShown = shown;
    mSlide->setStartValue(shown ? 0.0 : mShownFraction);
    mSlide->setEndValue(shown ? 1.0 : 0.0);
    mSlide->start();
}

void KLTransportBarSlot::setShownFraction(qreal fraction)
{
    mShownFraction = fraction;
    placeBar();
}

void KLTransportBarSlot::placeBar()
{
    // The bar keeps the slot's full size and only its top moves. In a slot 40 high, fraction 0
    // gives y 40, just out of view, 0.25 gives y 30 and 1 gives y 0.
    if (mBar)
        mBar->setGeometry(0, qRound((1.0 - mShownFraction) * height()), width(), height());
}

void KLTransportBarSlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBar();
}
