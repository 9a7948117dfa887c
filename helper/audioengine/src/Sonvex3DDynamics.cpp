/*
 * Turns bass and treble levels into bounded gains for the woofer and tweeter.
 */
#include "helper/audioengine/Sonvex3DDynamics.h"

namespace {

float held(float gain, float floor, float cap)
{
    // An exact zero stays silent instead of being raised to the floor.
    if (gain == 0.0f)
        return 0.0f;
    return gain < floor ? floor : (gain > cap ? cap : gain);
}

} // namespace

float Sonvex3DDynamics::wooferGain(float fullBassValue, float bassLevel, float q, bool reduceBass, float fade, float woofer)
{
    const auto bass = float((double(fullBassValue) + 0.32) * double(bassLevel));
    // With bass 1 and q 0.5, the gain before fade and woofer is 2.32, or 1.405 when reduced.
    const double gain = reduceBass ? double(bass) * 1.22 + double(q) * 0.37 : double(bass) * 1.82 + double(q);
    return held(float(gain * double(fade) * double(woofer)), 1.1f, 5.0f);
}

float Sonvex3DDynamics::tweeterGain(float trebleLevel, float q, bool reduceTreble, float tweeter)
{
    const double factor = reduceTreble ? 1.82 : 2.8;
    return held(float((double(trebleLevel) * factor + double(q)) * double(tweeter)), 1.31f, 4.82f);
}
