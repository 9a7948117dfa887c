#pragma once

#include <QString>

namespace bench {

// A 60-second 1080p H.264 movie at 30 frames per second, made once by
// libx264 at its "veryfast" preset with its own key-frame spacing (every 250
// frames, and at scene cuts): a desktop with windows of text-like lines, a
// window moving across it and a line being typed into, so every frame
// differs from the one before. It is kept in the build folder
// (bench-cache/) for later runs; its path.
QString desktopMovie1080p();

// The first with a tone in an AAC track beside its pictures.
QString desktopMovie1080pWithSound();
// A 30-second 1080p H.264 movie at 30 frames per second like the first,
// with a key frame every 2 seconds and B-frames (libx264 "veryfast").
QString desktopMovie1080pKeyEvery2s();
// A 30-second 1080p H.264 movie at 60 frames per second like the first.
QString desktopMovie1080p60();

// A 10-minute 1080p H.264 recording at 30 frames per second with a tone in
// an AAC track, made once by the ffmpeg program from its moving test pattern
// (libx264 "veryfast", its own key-frame spacing), the index at the end as
// a recorder leaves it.
QString movie1080p10Minutes();

// A 10-second 32 × 24 movie at 10 frames per second with two sound tracks,
// kept beside the first.
QString smallMovieWithTwoSoundTracks();

} // namespace bench
