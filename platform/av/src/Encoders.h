#pragma once

#include "AvPointers.h"
#include "platform/av/MovieWriter.h"

namespace platform::av {

// The encoders a movie is written with: the first of those known for the
// codec that the installed libraries have. Each error names what is missing.
Result<const AVCodec *> h264Encoder(const QString &path);
Result<const AVCodec *> aacEncoder(const QString &path);

// An encoder context of `codec` set up for the track: yuv420p pictures,
// marked BT.709 from 720 lines up and BT.601 below, times in units of
// 1/timescale second; or float samples in the layout the encoder takes.
// `globalHeader` when the container keeps the codec's setup in its header.
Result<CodecContextPointer> openVideoEncoder(const AVCodec &codec, const VideoTrackSettings &settings, bool globalHeader,
                                             const QString &path);
Result<CodecContextPointer> openAudioEncoder(const AVCodec &codec, const AudioTrackSettings &settings, bool globalHeader,
                                             const QString &path);

} // namespace platform::av
