/*
 * Feeds a resampler with pulled input and fills each output slice from what it gives, or hands the
 * input on unresampled when passesThrough() says so. Pulled frames wait at the front of mPending
 * until they are taken; dropTaken() then moves them into mTaken, which holds the last kKeptFrames
 * of them. That history supplies the delay while passing through, and primes the resampler when
 * resampling begins again. prepare() must have sized the buffers first.
 */
#include "platform/audio/ResamplingUnit.h"

#include <algorithm>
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
    // Two slices of room, so that a whole slice can still be pulled while nearly another one is
    // pending.
    mPending.allocate(channels, 2 * kMaximumFramesPerSlice);
    mPendingFrames = 0;
    mInputSampleTime = 0;
    mPendingPointers.assign(size_t(channels), nullptr);
    mOutputPointers.assign(size_t(channels), nullptr);
    mTaken.allocate(channels, kKeptFrames);
    mTaken.setFrames(kKeptFrames);
    mTaken.silence();
    mTakenPointers.assign(size_t(channels), nullptr);
    mPassingThrough = false;
    return prepareResampler();
}

// Mono input goes to every output channel. Otherwise channels map one to one: outputs without an
// input are zeroed, and inputs past the last output are left out.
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

// Needs room for at least one frame, and pulls no more than one slice, so callers loop for larger
// amounts. On failure neither the input time nor the pending count moves, and the same stretch is
// asked for again.
AudioStatus ResamplingUnit::pullMore(qsizetype wanted)
{
    const qsizetype frames = qBound<qsizetype>(1, wanted, std::min(kMaximumFramesPerSlice, mPending.capacity() - mPendingFrames));
    const AudioStatus status = pullInput(0, frames, mInputSampleTime);
    if (status)
        return status;
    // The input runs on a clock of its own, counted in frames pulled, because it is used up at
    // another pace than the output's sample time.
    mInputSampleTime += frames;
    mapChannels(inputBuffers(0), frames, mPending.channelPointers(), mPendingFrames);
    mPendingFrames += frames;
    return audiostatus::kNoError;
}

// The taken frames leave the pending ones and join the kept ones.
void ResamplingUnit::dropTaken(qsizetype taken)
{
    if (taken <= 0)
        return;
    // If 64 frames were kept and 100 taken, fresh would be 64 and kept 0, so taken frames 36 to 99
    // would replace the whole history. With 10 taken, 54 old frames slide down and 10 join them.
    const qsizetype fresh = std::min(taken, kKeptFrames);
    const qsizetype kept = kKeptFrames - fresh;
    mPendingFrames -= taken;
    for (int channel = 0; channel < mPending.channels(); ++channel) {
        float *keep = mTaken.channel(channel);
        std::memmove(keep, keep + fresh, size_t(kept) * sizeof(float));
        std::memcpy(keep + kept, mPending.channel(channel) + taken - fresh, size_t(fresh) * sizeof(float));
        std::memmove(mPending.channel(channel), mPending.channel(channel) + taken, size_t(mPendingFrames) * sizeof(float));
    }
}

void ResamplingUnit::silenceFrom(AudioBuffers &buffers, qsizetype frame) const
{
    for (int channel = 0; channel < buffers.channels(); ++channel)
        std::memset(buffers.channel(channel) + frame, 0, size_t(buffers.frames() - frame) * sizeof(float));
}

// The input as it came, the resampler's delay late: the last frames taken
// first, then the pending ones.
AudioStatus ResamplingUnit::passThrough(AudioBuffers &buffers)
{
    const qsizetype wanted = buffers.frames();
    while (mPendingFrames < wanted)
        if (const AudioStatus status = pullMore(wanted - mPendingFrames)) {
            silenceFrom(buffers, 0);
            return status;
        }
    const qsizetype delay = resamplerDelayFrames();
    // With a delay of 16 and 512 frames wanted, 16 come from the history and 496 from the pending
    // frames. The last 16 pending ones of the slice enter the history in dropTaken() and open the
    // next slice.
    const qsizetype fromKept = std::min(delay, wanted);
    for (int channel = 0; channel < buffers.channels(); ++channel) {
        float *into = buffers.channel(channel);
        std::memcpy(into, mTaken.channel(channel) + kKeptFrames - delay, size_t(fromKept) * sizeof(float));
        std::memcpy(into + fromKept, mPending.channel(channel), size_t(wanted - fromKept) * sizeof(float));
    }
    dropTaken(wanted);
    return audiostatus::kNoError;
}

AudioStatus ResamplingUnit::process(int, AudioBuffers &buffers, qint64)
{
    if (passesThrough()) {
        mPassingThrough = true;
        return passThrough(buffers);
    }
    if (mPassingThrough) {
        mPassingThrough = false;
        // Two delays' worth of the latest frames goes to the resampler, so kKeptFrames must be at
        // least twice the delay.
        const qsizetype frames = 2 * resamplerDelayFrames();
        for (int channel = 0; channel < mTaken.channels(); ++channel)
            mTakenPointers[size_t(channel)] = mTaken.channel(channel) + kKeptFrames - frames;
        restartResampler(mTakenPointers.data(), frames);
    }
    const qsizetype wanted = buffers.frames();
    qsizetype produced = 0;
    for (int pass = 0; pass < kMaximumResamplingPasses && produced < wanted; ++pass) {
        const qsizetype room = mPending.capacity() - mPendingFrames;
        // For 512 missing frames at 1.5 input frames each this is 768 + 8 = 776. What one pull
        // can't cover is left to the next pass.
        const qsizetype needed = qsizetype(std::ceil(double(wanted - produced) * inputFramesPerOutputFrame())) + 8;
        if (mPendingFrames < needed && room > 0)
            if (const AudioStatus status = pullMore(std::min(needed - mPendingFrames, room))) {
                silenceFrom(buffers, produced);
                return status;
            }
        for (int channel = 0; channel < buffers.channels(); ++channel) {
            mPendingPointers[size_t(channel)] = mPending.channel(channel);
            mOutputPointers[size_t(channel)] = buffers.channel(channel) + produced;
        }
        // Both counts go in as what is on offer and are read afterwards as what was used and made.
        size_t taken = size_t(mPendingFrames);
        size_t given = size_t(wanted - produced);
        resample(mPendingPointers.data(), taken, mOutputPointers.data(), given);
        dropTaken(qsizetype(taken));
        produced += qsizetype(given);
    }
    silenceFrom(buffers, produced);
    return audiostatus::kNoError;
}

} // namespace platform
