/*
 * Turns a playback time into a fade gain by linear mapping; the result isn't clamped, so with
 * start 0 and fade 10 a time of 12 gives 1.2.
 */
#include "helper/audioengine/QFFadeUtility.h"

float QFFadeUtility::findValueFrom(float value, float fromMin, float fromMax, float toMin, float toMax)
{
    // An empty source range would divide by zero.
    if (fromMax == fromMin)
        return toMin;
    return (value - fromMin) * ((toMax - toMin) / (fromMax - fromMin)) + toMin;
}

float QFFadeUtility::fadeInVolumeForMediaTime(float time, float start, float fade)
{
    if (fade == 0)
        return time < start ? 0.0f : 1.0f;
    return findValueFrom(time, start, start + fade, 0.0f, 1.0f);
}

float QFFadeUtility::fadeOutVolumeForTime(float time, float end, float fade)
{
    if (fade == 0)
        return time < end ? 1.0f : 0.0f;
    return findValueFrom(time, end - fade, end, 1.0f, 0.0f);
}
