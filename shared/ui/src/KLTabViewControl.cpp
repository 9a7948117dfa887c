#include "shared/ui/KLTabViewControl.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/GraphicsContext.h"
#include "shared/geometry/BezierPathCurve.h"
#include "shared/ui/KLStringDrawing.h"
#include "shared/ui/KLTabViewControlDelegate.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/values/KLValue.h"

#include <QPointer>

#include <algorithm>

namespace {

QString segmentTitle(int segment)
{
    return platform::Bundle::mainBundle().localizedString(
        segment == 0 ? QStringLiteral("Tools") : QStringLiteral("Efefcts"), QString(), QStringLiteral("Controls"));
}

} // namespace

KLTabViewControl::KLTabViewControl(QWidget *parent) : View(parent)
{
}

void KLTabViewControl::setDeactiveAppearance(bool deactive)
{
    mDeactiveAppearance = deactive;
    setNeedsDisplay(true);
}

int KLTabViewControl::imageIndexAtPoint(const QPointF &point) const
{
    const int half = int(visibleRect().width()) / 2;
    return half > 0 ? int(point.x()) / half : 0;
}

void KLTabViewControl::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->clipToPath(geometry::bezierPathWithRoundedRect(bounds(), 4.0, geometry::kTopCorners));
    if (mSegmentsCount <= 0)
        return;
    const double width = bounds().width() / double(mSegmentsCount);
    for (int i = 0; i < mSegmentsCount; ++i) {
        const QRectF segment(bounds().x() + i * width, bounds().y(), width, bounds().height());
        QColor color;
        if (i == mSelectedSegment)
            color = mDeactiveAppearance ? KLValue::layoutSidebarDeactiveBackgroundColor()
                                        : KLValue::layoutSidebarBackgroundColor();
        else if (i == mPressedSegment)
            color = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
        else
            color = mDeactiveAppearance ? QColor::fromRgbF(0.3f, 0.3f, 0.3f)
                                        : QColor::fromRgbF(0.09765625f, 0.09765625f, 0.09765625f);
        context->saveGraphicsState();
        context->setFillColor(color);
        context->fillRect(segment);
        context->restoreGraphicsState();
        KLStringDrawing::drawInRect(attributedStringValue(segmentTitle(i)), segment.translated(0, -3));
    }
}

void KLTabViewControl::mouseDown(const platform::Event &event)
{
    const int segment = imageIndexAtPoint(event.locationInView(*this));
    if (segment == mSelectedSegment)
        return;
    mPressedSegment = segment;
    mMouseDown = true;
    setNeedsDisplay(true);
}

void KLTabViewControl::mouseUp(const platform::Event &event)
{
    if (!mMouseDown)
        return;
    mMouseDown = false;
    const int segment = imageIndexAtPoint(event.locationInView(*this));
    if (segment == mPressedSegment) {
        const int index = std::min(segment, mSegmentsCount - 1);
        if (mDelegate) {
            QPointer<KLTabViewControl> control(this);
            mDelegate->willSelectSegment(index, [control, index](bool agreed) {
                if (!control || !agreed)
                    return;
                control->mSelectedSegment = index;
                if (control->mDelegate)
                    control->mDelegate->didSelectSegment(index);
                if (control)
                    control->setNeedsDisplay(true);
            });
            if (!control)
                return;
        }
    } else {
        mPressedSegment = -1;
    }
    setNeedsDisplay(true);
}
