#pragma once

#include "platform/av/MovieReader.h"

#include <QColor>

#include <optional>
#include <vector>

// What a recorded movie shows and sounds like, as the tests check it.
namespace moviecheck {

// Within what H.264 leaves of a colour.
bool isNear(QRgb pixel, QRgb colour, int tolerance = 30);
// Where a movie turns to a colour: the movie time (s) of the first frame
// whose middle shows it, and of the frame before (the same when it is the
// first frame). The change came between the two; frames the recording could
// not take in time leave those further apart.
struct ColourChange
{
    double lastBefore = 0;
    double first = 0;

    // Whether a moment lies within the change, `tolerance` either side.
    bool spans(double moment, double tolerance) const { return moment >= lastBefore - tolerance && moment <= first + tolerance; }
};
std::optional<ColourChange> changeTo(platform::MovieReader &reader, QRgb colour);
// The time (s) of the first sample from `from` on louder than `threshold`
// in a track's sound (interleaved, all channels looked at).
std::optional<double> soundOnset(const std::vector<float> &samples, int channels, int rate, double from = 0, float threshold = 0.1f);
// The longest stretch (s) of a track's sound between `from` and `to` (s) in
// which every sample of every channel stays within `threshold` of silence.
double longestQuietStretch(const std::vector<float> &samples, int channels, int rate, double from, double to, float threshold);
// Whether each of its frames decodes as itself (not a neighbour), and how
// long the movie plays: to the end of its last frame.
bool everyFrameDecodes(platform::MovieReader &reader, double *playsFor);

} // namespace moviecheck
