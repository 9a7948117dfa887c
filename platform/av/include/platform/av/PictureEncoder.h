#pragma once

#include "platform/av/MediaTime.h"
#include "platform/av/VideoFrame.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QSize>

#include <memory>

namespace platform {

namespace av {
class VideoTrackEncoder;
}

// A picture coded by a PictureEncoder: an H.264 access unit in Annex B form
// (each key frame with its parameter sets), at the time of its frame.
struct CodedPicture
{
    QByteArray bytes;
    bool keyFrame = false;
    MediaTime start;
};

// Codes a live stream of frames of one size as H.264 (libx264, tuned for low
// latency, no pictures reordered, a key frame at least every 30): each frame
// comes out coded as it goes in, so a capture codes its pictures once and
// hands them on. Used on one thread at a time.
class PictureEncoder
{
public:
    static constexpr int kKeyFrameFrames = 30;

    static Result<std::unique_ptr<PictureEncoder>> open(QSize size, int framesPerSecond);
    ~PictureEncoder();
    PictureEncoder(const PictureEncoder &) = delete;
    PictureEncoder &operator=(const PictureEncoder &) = delete;

    QSize size() const { return mSize; }
    // The pictures the encoder gives back for `frame` (its start set, after
    // the frame before).
    Result<QList<CodedPicture>> encode(const VideoFrame &frame);

private:
    PictureEncoder(QSize size, std::unique_ptr<av::VideoTrackEncoder> encoder);

    QSize mSize;
    std::unique_ptr<av::VideoTrackEncoder> mEncoder;
    QList<CodedPicture> mCoded;
};

} // namespace platform
