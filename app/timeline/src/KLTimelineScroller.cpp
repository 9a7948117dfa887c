/*
 * Mirrors another scroll bar in both directions: range and value follow it, while dragging here
 * moves it and marks its slider as held. The two value connections don't loop, since setting an
 * unchanged value emits nothing.
 */
#include "app/timeline/KLTimelineScroller.h"

KLTimelineScroller::KLTimelineScroller(QScrollBar *mirrored, QWidget *parent)
    : QScrollBar(mirrored->orientation(), parent), mMirrored(mirrored)
{
    hide();
    connect(mirrored, &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        setRange(minimum, maximum);
        if (maximum <= minimum)
            hide();
    });
    connect(mirrored, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
    connect(this, &QScrollBar::valueChanged, mirrored, &QScrollBar::setValue);
    connect(this, &QScrollBar::sliderPressed, mirrored, [this] { mMirrored->setSliderDown(true); });
    connect(this, &QScrollBar::sliderReleased, mirrored, [this] { mMirrored->setSliderDown(false); });
    // Signals report changes alone, so the current state is copied once.
    setRange(mirrored->minimum(), mirrored->maximum());
    setPageStep(mirrored->pageStep());
    setValue(mirrored->value());
}

void KLTimelineScroller::updateVisibility(bool pointerInside)
{
    // The page step has no change signal, so it is fetched here.
    if (mMirrored)
        setPageStep(mMirrored->pageStep());
    setVisible(pointerInside && maximum() > minimum());
    if (isVisible())
        raise();
}

void KLTimelineScroller::placeIn(const QRect &area)
{
    // QRect::bottom() is y + height - 1, hence the + 1.
    if (orientation() == Qt::Horizontal)
        setGeometry(area.x(), area.bottom() - kThickness + 1, area.width() - kThickness, kThickness);
    else
        setGeometry(area.right() - kThickness + 1, area.y(), kThickness, area.height() - kThickness);
}
