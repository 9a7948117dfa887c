#pragma once

#include "platform/audio/AudioUnit.h"

namespace platform {

// A unit of one input and one output at other rates: it pulls what its
// resampler needs from its input, at the input's rate and counted on its
// own input time line, keeps what the resampler has not taken yet, and
// brings the input's channels to the output's first. A resampler that may
// stand aside (a rate of exactly 1 between equal rates) hands its input on
// as it is, as late as its filter would: the frames it last took are kept,
// so that it starts again on them without a step in the sound.
class ResamplingUnit : public AudioUnit
{
protected:
    explicit ResamplingUnit(AudioComponentDescription description);

    // The output's channel for each input channel: by number, a mono input to
    // every output channel, input channels beyond the output's dropped.
    virtual void mapChannels(const AudioBuffers &input, qsizetype frames, float *const *destination, qsizetype offset) const;
    virtual AudioStatus prepareResampler() = 0;
    // Takes up to inputFrames frames and gives up to outputFrames, each set
    // to what was done.
    virtual void resample(const float *const *input, size_t &inputFrames, float *const *output, size_t &outputFrames) = 0;
    // About how many input frames one output frame takes.
    virtual double inputFramesPerOutputFrame() const = 0;
    // Whether the input goes on unchanged for now.
    virtual bool passesThrough() const { return false; }
    // How many frames the resampler holds back; at most kKeptFrames / 2.
    virtual qsizetype resamplerDelayFrames() const { return 0; }
    // The resampler starts again on the frames last taken, twice its delay
    // of them, after passing through.
    virtual void restartResampler(const float *const * /*taken*/, qsizetype /*frames*/) {}

    static constexpr qsizetype kKeptFrames = 256;

    AudioStatus prepare() override;
    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;

private:
    AudioStatus pullMore(qsizetype wanted);
    void dropTaken(qsizetype taken);
    AudioStatus passThrough(AudioBuffers &buffers);
    void silenceFrom(AudioBuffers &buffers, qsizetype frame) const;

    // The last kKeptFrames frames taken, oldest first.
    AudioBuffers mTaken;
    std::vector<const float *> mTakenPointers;
    bool mPassingThrough = false;

    AudioBuffers mPending;
    qsizetype mPendingFrames = 0;
    qint64 mInputSampleTime = 0;
    std::vector<const float *> mPendingPointers;
    std::vector<float *> mOutputPointers;
};

} // namespace platform
