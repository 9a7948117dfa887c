/*
 * Turns a pointer position into the needle's next whole-point x and its movie time, or nothing
 * when the needle would stay put.
 */
#include "shared/timeline/KLNeedleDrag.h"

#include "shared/timeline/KLTimeline.h"

#include <algorithm>
#include <cmath>

namespace {

double wholePoint(double x)
{
    return double(std::round(float(x)));
}

} // namespace

std::optional<KLNeedleDrag::Step> KLNeedleDrag::step(const KLTimeline &timeline, double lineX, double pointerX, double movieDuration)
{
    const double current = wholePoint(lineX);
    const double target = wholePoint(timeline.fitPointToTimeline(pointerX));
    if (current == target)
        return std::nullopt;
    // std::max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return Step { target, std::clamp(timeline.convertPoint(target), 0.0, std::max(movieDuration, 0.0)) };
}
