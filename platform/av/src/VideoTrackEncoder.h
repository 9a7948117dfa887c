#pragma once

#include "AvPointers.h"
#include "Yuv420Scaler.h"
#include "platform/av/MovieWriter.h"
#include "platform/av/Rgb32ToYuv420.h"

#include <functional>
#include <optional>

namespace platform::av {

// The video track of a movie being written: our frames converted (and scaled
// when the track scales them: converted at their own size, then scaled in
// 4:2:0 by swscale, which is several times quicker than scaling and
// converting in one pass) to the encoder's pictures, 4:2:0 pictures handed
// on as they are (or scaled into them), the pictures
// uploaded to the graphics hardware's frames, encoded, and the packets handed
// to the sink in the encoder's time base. A key frame is asked for whenever
// keyFrameInterval seconds of the frames' own times have passed since the
// last, so frames that come unevenly still start a fragment every interval.
// Used from one thread at a time.
class VideoTrackEncoder
{
public:
    using PacketSink = std::function<Error(AVPacket &packet)>;

    static Result<std::unique_ptr<VideoTrackEncoder>> open(const VideoTrackSettings &settings, bool globalHeader, const QString &path);

    const AVCodecContext &context() const { return *mEncoder; }
    void setSink(PacketSink sink) { mSink = std::move(sink); }

    Error add(const VideoFrame &frame);
    Error add(const Yuv420Frame &frame);
    // Encodes what the encoder still holds.
    Error flush();

private:
    VideoTrackEncoder(const VideoTrackSettings &settings, CodecContextPointer encoder, const QString &path);
    Error allocatePictures();
    Error addPicture(bool null, QSize size, const MediaTime &start, const std::function<Result<AVFrame *>()> &picture);
    Error check(bool null, QSize size, const MediaTime &start, int64_t time) const;
    Error convert(const VideoFrame &frame);
    Result<AVFrame *> picture(const Yuv420Frame &frame);
    Result<AVFrame *> lent(const Yuv420Frame &frame);
    Error encodePicture(AVFrame &source, int64_t time);
    Error convertAndScale(const VideoFrame &frame);
    bool isBt709() const;
    Rgb32ToYuv420::Matrix matrix() const;
    bool isFullRange() const;
    Error encode(const AVFrame *picture);
    Error failure(const QString &what, int error) const;

    VideoTrackSettings mSettings;
    CodecContextPointer mEncoder;
    QString mPath;
    PacketSink mSink;
    PacketPointer mPacket;
    ScaleContextPointer mScaler;             // RGB into other formats than 4:2:0
    Yuv420Scaler mYuvScaler;                 // 4:2:0 to another size or format
    std::optional<Rgb32ToYuv420> mConverter; // for 4:2:0 pictures of the frames' size
    FramePointer mPicture;                   // the pictures converted into, in memory
    FramePointer mUnscaled;                  // 4:2:0 at the frames' size, when the track scales them
    FramePointer mLent;                      // over the samples of a 4:2:0 frame handed on as they are
    FramePointer mHardware;                  // the hardware's frame it is uploaded to, when encoding there
    int64_t mNext = 0;                       // the earliest time the next frame may have
    int64_t mLastKey = INT64_MIN;
    int64_t mKeyInterval = 0;
};

} // namespace platform::av
