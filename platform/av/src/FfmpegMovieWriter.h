#pragma once

#include "platform/av/MovieError.h"
#include "platform/av/MovieWriter.h"

#include "AvPointers.h"

#include <vector>

namespace platform::av {

struct OutputContextFreer
{
    void operator()(AVFormatContext *context) const;
};
using OutputContextPointer = std::unique_ptr<AVFormatContext, OutputContextFreer>;

// A movie written through FFmpeg: libavcodec's encoders, libavformat's muxer
// writing to the file through the file protocol alone.
class FfmpegMovieWriter : public MovieWriter
{
public:
    static Result<std::unique_ptr<MovieWriter>> create(const QString &path, const MovieSettings &settings);

    const QString &path() const override { return mPath; }
    Error addVideoFrame(const VideoFrame &frame) override;
    Error addAudioSamples(std::span<const float> interleaved) override;
    Error finish() override;

private:
    // One track being written: its stream, its encoder and the frame it fills.
    struct Track
    {
        AVStream *stream = nullptr;
        CodecContextPointer encoder;
        FramePointer frame;
        int64_t next = 0; // the time of the next frame, in the encoder's time base
    };

    FfmpegMovieWriter(QString path, MovieSettings settings);
    Error start();
    Error addTrack(Track &track, Result<const AVCodec *> codec, bool video);
    Error allocateFrame(Track &track);
    Error convert(const VideoFrame &frame);
    Error encodeAudio(int samples);
    Error encode(Track &track, const AVFrame *frame);
    Error failure(MovieErrorCode code, const QString &what, int error) const;
    Error refusal(const QString &what) const;

    QString mPath;
    MovieSettings mSettings;
    OutputContextPointer mOutput;
    PacketPointer mPacket;
    ScaleContextPointer mScaler;
    Track mVideo;
    Track mAudio;
    std::vector<float> mPendingSamples; // interleaved; fewer than one audio frame holds
    bool mFinished = false;
};

} // namespace platform::av
