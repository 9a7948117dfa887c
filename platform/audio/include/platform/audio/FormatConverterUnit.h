#pragma once

#include "platform/audio/ResamplingUnit.h"

#include <vector>

struct soxr;

namespace platform {

// Brings its input to the output's format: the rate through a sample-rate
// converter, the channels through a channel map (for each output channel the
// input channel it plays, -1 for silence; by default by number, a mono input
// on every channel).
class FormatConverterUnit : public ResamplingUnit
{
public:
    FormatConverterUnit();
    ~FormatConverterUnit() override;

    // Before initialize(); one entry per output channel.
    AudioStatus setChannelMap(std::vector<int> map);
    const std::vector<int> &channelMap() const { return mChannelMap; }

protected:
    void mapChannels(const AudioBuffers &input, qsizetype frames, float *const *destination, qsizetype offset) const override;
    AudioStatus prepareResampler() override;
    void resample(const float *const *input, size_t &inputFrames, float *const *output, size_t &outputFrames) override;
    double inputFramesPerOutputFrame() const override;

private:
    struct soxr *mResampler = nullptr;
    std::vector<int> mChannelMap;
};

} // namespace platform
