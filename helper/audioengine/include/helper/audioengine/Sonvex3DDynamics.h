#pragma once

// The gains of the 3D effect's woofer and tweeter paths, set every slice
// from the analysers' bass and treble levels: held between a floor and a
// cap, 0 staying 0 (a path switched off). The woofer fades in after each
// connect by kFadeStep a slice.
struct Sonvex3DDynamics
{
    static constexpr float kFadeStep = 0.01f;

    static float nextFadeLevel(float fade) { return fade < 1.0f ? fade + kFadeStep : fade; }
    // `bassLevel` the analyser's, `q` the graphic equalizer's parameter 1, `woofer` the effect's parameter 5.
    static float wooferGain(float fullBassValue, float bassLevel, float q, bool reduceBass, float fade, float woofer);
    // `trebleLevel` the analyser's, `tweeter` the effect's parameter 4.
    static float tweeterGain(float trebleLevel, float q, bool reduceTreble, float tweeter);
};
