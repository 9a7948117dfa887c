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
constexpr double kLabelPadding = 6;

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
    drawLength(painter);
    if (selectionState()) {
        drawKnob(painter, band.left());
        drawKnob(painter, band.right());
    }
    painter.restore();
}

// The length on a dark label of its own, readable over any thumbnail.
void KLMovieDummyCell::drawLength(QPainter &painter) const
{
    const QRectF band = frame();
    const QString text = contentInfoString();
    const QFontMetricsF metrics(painter.font());
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * kLabelPadding, std::min(metrics.height() + 2, band.height() - 2));
    if (size.width() + 4 * kKnobWidth >= band.width() || size.height() <= 0)
        return;
    const QRectF label(band.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 160));
    painter.drawRoundedRect(label, size.height() / 2, size.height() / 2);
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, text);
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
