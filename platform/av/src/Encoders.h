#pragma once

#include "AvPointers.h"
#include "platform/av/MovieWriter.h"

namespace platform::av {

// The encoders a movie is written with: the first of those known for the
// codec that the installed libraries have. Each error names what is missing.
Result<const AVCodec *> h264Encoder(const QString &path);
Result<const AVCodec *> aacEncoder(const QString &path);

// An encoder context set up for the video track and opened: H.264 through
// libx264 (or libopenh264) in yuv420p pictures, through h264_vaapi on the
// graphics hardware when the settings prefer it and a VA-API device answers
// (NV12 pictures in the device's frames, its context's hw_frames_ctx), or
// Motion JPEG in full-range yuvj420p; marked BT.709 or BT.601 as the settings
// say, times in units of 1/timescale second, a key frame at least every
// keyFrameInterval seconds (of frames at the nominal rate), B-frames only
// when the settings allow them. `globalHeader` when the container keeps the
// codec's setup in its header.
Result<CodecContextPointer> openVideoEncoder(const VideoTrackSettings &settings, bool globalHeader, const QString &path);
// Float samples in the layout the encoder takes, at the track's rate.
Result<CodecContextPointer> openAudioEncoder(const AVCodec &codec, const AudioTrackSettings &settings, bool globalHeader,
                                             const QString &path);

// Whether the encoder works on the graphics hardware's frames.
bool isHardwareEncoder(const AVCodecContext &context);

} // namespace platform::av
