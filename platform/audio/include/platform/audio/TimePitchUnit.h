#pragma once

#include "platform/audio/AudioBuffers.h"
#include "platform/audio/EffectUnit.h"
#include "platform/audio/FrameRing.h"

#include <atomic>
#include <memory>
#include <semaphore>
#include <thread>

namespace RubberBand {
class RubberBandStretcher;
}

namespace platform {

// Shifts the pitch and keeps the time: a phase-vocoder stretcher in its
// real-time mode. Rendering only hands the input to a worker thread through
// one lock-free ring and takes the worker's output from another, so it never
// waits on the stretcher; the output comes a fixed delay later.
// Rendered offline (kOfflineRenderProperty 1), the stretcher runs in the
// render call itself.
class TimePitchUnit : public EffectUnit
{
public:
    static constexpr quint32 kPitch = 1;      // cents
    static constexpr quint32 kSmoothness = 3; // 0 to 1: transients crisp, mixed or smooth
    static constexpr quint32 kTightness = 4;  // 0 to 1: below a half, channels' phases apart
    static constexpr quint32 kOfflineRenderProperty = 37;

    TimePitchUnit();
    ~TimePitchUnit() override;

    AudioStatus setIntegerProperty(quint32 id, AudioScope scope, quint32 element, quint32 value) override;
    std::optional<quint32> integerProperty(quint32 id, AudioScope scope, quint32 element) const override;

    // Whether the worker has taken all the input it can use.
    bool isCaughtUp() const;
    // Slices that had to be filled with silence after the output began.
    quint64 underruns() const { return mUnderruns.load(std::memory_order_relaxed); }

protected:
    AudioStatus prepare() override;
    void processInPlace(AudioBuffers &buffers) override;

private:
    void stop();
    void runWorker();
    // The worker's turn: all the whole chunks of input through the stretcher.
    void stretchWhatCame();
    void applySettings();

    std::unique_ptr<RubberBand::RubberBandStretcher> mStretcher;
    FrameRing mInput;
    FrameRing mOutput;
    AudioBuffers mChunk;     // the worker's
    AudioBuffers mStretched; // the worker's
    std::thread mWorker;
    std::counting_semaphore<> mWake { 0 };
    std::atomic<bool> mStopping = false;
    bool mOffline = false;
    bool mPrimed = false; // the render thread's
    float mAppliedPitch = 0;
    int mAppliedOptions = -1;
    std::atomic<quint64> mUnderruns = 0;
};

} // namespace platform
