#include "app/ui/KLButton.h"

platform::View *KLButton::hitTest(const QPointF &pointInSuperview)
{
    platform::View *hit = Button::hitTest(pointInSuperview);
    if (hit != this)
        return hit;
    const QPointF qtPoint = superview() ? superview()->pointToQt(pointInSuperview) : pointInSuperview;
    QPointF point = pointFromQt(mapFromParent(qtPoint));
    // The image's coordinates run up from its bottom-left corner.
    if (isFlipped())
        point.setY(bounds().height() - point.y());
    return image().alphaAtPoint(point) > 0.0 ? this : nullptr;
}
