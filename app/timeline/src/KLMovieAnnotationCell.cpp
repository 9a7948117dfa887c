/*
 * Draws an annotation's bar: a rounded vertical gradient, with an icon at the left and the
 * duration at the right where they fit. Icon and colours are settled once in the constructor,
 * while the duration text and the room for it are worked out afresh at each drawing. Icon and
 * duration are decided separately, so a bar may show either one, both or neither.
 */
#include "app/timeline/KLMovieAnnotationCell.h"

#include "shared/movie/KLMovieAnnotation.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLStringDrawing.h"
#include "shared/utilities/NSStringServices.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont labelFont()
{
    return KLStringDrawing::systemFontOfSize(KLMovieAnnotationCell::kTextSize);
}

} // namespace

KLMovieAnnotationCell::KLMovieAnnotationCell(const std::shared_ptr<KLMovieAnnotation> &annotation, qreal contentsScale)
    : KLMovieTimelineCell(annotation),
      mAppearance(KLAnnotationCellAppearance::forTool(annotation->toolId(), annotation->annotation().get())),
      mContentsScale(contentsScale)
{
    setAlpha(kAlpha);
}

QString KLMovieAnnotationCell::durationText() const
{
    const auto &object = representedObject();
    return NSStringServices::timeTextFormatFromInterval(object->realEndTime() - object->realStartTime());
}

double KLMovieAnnotationCell::durationLabelWidth() const
{
    // One point is added to the measured width, and draw adds the same to its text rectangle; the
    // two must stay equal for the fit test to match what is drawn.
    return QFontMetricsF(labelFont()).horizontalAdvance(durationText()) + 1;
}

bool KLMovieAnnotationCell::isDurationShown() const
{
    return KLAnnotationCellAppearance::showsDuration(frame().width(), durationLabelWidth(), mContentsScale);
}

bool KLMovieAnnotationCell::isIconShown() const
{
    // Without a name there is no image to measure, so this must come before the lookup.
    if (mAppearance.iconName.isEmpty())
        return false;
    const double iconWidth = KLInterfaceImages::imageNamed(mAppearance.iconName).size().width();
    return KLAnnotationCellAppearance::showsIcon(frame().width(), iconWidth, durationLabelWidth());
}

void KLMovieAnnotationCell::draw(QPainter &painter, const QRectF &)
{
    const QRectF bar = frame();
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(0, mAppearance.firstColor);
    gradient.setColorAt(1, mAppearance.secondColor);
    QPainterPath outline;
    outline.addRoundedRect(bar, kCornerRadius, kCornerRadius);
    painter.fillPath(outline, gradient);
    if (isIconShown()) {
        const platform::Image icon = KLInterfaceImages::imageNamed(mAppearance.iconName);
        const QSizeF size = icon.size();
        // The icon keeps its own size, centred in height; the scale only selects the bitmap.
        const QRectF place(bar.x() + KLAnnotationCellAppearance::kInset, bar.y() + (bar.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(place, icon.bitmap(mContentsScale));
    }
    if (isDurationShown()) {
        const QFont font = labelFont();
        const QFontMetricsF metrics(font);
        const QString text = durationText();
        const double width = metrics.horizontalAdvance(text) + 1;
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The rectangle ends one inset before the bar's right edge and is just as wide as the text
        // needs, so left-aligned text still sits at the right.
        painter.drawText(QRectF(bar.right() - width - KLAnnotationCellAppearance::kInset, bar.y(), width, bar.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
}
