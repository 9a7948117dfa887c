#pragma once

#include "platform/av/MediaTrack.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace platform::av {

// One stream of an opened file as a MediaTrack: its kind, its time range
// counted from the start of the movie, and what a player needs of its
// pictures or sound.
MediaTrack describeTrack(AVFormatContext &context, AVStream &stream);

// `value` units of `base` as a media time in units of 1/base.den second.
MediaTime mediaTimeInBase(int64_t value, AVRational base);

} // namespace platform::av
