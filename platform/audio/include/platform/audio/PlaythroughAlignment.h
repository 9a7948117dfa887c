#pragma once

#include "platform/audio/AudioBuffers.h"
#include "platform/audio/PlaythroughDriftFollower.h"
#include "platform/audio/SampleTimeRing.h"

#include <atomic>
#include <memory>

namespace platform {

// Where the output of a play-through reads the ring its capture fills: a
// play-through offset behind the input, measured from the first sample
// times both sides see, and at the playback rate that keeps the ring at its
// fill while the two devices' clocks drift apart. The capture's thread tells
// its slices' times, the output's thread fetches; no lock between them.
class PlaythroughAlignment
{
public:
    enum class Fetched {
        Silence,     // nothing to read yet: the buffers are silent
        Read,        // the buffers hold the ring's frames
        ReaderAhead, // the range is not captured yet: silent, and the reader falls back a slice
        RingError,   // the ring answered otherwise: silent
    };

    // `deviceOffsets`: the frames the devices' buffers and queues hold
    // between capture and output; `rate`: the ring's rate. Not while the
    // devices run; the clocks are aligned afresh at the next slices.
    void reset(double deviceOffsets, double rate);

    // On the capture's thread, for every slice before it is stored.
    void inputArrived(qint64 sampleTime);
    // On the output's thread: `buffers.frames()` frames for the output's
    // slice at `sampleTime`; `status` is the ring's answer.
    Fetched fetch(const SampleTimeRing &ring, AudioBuffers &buffers, qint64 sampleTime, SampleTimeRing::Status &status);
    // The rate to play the fetched frames at.
    double playbackRate() const { return mRate.load(std::memory_order_acquire); }

private:
    void alignClocks();
    void anchorBehindNewest(const SampleTimeRing &ring, double time, qsizetype frames);

    double mDeviceOffsets = 0;
    double mSampleRate = 48000;
    std::atomic<double> mFirstInputTime = -1;
    std::atomic<double> mFirstOutputTime = -1;
    std::atomic<double> mOffset = 0;
    std::atomic<double> mRate = 1;
    // The capture's own: the latest slice times while the output has not started.
    double mInputHistory[3] = {};
    int mInputHistoryCount = 0;
    // The output's own.
    bool mReading = false;
    std::unique_ptr<PlaythroughDriftFollower> mDrift;
};

} // namespace platform
