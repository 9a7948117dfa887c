#pragma once

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieTimeQueries.h"

// The values the audio page accepts. Volumes are whole percent within the
// slider's range, a value below it becoming its minimum; fades are whole
// seconds from 0 to the longest fade the clips allow (5 s, or less for a
// shorter clip), and a fade switched on takes that longest one.
namespace KLAudioInputRules {

constexpr int kMaxFade = 5;

int clampedVolume(qint64 typed, int minimum, int maximum);
// The longest fade every clip allows: 5, or the shortest clip's length in
// whole seconds (halves rounded up).
int maxFade(const KLAudioTrackList &clips);
int clampedFade(qint64 typed, int maximum);
// The whole percent a volume fraction shows as, halves away from zero.
int percentOf(double volume);

} // namespace KLAudioInputRules
