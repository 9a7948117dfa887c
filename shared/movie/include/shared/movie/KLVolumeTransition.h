#pragma once

#include "platform/av/MediaTime.h"

// One volume ramp of the sound mix: over the range of media time, the gain
// goes from one factor to another (1 leaves the sound as it is, 0 silences
// it). The mix builds them from fades and volume levels.
struct KLVolumeTransition
{
    platform::MediaTime start;
    platform::MediaTime duration;
    double fromVolume = 1.0;
    double toVolume = 1.0;
};
