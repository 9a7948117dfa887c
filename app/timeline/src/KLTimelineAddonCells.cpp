/*
 * Paints the bars and markers for cuts, background music, transitions and zoom animations. The
 * labelled bars share one path: shownDuration gives the length, durationText formats it,
 * isDurationShown decides whether it fits and drawLabel paints it at the right end. A transition
 * replaces the length, and the zoom bar adds a gradient and an icon. Measuring and painting use
 * the same font, so the fit that was checked holds for the text drawn.
 */
#include "app/timeline/KLTimelineAddonCells.h"

#include "app/timeline/KLAnnotationCellAppearance.h"

#include "shared/movie/KLMovieTimelineObject.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLStringDrawing.h"
#include "shared/utilities/NSStringServices.h"
#include "shared/values/KLValue.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont barFont()
{
    return KLStringDrawing::systemFontOfSize(11);
}

QPainterPath roundedBar(const QRectF &bar)
{
    QPainterPath path;
    path.addRoundedRect(bar, KLMovieTimelineCell::kCornerRadius, KLMovieTimelineCell::kCornerRadius);
    return path;
}

} // namespace

void KLMovieCutCell::draw(QPainter &painter, const QRectF &)
{
    const QRectF marker = frame();
    const double x = marker.center().x();
    // The line is 1 wide and starts halfway down the head, so that the knob painted after it
    // overlaps its upper end.
    painter.fillRect(QRectF(x - 0.5, marker.top() + kHeadOffset / 2, 1, marker.height() - kHeadOffset / 2), QColor(255, 214, 10));
    const platform::Image knob = KLInterfaceImages::imageNamed(QStringLiteral("Cut_Knob"));
    painter.drawImage(QRectF(marker.left(), marker.top(), kMinWidth, kHeadOffset), knob.bitmap(painter.device()->devicePixelRatioF()));
}

QColor KLBackGroundMusicCell::color()
{
    return QColor::fromRgb(137, 132, 237);
}

void KLBackGroundMusicCell::draw(QPainter &painter, const QRectF &)
{
    painter.fillPath(roundedBar(frame()), color());
}

// Measured between the real times, so it is the length on the timeline; a transition shows its own
// duration instead.
double KLLabelledBarCell::shownDuration() const
{
    return representedObject()->realEndTime() - representedObject()->realStartTime();
}

double KLMovieTransitionCell::shownDuration() const
{
    return representedObject()->duration();
}

QString KLLabelledBarCell::durationText() const
{
    return NSStringServices::timeTextFormatFromInterval(shownDuration());
}

bool KLLabelledBarCell::isDurationShown() const
{
    // The extra 1 is also added in drawLabel and in the zoom bar's draw; the three have to change
    // together, or the check no longer matches the box that is painted.
    const double width = QFontMetricsF(barFont()).horizontalAdvance(durationText()) + 1;
    return KLAnnotationCellAppearance::showsDuration(frame().width(), width, 1);
}

void KLLabelledBarCell::drawLabel(QPainter &painter) const
{
    if (!isDurationShown())
        return;
    const QString text = durationText();
    const double width = QFontMetricsF(barFont()).horizontalAdvance(text) + 1;
    painter.setFont(barFont());
    painter.setPen(Qt::white);
    // The box is as wide as the text and ends kInset before the bar's right edge, so left
    // alignment still puts the text at the right end.
    painter.drawText(QRectF(frame().right() - width - KLAnnotationCellAppearance::kInset, frame().y(), width, frame().height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
}

void KLMovieTransitionCell::draw(QPainter &painter, const QRectF &)
{
    QColor colour = KLValue::brandingColor();
    colour.setAlphaF(0.5F);
    painter.fillPath(roundedBar(frame()), colour);
    drawLabel(painter);
}

QColor KLMovieZoomAnimationCell::firstColor()
{
    return QColor::fromRgbF(0.390625F, 0.78125F, 0, float(kAlpha));
}

QColor KLMovieZoomAnimationCell::secondColor()
{
    return QColor::fromRgbF(0, 0.390625F, 0.78125F, float(kAlpha));
}

void KLMovieZoomAnimationCell::draw(QPainter &painter, const QRectF &)
{
    // Runs down the frame in the painter's coordinates, so the colours span the bar's full height
    // wherever it lies.
    QLinearGradient gradient(frame().topLeft(), frame().bottomLeft());
    gradient.setColorAt(0, firstColor());
    gradient.setColorAt(1, secondColor());
    painter.fillPath(roundedBar(frame()), gradient);
    const platform::Image icon = KLInterfaceImages::imageNamed(QStringLiteral("Annotations_Timeline_ZoomAnimation"));
    const QSizeF size = icon.size();
    const double labelWidth = QFontMetricsF(barFont()).horizontalAdvance(durationText()) + 1;
    // The label's width goes into the icon's check, while drawLabel makes its own decision, so the
    // icon and the label can appear independently.
    if (KLAnnotationCellAppearance::showsIcon(frame().width(), size.width(), labelWidth))
        painter.drawImage(QRectF(frame().x() + KLAnnotationCellAppearance::kInset, frame().center().y() - size.height() / 2, size.width(),
                                 size.height()),
                          icon.bitmap(painter.device()->devicePixelRatioF()));
    drawLabel(painter);
}
