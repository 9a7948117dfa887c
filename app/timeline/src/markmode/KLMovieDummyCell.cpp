/*
 * Paints a time range in one of two looks chosen by the mode: a half-transparent filled band with
 * short knobs for mode 0, or an outline with knobs of full height for the others. The duration
 * text is computed on each draw, so it follows the range while it is being dragged.
 */
#include "app/timeline/markmode/KLMovieDummyCell.h"

#include "shared/movie/KLMovieTimelineObject.h"
#include "shared/utilities/NSStringServices.h"
#include "shared/values/KLValue.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kTrimOutlineWidth = 4;
constexpr double kKnobHeight = 18;

} // namespace

KLMovieDummyCell::KLMovieDummyCell(std::shared_ptr<KLMovieTimelineObject> range, unsigned mode)
    : KLMovieTimelineCell(std::move(range)), mMode(mode)
{
    mContentLayer.setShowBorder(mode == 0);
}

// Needs a represented object, which is dereferenced without a test.
QString KLMovieDummyCell::contentInfoString() const
{
    const KLMovieTimelineObject &range = *representedObject();
    return NSStringServices::timeTextFormatFromInterval(range.realEndTime() - range.realStartTime());
}

void KLMovieDummyCell::draw(QPainter &painter, const QRectF &)
{
    const QColor colour = KLValue::timelineSelectionStateColor();
    const QRectF band = frame();
    painter.save();
    QPainterPath outline;
    outline.addRoundedRect(band, kCornerRadius, kCornerRadius);
    if (mMode == 0) {
        QColor fill = colour;
        fill.setAlphaF(0.5);
        painter.fillPath(outline, fill);
    } else {
        painter.strokePath(outline, QPen(colour, kTrimOutlineWidth));
    }
    mContentLayer.setIdentifierString(contentInfoString());
    mContentLayer.draw(painter, band);
    // Knobs appear only on a selected cell, and are painted last so that they cover the band's
    // edges.
    if (selectionState()) {
        drawKnob(painter, band.left());
        drawKnob(painter, band.right());
    }
    painter.restore();
}

// Centres the knob on the given side, so half its width lies outside the band. In mode 0 a band 40
// high gets a knob 18 high with 11 free above and below, and a band 12 high gets one of 12. Pen
// and brush stay changed until draw restores the painter.
void KLMovieDummyCell::drawKnob(QPainter &painter, double x) const
{
    const QRectF band = frame();
    const double height = mMode == 0 ? std::min(kKnobHeight, band.height()) : band.height();
    const QRectF knob(x - kKnobWidth / 2, band.center().y() - height / 2, kKnobWidth, height);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(mMode == 0 ? QColor(250, 250, 250) : KLValue::timelineSelectionStateColor());
    painter.drawRoundedRect(knob, 2, 2);
}
