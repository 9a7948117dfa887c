#pragma once

namespace platform {
class Layer;
}

// Ready-made animations put on a layer under fixed keys, so that adding one
// again replaces the one running: a pulse of its scale, a fade of its
// opacity (always to 0.5) and a spin that turns it by half a turn a cycle,
// each cycle on from where the last ended. The device installer spins its
// progress picture with it.
class PXAnimationUtility
{
public:
    inline static const char *const kPulseKey = "pulse";
    inline static const char *const kFadeKey = "fade";
    inline static const char *const kSpinKey = "rotationAnimation";

    PXAnimationUtility() = delete;

    static void pulse(platform::Layer &view, float toSize, float duration, int repeatCount);
    // The alpha given has no effect: the fade goes to 0.5.
    static void fade(platform::Layer &view, float toAlpha, float duration, int repeatCount);
    // The rotations given have no effect: each cycle is half a turn clockwise.
    static void runSpinAnimationOnView(platform::Layer &view, double duration, float rotations, float repeat);
    static void removePulseAnimationForView(platform::Layer &view);
    static void removeFadeAnimationForView(platform::Layer &view);
    static void removeSpinAnimationForView(platform::Layer &view);
};
