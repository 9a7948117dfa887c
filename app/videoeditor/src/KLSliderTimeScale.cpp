/*
 * Maps seconds to int slider positions, widening the step for a duration that would overflow an
 * int, and clamps positions outside the range.
 */
#include "app/videoeditor/KLSliderTimeScale.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kLastPosition = std::numeric_limits<int>::max();

} // namespace

KLSliderTimeScale::KLSliderTimeScale(double duration) : mDuration(duration)
{
    if (std::isfinite(duration) && duration / mSecondsPerStep > kLastPosition)
        mSecondsPerStep = duration / kLastPosition;
}

int KLSliderTimeScale::positionOf(double seconds) const
{
    const double position = std::round(seconds / mSecondsPerStep);
    // The negated test sends NaN to 0 as well as negative positions.
    if (!(position > 0))
        return 0;
    return position < kLastPosition ? int(position) : std::numeric_limits<int>::max();
}
