#include "shared/ui/QFStackFanGeometry.h"

#include <cmath>
#include <numbers>

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

QList<QFStackFanGeometry::Slot> QFStackFanGeometry::fanSlots(qint64 subviewCount, double &angle, double radius)
{
    // The arc's centre lies `radius` right of the origin and as far down as
    // the arc's start is high, so the first slot sits at the origin.
    const double cx = radius;
    const double cy = std::sin(radians(-angle)) * radius;
    const bool withMoreButton = subviewCount > kMaxFanElements;
    const qint64 first = withMoreButton ? 1 : 0;
    const qint64 last = withMoreButton ? kMaxFanElements + 1 : subviewCount;

    QList<Slot> slots;
    for (qint64 i = first; i < last; ++i) {
        const double theta = radians(angle);
        const double x = std::cos(theta) * radius + cx;
        const double y = std::sin(theta) * radius + cy + 10.0;
        angle -= kAngleStep;
        const bool isMore = withMoreButton && i == kMaxFanElements;
        slots.append(Slot { isMore ? 0 : i, isMore, QRectF(x, y, kButtonSize, kButtonSize) });
    }
    return slots;
}

QRectF QFStackFanGeometry::hiddenFrame()
{
    return QRectF(0, -40, kButtonSize, kButtonSize);
}

QRectF QFStackFanGeometry::listFrame(qint64 subviewIndex)
{
    return QRectF(8, -28 + 40.0 * double(subviewIndex), kButtonSize, kButtonSize);
}
