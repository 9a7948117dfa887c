#pragma once

#include "platform/av/AudioSampleSequence.h"
#include "platform/av/MediaTime.h"

#include "MovieInput.h"
#include "TrackDecoder.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <chrono>
#include <optional>

namespace platform::av {

struct ResampleContextFreer
{
    void operator()(SwrContext *context) const { swr_free(&context); }
};
using ResampleContextPointer = std::unique_ptr<SwrContext, ResampleContextFreer>;

// The sound of an audio track (the first unless told) from a time on: seeks once, decodes
// forward and turns what the decoder gives into interleaved float samples of
// the rate and channels asked for (libswresample), passing over the samples
// before the time.
class FfmpegAudioSampleSequence : public AudioSampleSequence
{
public:
    static Result<std::unique_ptr<AudioSampleSequence>> open(const QString &path, std::chrono::milliseconds timeBudget,
                                                             const MediaTime &start, int sampleRate, int channels,
                                                             int track = 0);

    int sampleRate() const override { return mSampleRate; }
    int channels() const override { return mChannels; }
    Result<std::vector<float>> next() override;

private:
    FfmpegAudioSampleSequence(std::unique_ptr<MovieInput> input, AVStream &stream, int sampleRate, int channels);
    Error openDecoder();
    Error openResampler();
    // What the resampler makes of the frame (of the rest it holds when null).
    Result<std::vector<float>> resampled(const AVFrame *frame);
    // Learns from the first frame how many moments come before the start.
    void placeStart(const AVFrame &frame);

    std::unique_ptr<MovieInput> mInput;
    AVStream &mStream;
    const int mSampleRate;
    const int mChannels;
    std::optional<TrackDecoder> mDecoder;
    ResampleContextPointer mResampler;
    FramePointer mFrame;
    MediaTime mStart;
    bool mStartPlaced = false; // the samples before the start are known
    qint64 mToDrop = 0;        // moments still to pass over
    bool mEnded = false;
};

} // namespace platform::av
