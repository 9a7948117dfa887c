#pragma once

// Fade volumes by straight-line mapping of a time onto a gain. Not clamped:
// before the window a fade-in is below 0 and after it above 1 (the reverse
// for a fade-out); callers clamp where they need to. A fade of no length is
// a step at its start (fade-in) or end (fade-out).
class QFFadeUtility
{
public:
    // `value` mapped from [fromMin, fromMax] onto [toMin, toMax]; toMin when the first range is empty.
    static float findValueFrom(float value, float fromMin, float fromMax, float toMin, float toMax);
    // 0 at `start`, 1 at start + fade.
    static float fadeInVolumeForMediaTime(float time, float start, float fade);
    // 1 at end - fade, 0 at `end`.
    static float fadeOutVolumeForTime(float time, float end, float fade);
};
