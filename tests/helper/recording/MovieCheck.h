#pragma once

#include "platform/av/MovieReader.h"

#include <QColor>

#include <optional>
#include <vector>

// What a recorded movie shows and sounds like, as the tests check it.
namespace moviecheck {

// Within what H.264 leaves of a colour.
bool isNear(QRgb pixel, QRgb colour, int tolerance = 30);
// The movie time (s) of the first frame from `from` on whose middle shows `colour`.
std::optional<double> firstFrameOf(platform::MovieReader &reader, QRgb colour, double from = 0);
// The time (s) of the first sample from `from` on louder than `threshold`
// in a track's sound (interleaved, all channels looked at).
std::optional<double> soundOnset(const std::vector<float> &samples, int channels, int rate, double from = 0, float threshold = 0.1f);
// Whether each of its frames decodes as itself (not a neighbour), and how
// long the movie plays: to the end of its last frame.
bool everyFrameDecodes(platform::MovieReader &reader, double *playsFor);

} // namespace moviecheck
