#pragma once

#include "platform/av/MovieError.h"
#include "platform/av/MovieWriter.h"

#include "AudioTrackEncoder.h"
#include "AvPointers.h"
#include "MovieOutputFile.h"
#include "VideoTrackEncoder.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace platform::av {

struct OutputContextFreer
{
    void operator()(AVFormatContext *context) const { avformat_free_context(context); }
};
using OutputContextPointer = std::unique_ptr<AVFormatContext, OutputContextFreer>;

// A movie written through FFmpeg: libavcodec's encoders, one per track, each
// fed on its caller's thread; libavformat's muxer, which the tracks take in
// turn, writing to the file through MovieOutputFile.
class FfmpegMovieWriter : public MovieWriter
{
public:
    static Result<std::unique_ptr<MovieWriter>> create(const QString &path, const MovieSettings &settings);
    ~FfmpegMovieWriter() override;

    const QString &path() const override { return mPath; }
    Error addVideoFrame(const VideoFrame &frame) override;
    Error addVideoFrame(const Yuv420Frame &frame) override;
    Error addCodedVideoFrame(std::span<const uchar> bytes, const MediaTime &start, const MediaTime &duration,
                             bool keyFrame) override;
    Error addAudioSamples(std::span<const float> interleaved) override;
    Error addAudioSamples(int track, std::span<const float> interleaved) override;
    Error addAudioSamplesAt(int track, std::span<const float> interleaved, const MediaTime &start) override;
    Error finish() override;

private:
    FfmpegMovieWriter(QString path, MovieSettings settings);
    Error start();
    Error openContainer();
    bool isFragmented() const;
    Error addStream(const AVCodecContext &encoder, const QString &title, AVStream *&stream);
    Error addTracks();
    Error addVideoTrack(bool globalHeader);
    Error addPassedThroughVideoTrack();
    Error writeHeader();
    Error write(AVPacket &packet, AVStream *stream, AVRational encoderBase);
    int writeFirstFragment(const AVStream &stream, int64_t dts);
    Error writeVideo(AVPacket &packet);
    Error writeHeldVideo();
    Error mayAdd() const;
    Result<AudioTrackEncoder *> audioTrack(int track);
    Error failure(MovieErrorCode code, const QString &what, int error) const;
    Error refusal(const QString &what) const;

    QString mPath;
    MovieSettings mSettings;
    std::unique_ptr<MovieOutputFile> mFile;
    // After the file, which it writes through: it goes first.
    OutputContextPointer mOutput;
    std::unique_ptr<VideoTrackEncoder> mVideo; // none when pictures pass through
    PacketPointer mHeldVideo;                  // its latest packet, until the next one tells how long it lasts
    bool mHoldsVideo = false;
    AVStream *mVideoStream = nullptr;   // its track
    AVStream *mPassedThrough = nullptr; // their track, then
    int64_t mNextCoded = INT64_MIN;     // the earliest time of the next picture passed through
    std::vector<std::unique_ptr<AudioTrackEncoder>> mAudio;
    std::mutex mMuxing; // the muxer, its streams and the file, between the tracks' threads
    std::atomic<bool> mFinished = false;
    int64_t mHeaderEnd = 0; // where the file stood after the header
    int64_t mFirstVideoDts = AV_NOPTS_VALUE;
    bool mFirstFragmentWritten = false;
};

} // namespace platform::av
