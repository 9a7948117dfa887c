#pragma once

#include <QSize>

extern "C" {
#include <libavformat/avformat.h>
}

// How a video track's pictures are shown: turned by the quarter turns its
// display matrix asks for, stretched to square pixels, fitted into a size.
namespace platform::av {

// Whether pictures of `coded` pixels are within the movie limits (a side of
// kMaximumSide at most, kMaximumPixels in all), and not empty.
bool isWithinLimits(QSize coded);

// Clockwise quarter turns (0 to 3) that a player gives the track's pictures;
// a turn between quarter turns is taken to the nearest one.
int clockwiseQuarterTurns(const AVStream &stream);

// The size at which pictures of `coded` pixels are shown: as wide as the
// sample aspect ratio makes them (the height stays; no wider than
// kMovieMaximumSide), then turned.
QSize displaySize(QSize coded, AVRational sampleAspectRatio, int quarterTurns);

// `size` scaled, keeping its aspect ratio, to the largest size that fits
// `bounds`, up or down; a size equal to `bounds` stays. No side below 1.
QSize fittedSize(QSize size, QSize bounds);

} // namespace platform::av
