/*
 * Chooses how an annotation's bar looks on the timeline: an icon name and two gradient colours
 * from the tool id and the drawable, and whether the bar has room for its duration and its icon.
 * The tool id decides first; the drawable only picks a variant within a tool. The two width tests
 * keep no state, so a cell can ask again whenever its width changes.
 */
#include "app/timeline/KLAnnotationCellAppearance.h"

#include "shared/annotations/KLArrowObject.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLShapeObject.h"

#include <algorithm>

namespace {

QColor colour(int red, int green, int blue)
{
    return QColor::fromRgbF(float(red) / 256.0F, float(green) / 256.0F, float(blue) / 256.0F);
}

QString kindIconName(const QString &toolId, const KLDrawableObject *drawable)
{
    // A blur borrows the image tool's icon, though it keeps its own colours. An unknown tool gives
    // an empty name, which the cell takes as "no icon".
    QString kind = KLAnnotationCellAppearance::kindOf(toolId, drawable);
    if (kind == QLatin1String("Blur"))
        kind = QStringLiteral("Images");
    return kind.isEmpty() ? QString() : QStringLiteral("Annotations_Timeline_") + kind;
}

} // namespace

QString KLAnnotationCellAppearance::kindOf(const QString &toolId, const KLDrawableObject *drawable)
{
    // A null drawable, or one of another class, makes the cast null and falls to the last variant:
    // Marker02 here, NewArrow and Callout03 below.
    if (toolId == QLatin1String("820")) {
        const auto *shape = dynamic_cast<const KLShapeObject *>(drawable);
        return shape && shape->shapeType() == 1 ? QStringLiteral("Marker01") : QStringLiteral("Marker02");
    }
    if (toolId == QLatin1String("822")) {
        const auto *arrow = dynamic_cast<const KLArrowObject *>(drawable);
        return arrow && arrow->arrowType() == 11 ? QStringLiteral("Arrow") : QStringLiteral("NewArrow");
    }
    if (toolId == QLatin1String("824")) {
        const auto *callout = dynamic_cast<const KLCallout *>(drawable);
        const int type = callout ? callout->calloutType() : -1;
        if (type == 0)
            return QStringLiteral("Callout01");
        return type == 1 ? QStringLiteral("Callout02") : QStringLiteral("Callout03");
    }
    if (toolId == QLatin1String("825"))
        return QStringLiteral("Text");
    if (toolId == QLatin1String("827"))
        return QStringLiteral("Images");
    if (toolId == QLatin1String("1234"))
        return QStringLiteral("Blur");
    return {};
}

KLAnnotationCellAppearance KLAnnotationCellAppearance::forTool(const QString &toolId, const KLDrawableObject *drawable)
{
    KLAnnotationCellAppearance appearance { Qt::white, Qt::white, kindIconName(toolId, drawable) };
    // An id that is not a number becomes 0, matches no branch and leaves both colours white.
    const int tool = toolId.toInt();
    if (tool == 820 || tool == 822 || tool == 824) {
        appearance.firstColor = colour(112, 202, 87);
        appearance.secondColor = colour(61, 202, 21);
    } else if (tool == 825) {
        appearance.firstColor = colour(243, 171, 86);
        appearance.secondColor = colour(243, 141, 22);
    } else if (tool == 827) {
        appearance.firstColor = appearance.secondColor = colour(58, 187, 193);
    } else if (tool == 1234) {
        appearance.firstColor = colour(207, 139, 223);
        appearance.secondColor = colour(207, 66, 223);
    }
    return appearance;
}

bool KLAnnotationCellAppearance::showsDuration(double barWidth, double labelWidth, qreal contentsScale)
{
    // The label's width is multiplied by the scale: at scale 2 a label 30 wide needs a bar of 60
    // plus the inset.
    return labelWidth * contentsScale <= barWidth - kInset;
}

bool KLAnnotationCellAppearance::showsIcon(double barWidth, double iconWidth, double labelWidth)
{
    // The label's room is reserved even when the duration itself is not shown.
    return std::min(iconWidth, std::max(barWidth - kInset, 0.0)) <= barWidth - (labelWidth + 2 * kInset);
}
