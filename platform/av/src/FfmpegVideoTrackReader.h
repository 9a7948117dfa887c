#pragma once

#include "platform/av/VideoTrackReader.h"

#include "TrackDecoder.h"
#include "VideoTrack.h"

#include <chrono>
#include <optional>
#include <vector>

namespace platform::av {

// A video track read at any time: the frame shown last and the one after it
// are kept, so that times that go forward decode only what lies between;
// backwards, the frames of the group last decoded are kept while asked.
// Reading on with a decoder of one thread, the frame that becomes the one
// shown is converted on a second thread while the one after it is decoded.
class FfmpegVideoTrackReader : public VideoTrackReader
{
public:
    static constexpr int kKeptFrames = 120;

    static Result<std::unique_ptr<VideoTrackReader>> open(const QString &path, std::chrono::milliseconds timeBudget,
                                                          int trackId, int decoderThreads);

    QSize shownSize() const override { return mTrack->pixelSize(); }
    Result<VideoFrame> frameAt(const MediaTime &time, QSize size) override;
    Result<VideoFrame> keyFrameAt(const MediaTime &time, QSize size) override;
    Result<Yuv420Frame> yuv420FrameAt(const MediaTime &time, QSize size) override;
    void setKeepsGroups(bool keep) override;

private:
    struct KeptFrame
    {
        int64_t start;
        int64_t next; // the start of the frame after it; INT64_MAX for the last
        VideoFrame frame;
    };

    FfmpegVideoTrackReader(std::unique_ptr<MovieInput> input, AVStream &stream);
    // Reads on from the frame shown last; false when the time is behind it or
    // a key frame lies between the time and the frames decoded so far, so
    // that seeking is quicker.
    bool canReadOnTo(int64_t timestamp) const;
    // The frame shown at the timestamp made the current one; when
    // `convertsAhead`, its conversion to `size` is started as it becomes the
    // current one while reading on (VideoTrack::startScaledFrame()).
    Error moveTo(int64_t timestamp, QSize size, bool convertsAhead = false);
    Error readOnTo(int64_t timestamp, QSize size, bool convertsAhead);
    bool decodesOnFrameThreads() const;
    Error seekTo(int64_t timestamp, QSize keepAt);
    // The next frame in the order shown into `frame`; false after the last.
    Result<bool> decodeNext(FramePointer &frame);
    Error keep(const AVFrame &decoded, int64_t next, QSize size);
    const KeptFrame *keptFrameAt(int64_t timestamp, QSize size) const;
    Result<VideoFrame> shown(const AVFrame &decoded, QSize size);
    static int64_t startOf(const AVFrame &frame);

    std::unique_ptr<MovieInput> mInput;
    AVStream &mStream;
    std::optional<VideoTrack> mTrack;
    std::optional<TrackDecoder> mDecoder;
    FramePointer mCurrent; // the frame shown last
    FramePointer mNext;    // the frame after it, once decoded
    bool mEnded = false;   // nothing comes after the current frame
    bool mKeepsGroups = false;
    std::vector<KeptFrame> mKept;
};

} // namespace platform::av
