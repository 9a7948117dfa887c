/*
 * Turns a gradient element's values into a platform gradient and a brush on first use. fill, brush
 * and copy go through prepare, which has the owner push its geometry and stops into this object by
 * buildGradient, then tidies the stops and creates the shading. Whether it is linear or radial is
 * settled by the owner's type at construction.
 */
#include "shared/svg/CSVGPaintServerGradient.h"

#include "shared/svg/CSVGGradientElement.h"
#include "shared/svg/CSVGRadialGradientElement.h"

#include <QLineF>

#include <algorithm>

using platform::GradientDrawingOption;

namespace {

// Beyond its ends a gradient's end colours carry on.
constexpr platform::GradientDrawingOptions kEndColoursCarryOn
    = GradientDrawingOption::DrawsBeforeStartLocation | GradientDrawingOption::DrawsAfterEndLocation;

} // namespace

CSVGPaintServerGradient::CSVGPaintServerGradient(CSVGGradientElement *owner)
    : mOwnerElement(owner),
      mIsRadialGradient(dynamic_cast<CSVGRadialGradientElement *>(owner) != nullptr)
{
}

CSVGPaintServerGradient::~CSVGPaintServerGradient() = default;

void CSVGPaintServerGradient::prepare()
{
    if (!mShouldSetupGradient)
        return;
    setupGradient();
    // Cleared last, so that a setup that throws is tried again on the next use.
    mShouldSetupGradient = false;
}

void CSVGPaintServerGradient::fill(platform::GraphicsContext &context, const platform::BezierPath &path)
{
    prepare();
    if (!mGradient)
        return;
    if (mIsRadialGradient)
        context.fillPathWithRadialGradient(path, mGradient->colours, mGradient->start, 0.0, mGradient->end,
                                           mGradient->radius, kEndColoursCarryOn, mAffineTransform);
    else
        context.fillPathWithLinearGradient(path, mGradient->colours, mGradient->start, mGradient->end, kEndColoursCarryOn,
                                           mAffineTransform);
}

const QBrush *CSVGPaintServerGradient::brush()
{
    prepare();
    // Points into this object, so it must not be kept longer than the paint server.
    return mBrush ? &*mBrush : nullptr;
}

std::shared_ptr<CSVGPaintServer> CSVGPaintServerGradient::copy()
{
    // Done first, so that the copy is taken from a finished gradient.
    prepare();
    return std::shared_ptr<CSVGPaintServer>(new CSVGPaintServerGradient(*this));
}

void CSVGPaintServerGradient::setupGradient()
{
    mOwnerElement->buildGradient();
    updateStopsCache();
    if (mIsRadialGradient)
        createRadialGradient();
    else
        createLinearGradient();
}

void CSVGPaintServerGradient::updateStopsCache()
{
    mCachedStops.clear();
    double previous = 0.0;
    for (const CSVGGradientStop &stop : mGradientStops) {
        // Offsets never go backwards or leave the range 0 to 1: 0.2, 0.6, 0.4, 1.5 become 0.2,
        // 0.6, 0.6, 1.0.
        const double offset = std::min(std::max(stop.offset, previous), 1.0);
        mCachedStops.append({ offset, stop.color });
        previous = offset;
    }
}

void CSVGPaintServerGradient::createLinearGradient()
{
    mGradient = Shading { platform::Gradient(mCachedStops, platform::GradientInterpolation::Straight),
                          mStart, mEnd, 0.0 };
    mBrush = mGradient->colours.linearBrush(mStart, mEnd, kEndColoursCarryOn, mAffineTransform);
}

void CSVGPaintServerGradient::createRadialGradient()
{
    QPointF focus = mFocalPoint;
    const QLineF fromCenter(mCenter, mFocalPoint);
    // A focus outside the circle is pulled back onto its edge along the line from the centre. With
    // centre (0, 0), radius 10 and focus (20, 0), the length is 20, and pointAt(0.5) gives (10,
    // 0).
    if (fromCenter.length() > mRadius)
        focus = fromCenter.pointAt(mRadius / fromCenter.length());
    // For a radial gradient start holds the focus and end the centre; fill relies on this when it
    // paints from radius 0 at start to the full radius at end.
    mGradient = Shading { platform::Gradient(mCachedStops, platform::GradientInterpolation::Straight),
                          focus, mCenter, mRadius };
    mBrush = mGradient->colours.radialBrush(focus, 0.0, mCenter, mRadius, kEndColoursCarryOn, mAffineTransform);
}
