#pragma once

#include "platform/audio/ResamplingUnit.h"

#include <vector>

struct soxr;

namespace platform {

// Brings its input to the output's format: the rate through a sample-rate
// converter, the channels through a channel map (for each output channel the
// input channel it plays, -1 for silence; by default by number, a mono input
// on every channel). At one rate on both sides it pulls each slice as it is
// asked for, in step with the units beside it, with no delay.
class FormatConverterUnit : public ResamplingUnit
{
public:
    FormatConverterUnit();
    ~FormatConverterUnit() override;

    // Before initialize(); one entry per output channel.
    AudioStatus setChannelMap(std::vector<int> map);
    const std::vector<int> &channelMap() const { return mChannelMap; }

protected:
    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;
    void mapChannels(const AudioBuffers &input, qsizetype frames, float *const *destination, qsizetype offset) const override;
    AudioStatus prepareResampler() override;
    void resample(const float *const *input, size_t &inputFrames, float *const *output, size_t &outputFrames) override;
    double inputFramesPerOutputFrame() const override;

private:
    struct soxr *mResampler = nullptr;
    std::vector<int> mChannelMap;
};

} // namespace platform
