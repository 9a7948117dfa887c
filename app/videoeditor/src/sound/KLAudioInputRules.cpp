/*
 * Turns typed and stored sound values into whole numbers within their limits.
 */
#include "app/videoeditor/sound/KLAudioInputRules.h"

#include <algorithm>
#include <cmath>

int KLAudioInputRules::clampedVolume(qint64 typed, int minimum, int maximum)
{
    // Clamped in 64 bits before narrowing, so a huge typed number cannot wrap.
    return int(std::clamp<qint64>(typed, minimum, maximum));
}

int KLAudioInputRules::maxFade(const KLAudioTrackList &clips)
{
    int maximum = kMaxFade;
    // The shortest clip decides: 3.4 s beside 8 s gives 3.
    for (const std::shared_ptr<KLAudioTrack> &clip : clips)
        maximum = std::min(maximum, int(std::round(clip->realDuration())));
    return std::max(maximum, 0);
}

int KLAudioInputRules::clampedFade(qint64 typed, int maximum)
{
    return int(std::clamp<qint64>(typed, 0, std::max(maximum, 0)));
}

int KLAudioInputRules::percentOf(double volume)
{
    return int(std::round(volume * 100.0));
}
