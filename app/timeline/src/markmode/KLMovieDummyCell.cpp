#include "app/timeline/markmode/KLMovieDummyCell.h"

#include "shared/movie/KLMovieTimelineObject.h"
#include "shared/utilities/NSStringServices.h"
#include "shared/values/KLValue.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kOutlineWidth = 1.5;
constexpr double kTrimOutlineWidth = 4;
constexpr double kKnobHeight = 18;

} // namespace

KLMovieDummyCell::KLMovieDummyCell(std::shared_ptr<KLMovieTimelineObject> range, unsigned mode)
    : KLMovieTimelineCell(std::move(range)), mMode(mode)
{
}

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
    outline.addRoundedRect(band.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    if (mMode == 0) {
        QColor fill = colour;
        fill.setAlphaF(0.5);
        painter.fillPath(outline, fill);
        QPen dashed(colour.darker(130), kOutlineWidth, Qt::DashLine);
        painter.strokePath(outline, dashed);
    } else {
        painter.strokePath(outline, QPen(colour, kTrimOutlineWidth));
    }
    const QString text = contentInfoString();
    const QFontMetricsF metrics(painter.font());
    if (metrics.horizontalAdvance(text) + 4 * kKnobWidth < band.width()) {
        painter.setPen(Qt::white);
        painter.drawText(band, Qt::AlignCenter, text);
    }
    if (selectionState()) {
        drawKnob(painter, band.left());
        drawKnob(painter, band.right());
    }
    painter.restore();
}

void KLMovieDummyCell::drawKnob(QPainter &painter, double x) const
{
    const QRectF band = frame();
    const double height = mMode == 0 ? std::min(kKnobHeight, band.height()) : band.height();
    const QRectF knob(x - kKnobWidth / 2, band.center().y() - height / 2, kKnobWidth, height);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(mMode == 0 ? QColor(250, 250, 250) : KLValue::timelineSelectionStateColor());
    painter.drawRoundedRect(knob, 2, 2);
}
