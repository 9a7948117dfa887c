#include "platform/audio/ResamplingUnit.h"

#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Enough passes for any ratio the resamplers take; a resampler that gives
// nothing after them leaves the rest of the slice silent.
constexpr int kMaximumResamplingPasses = 16;

} // namespace

ResamplingUnit::ResamplingUnit(AudioComponentDescription description) : AudioUnit(description, 1, 1)
{
}

AudioStatus ResamplingUnit::prepare()
{
    const int channels = outputFormat(0).channels;
    mPending.allocate(channels, 2 * kMaximumFramesPerSlice);
    mPendingFrames = 0;
    mInputSampleTime = 0;
    mPendingPointers.assign(size_t(channels), nullptr);
    mOutputPointers.assign(size_t(channels), nullptr);
    return prepareResampler();
}

void ResamplingUnit::mapChannels(const AudioBuffers &input, qsizetype frames, float *const *destination, qsizetype offset) const
{
    const int outputChannels = outputFormat(0).channels;
    for (int channel = 0; channel < outputChannels; ++channel) {
        float *into = destination[channel] + offset;
        if (input.channels() == 1 || channel < input.channels())
            std::memcpy(into, input.channel(input.channels() == 1 ? 0 : channel), size_t(frames) * sizeof(float));
        else
            std::memset(into, 0, size_t(frames) * sizeof(float));
    }
}

AudioStatus ResamplingUnit::pullMore(qsizetype wanted)
{
    const qsizetype frames = qBound<qsizetype>(1, wanted, std::min(kMaximumFramesPerSlice, mPending.capacity() - mPendingFrames));
    const AudioStatus status = pullInput(0, frames, mInputSampleTime);
    if (status)
        return status;
    mInputSampleTime += frames;
    mapChannels(inputBuffers(0), frames, mPending.channelPointers(), mPendingFrames);
    mPendingFrames += frames;
    return audiostatus::kNoError;
}

void ResamplingUnit::dropTaken(qsizetype taken)
{
    if (taken <= 0)
        return;
    mPendingFrames -= taken;
    for (int channel = 0; channel < mPending.channels(); ++channel)
        std::memmove(mPending.channel(channel), mPending.channel(channel) + taken, size_t(mPendingFrames) * sizeof(float));
}

AudioStatus ResamplingUnit::process(int, AudioBuffers &buffers, qint64)
{
    const qsizetype wanted = buffers.frames();
    qsizetype produced = 0;
    for (int pass = 0; pass < kMaximumResamplingPasses && produced < wanted; ++pass) {
        const qsizetype room = mPending.capacity() - mPendingFrames;
        const qsizetype needed = qsizetype(std::ceil(double(wanted - produced) * inputFramesPerOutputFrame())) + 8;
        if (mPendingFrames < needed && room > 0)
            if (const AudioStatus status = pullMore(std::min(needed - mPendingFrames, room))) {
                for (int channel = 0; channel < buffers.channels(); ++channel)
                    std::memset(buffers.channel(channel) + produced, 0, size_t(wanted - produced) * sizeof(float));
                return status;
            }
        for (int channel = 0; channel < buffers.channels(); ++channel) {
            mPendingPointers[size_t(channel)] = mPending.channel(channel);
            mOutputPointers[size_t(channel)] = buffers.channel(channel) + produced;
        }
        size_t taken = size_t(mPendingFrames);
        size_t given = size_t(wanted - produced);
        resample(mPendingPointers.data(), taken, mOutputPointers.data(), given);
        dropTaken(qsizetype(taken));
        produced += qsizetype(given);
    }
    for (int channel = 0; channel < buffers.channels(); ++channel)
        std::memset(buffers.channel(channel) + produced, 0, size_t(wanted - produced) * sizeof(float));
    return audiostatus::kNoError;
}

} // namespace platform
