#pragma once

#include "platform/av/MovieReader.h"

#include "MovieInput.h"
#include "VideoFrameDecoder.h"
#include "VideoTrack.h"

#include <chrono>
#include <optional>

namespace platform::av {

// A movie read through FFmpeg: its tracks are read once on opening, its
// decoder made on the first frame and kept for the next. Sequences of frames
// and of sound read the file again, each on its own.
class FfmpegMovieReader : public MovieReader
{
public:
    static Result<std::unique_ptr<MovieReader>> open(const QString &path, std::chrono::milliseconds timeBudget);

    const QString &path() const override { return mInput->path(); }
    const MovieInfo &info() const override { return mInfo; }
    Result<VideoFrame> frameAt(const MediaTime &time, const QSize &bounds) override;
    Result<VideoFrameTimes> videoFrameTimes() override;
    Result<std::vector<float>> audioSamples(int track, const MediaTime &start, const MediaTime &length) override;
    Result<std::unique_ptr<VideoFrameSequence>> framesFrom(const MediaTime &start, const QSize &size) override;
    Result<std::unique_ptr<AudioSampleSequence>> soundFrom(const MediaTime &start, int sampleRate, int channels) override;

private:
    FfmpegMovieReader(std::unique_ptr<MovieInput> input, std::chrono::milliseconds timeBudget);
    void readTracks();

    std::unique_ptr<MovieInput> mInput;
    std::chrono::milliseconds mTimeBudget;
    MovieInfo mInfo;
    std::optional<VideoTrack> mVideo;
    QList<const AVStream *> mAudio;
    std::unique_ptr<VideoFrameDecoder> mDecoder;
};

} // namespace platform::av
