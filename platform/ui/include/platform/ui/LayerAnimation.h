#pragma once

#include <QString>

#include <optional>

namespace platform {

// An explicit animation of one of a layer's values ("opacity",
// "transform.scale", "transform.rotation.z"), from a value (the layer's own
// when none is given) to another over a duration, with a timing curve,
// reversing after each pass when asked, repeated, and, when cumulative, each
// repetition going on from where the one before ended. A pure value: the
// layer that runs it keeps when it began.
struct LayerAnimation
{
    enum class Timing { Linear,
                        EaseIn,
                        EaseInEaseOut };

    QString keyPath;
    std::optional<double> fromValue;
    double toValue = 0.0;
    double duration = 0.25;
    Timing timing = Timing::Linear;
    bool autoreverses = false;
    double repeatCount = 1.0;
    bool cumulative = false;

    // How long it runs in all: every pass, there and back when it reverses.
    double activeDuration() const;
    // The value elapsed seconds after it began, over the layer's own value;
    // nothing once it has ended (the layer's own value shows again).
    std::optional<double> valueAt(double elapsed, double layerValue) const;
    // A timing curve's progress for the time's fraction t (0 … 1).
    static double timed(Timing timing, double t);
};

} // namespace platform
