/*
 * Computes the value of an animation for a given elapsed time. The time is split into whole cycles
 * and a place within the current one, the place goes through the timing curve, and the result is
 * the share of the way between the two end values. Nothing is stored, so a layer can ask for times
 * in any order.
 */
#include "platform/ui/LayerAnimation.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A cubic Bézier curve from (0, 0) to (1, 1) with the control points (x1, y1)
// and (x2, y2), as the standard timing curves are: its y where its x is t.
double bezier(double x1, double y1, double x2, double y2, double t)
{
    const auto at = [](double p1, double p2, double s) {
        const double r = 1.0 - s;
        return 3.0 * r * r * s * p1 + 3.0 * r * s * s * p2 + s * s * s;
    };
    double low = 0.0;
    double high = 1.0;
    // With x1 and x2 between 0 and 1, x rises steadily with s, so halving the interval finds the s
    // that belongs to t. Forty halvings narrow it to about 1e-12.
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2.0;
        (at(x1, x2, middle) < t ? low : high) = middle;
    }
    return at(y1, y2, (low + high) / 2.0);
}

} // namespace

double LayerAnimation::timed(Timing timing, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (timing) {
    case Timing::EaseIn:
        return bezier(0.42, 0.0, 1.0, 1.0, t);
    case Timing::EaseInEaseOut:
        return bezier(0.42, 0.0, 0.58, 1.0, t);
    case Timing::Linear:
        break;
    }
    return t;
}

double LayerAnimation::activeDuration() const
{
    // A repeat count below 1 counts as one run. A duration of 0.5 with reversal and 3 repeats
    // lasts 3.
    return duration * (autoreverses ? 2.0 : 1.0) * std::max(repeatCount, 1.0);
}

std::optional<double> LayerAnimation::valueAt(double elapsed, double layerValue) const
{
    // The end itself is excluded, so a finished animation gives nothing and the layer's own value
    // shows again. Refusing a zero duration also guards the divisions below.
    if (duration <= 0.0 || elapsed < 0.0 || elapsed >= activeDuration())
        return std::nullopt;
    const double from = fromValue.value_or(layerValue);
    const double cycleLength = duration * (autoreverses ? 2.0 : 1.0);
    const double cycle = std::floor(elapsed / cycleLength);
    double inCycle = elapsed - cycle * cycleLength;
    // With a duration of 1 and a cycle of 2, an elapsed 3.5 is 1.5 into the second cycle and turns
    // into 0.5, halfway back.
    if (autoreverses && inCycle > duration)
        inCycle = cycleLength - inCycle;
    const double progress = timed(timing, inCycle / duration);
    // A cumulative animation from 0 to 10 starts its second cycle at 10 and its third at 20.
    const double base = cumulative ? from + (toValue - from) * cycle : from;
    return base + (toValue - from) * progress;
}

} // namespace platform
