#include "platform/audio/TimePitchUnit.h"

#include <rubberband/RubberBandStretcher.h>

#include <chrono>
#include <cmath>

namespace platform {

namespace {

using RubberBand::RubberBandStretcher;

constexpr qsizetype kChunk = 512;
// Output held back before the first slice, so that the stretcher's uneven
// hops never leave a slice short.
constexpr qsizetype kReserve = 2048;

int optionsFor(float smoothness, float tightness)
{
    const int transients = smoothness < 1.0f / 3 ? RubberBandStretcher::OptionTransientsCrisp
        : smoothness < 2.0f / 3                  ? RubberBandStretcher::OptionTransientsMixed
                                                 : RubberBandStretcher::OptionTransientsSmooth;
    const int phase = tightness < 0.5f ? RubberBandStretcher::OptionPhaseIndependent : RubberBandStretcher::OptionPhaseLaminar;
    return transients | phase;
}

} // namespace

TimePitchUnit::TimePitchUnit()
    : EffectUnit({ audiocodes::kTypeEffect, audiocodes::kSubTypeTimePitch, audiocodes::kManufacturerSystem, 0, 2 })
{
    declareParameter(kPitch, AudioScope::Global, 0, 0, -2400, 2400);
    declareParameter(kSmoothness, AudioScope::Global, 0, 0.5f, 0, 1);
    declareParameter(kTightness, AudioScope::Global, 0, 0.5f, 0, 1);
}

TimePitchUnit::~TimePitchUnit()
{
    stop();
}

AudioStatus TimePitchUnit::setIntegerProperty(quint32 id, AudioScope scope, quint32 element, quint32 value)
{
    if (id != kOfflineRenderProperty || scope != AudioScope::Global || element != 0)
        return audiostatus::kInvalidProperty;
    if (isInitialized())
        return audiostatus::kCannotDoInCurrentContext;
    mOffline = value != 0;
    return audiostatus::kNoError;
}

std::optional<quint32> TimePitchUnit::integerProperty(quint32 id, AudioScope scope, quint32 element) const
{
    if (id != kOfflineRenderProperty || scope != AudioScope::Global || element != 0)
        return std::nullopt;
    return mOffline ? 1u : 0u;
}

bool TimePitchUnit::isCaughtUp() const
{
    return mInput.available() < kChunk;
}

void TimePitchUnit::stop()
{
    if (!mWorker.joinable())
        return;
    mStopping = true;
    mWake.release();
    mWorker.join();
    mStopping = false;
}

AudioStatus TimePitchUnit::prepare()
{
    stop();
    const AudioFormat format = outputFormat(0);
    mAppliedOptions = optionsFor(parameterValue(kSmoothness), parameterValue(kTightness));
    mAppliedPitch = parameterValue(kPitch);
    const int options = RubberBandStretcher::OptionProcessRealTime | RubberBandStretcher::OptionEngineFaster
        | RubberBandStretcher::OptionPitchHighConsistency | RubberBandStretcher::OptionThreadingNever | mAppliedOptions;
    mStretcher = std::make_unique<RubberBandStretcher>(size_t(format.sampleRate), size_t(format.channels), options, 1.0,
                                                       std::pow(2.0, double(mAppliedPitch) / 1200));
    mStretcher->setMaxProcessSize(kChunk);
    mInput.allocate(format.channels, 4 * kMaximumFramesPerSlice);
    mOutput.allocate(format.channels, 8 * kMaximumFramesPerSlice);
    mChunk.allocate(format.channels, kChunk);
    mChunk.setFrames(kChunk);
    mStretched.allocate(format.channels, kMaximumFramesPerSlice);
    mPrimed = false;
    if (!mOffline)
        mWorker = std::thread([this] { runWorker(); });
    return audiostatus::kNoError;
}

void TimePitchUnit::runWorker()
{
    while (!mStopping.load()) {
        (void)mWake.try_acquire_for(std::chrono::milliseconds(100));
        stretchWhatCame();
    }
}

void TimePitchUnit::applySettings()
{
    const float pitch = parameterValue(kPitch);
    if (pitch != mAppliedPitch) {
        mAppliedPitch = pitch;
        mStretcher->setPitchScale(std::pow(2.0, double(pitch) / 1200));
    }
    const int options = optionsFor(parameterValue(kSmoothness), parameterValue(kTightness));
    if (options != mAppliedOptions) {
        mAppliedOptions = options;
        mStretcher->setTransientsOption(options & 0x300);
        mStretcher->setPhaseOption(options & RubberBandStretcher::OptionPhaseIndependent);
    }
}

void TimePitchUnit::stretchWhatCame()
{
    while (mInput.available() >= kChunk) {
        applySettings();
        mInput.read(mChunk.channelPointers(), kChunk);
        mStretcher->process(mChunk.channelPointers(), size_t(kChunk), false);
        for (int ready = mStretcher->available(); ready > 0; ready = mStretcher->available()) {
            const auto frames = std::min<qsizetype>(ready, mStretched.capacity());
            mStretched.setFrames(qsizetype(mStretcher->retrieve(mStretched.channelPointers(), size_t(frames))));
            // A full ring (nobody renders) drops what does not fit.
            mOutput.write(mStretched.channelPointers(), mStretched.frames());
        }
    }
}

void TimePitchUnit::processInPlace(AudioBuffers &buffers)
{
    mInput.write(buffers.channelPointers(), buffers.frames());
    if (mOffline)
        stretchWhatCame();
    else
        mWake.release();
    if (!mPrimed && mOutput.available() >= buffers.frames() + kReserve)
        mPrimed = true;
    if (!mPrimed) {
        buffers.silence();
        return;
    }
    const qsizetype got = mOutput.read(buffers.channelPointers(), buffers.frames());
    if (got == buffers.frames())
        return;
    for (int channel = 0; channel < buffers.channels(); ++channel)
        std::fill(buffers.channel(channel) + got, buffers.channel(channel) + buffers.frames(), 0.0f);
    mUnderruns.fetch_add(1, std::memory_order_relaxed);
}

} // namespace platform
