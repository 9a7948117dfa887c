#pragma once

#include "platform/av/MovieReader.h"

#include "FrameScaler.h"
#include "MovieInput.h"
#include "VideoFrameDecoder.h"

namespace platform::av {

// A movie read through FFmpeg: its tracks are read once on opening, its
// decoder and scaler made on the first frame and kept for the next.
class FfmpegMovieReader : public MovieReader
{
public:
    static Result<std::unique_ptr<MovieReader>> open(const QString &path, std::chrono::milliseconds timeBudget);

    const QString &path() const override { return mInput->path(); }
    const MovieInfo &info() const override { return mInfo; }
    Result<VideoFrame> frameAt(const MediaTime &time, const QSize &bounds) override;
    Result<VideoFrameTimes> videoFrameTimes() override;
    Result<std::vector<float>> audioSamples(int track, const MediaTime &start, const MediaTime &length) override;

private:
    explicit FfmpegMovieReader(std::unique_ptr<MovieInput> input);
    void readTracks();
    int64_t startInTrack() const;
    int64_t timestampOf(const MediaTime &time) const;
    void setTimes(VideoFrame &frame, const AVFrame &decoded) const;

    std::unique_ptr<MovieInput> mInput;
    MovieInfo mInfo;
    AVStream *mVideo = nullptr;
    QList<AVStream *> mAudio;
    int mQuarterTurns = 0;
    std::unique_ptr<VideoFrameDecoder> mDecoder;
    FrameScaler mScaler;
    FramePool mPool;
};

} // namespace platform::av
