#include "platform/audio/PlaythroughAlignment.h"

#include <algorithm>

namespace platform {

void PlaythroughAlignment::reset(double deviceOffsets, double rate)
{
    mDeviceOffsets = deviceOffsets;
    mSampleRate = rate;
    mFirstInputTime = -1;
    mFirstOutputTime = -1;
    mOffset = 0;
    mRate = 1;
    mInputHistoryCount = 0;
    mReading = false;
    mDrift = std::make_unique<PlaythroughDriftFollower>(rate);
}

void PlaythroughAlignment::inputArrived(qint64 sampleTime)
{
    const double time = double(sampleTime);
    if (mFirstInputTime.load() < 0) {
        mFirstInputTime = time;
        return;
    }
    if (mFirstOutputTime.load() >= 0)
        return;
    // Until the output starts, the first input time trails the newest slice by two.
    if (mInputHistoryCount == 3) {
        std::rotate(mInputHistory, mInputHistory + 1, mInputHistory + 3);
        mInputHistory[2] = time;
        mFirstInputTime = mInputHistory[0];
    } else {
        mInputHistory[mInputHistoryCount++] = time;
    }
}

// The output reads the sum of the two devices' buffers and queues behind the
// input, measured from the first sample times of both sides.
void PlaythroughAlignment::alignClocks()
{
    mOffset = mDeviceOffsets - (mFirstInputTime.load() - mFirstOutputTime.load());
    mDrift->reset();
    mRate = 1;
    mReading = false;
}

// Until the first frame is read the output may not run yet (a device that
// takes a while to ask for more after its first slice): the reader starts the
// devices' offsets behind the newest frame whenever it starts, rather than as
// far behind as the output took.
void PlaythroughAlignment::anchorBehindNewest(const SampleTimeRing &ring, double time, qsizetype frames)
{
    mOffset = time - (double(ring.endTime()) - mDeviceOffsets - double(frames));
}

PlaythroughAlignment::Fetched PlaythroughAlignment::fetch(const SampleTimeRing &ring, AudioBuffers &buffers, qint64 sampleTime,
                                                          SampleTimeRing::Status &status)
{
    status = SampleTimeRing::kOk;
    const qsizetype frames = buffers.frames();
    const double time = double(sampleTime);
    if (mFirstInputTime.load() < 0 || !mDrift) {
        buffers.silence();
        return Fetched::Silence;
    }
    if (mFirstOutputTime.load() < 0) {
        mFirstOutputTime = time;
        alignClocks();
        buffers.silence();
        return Fetched::Silence;
    }
    if (!mReading)
        anchorBehindNewest(ring, time, frames);
    const double offset = mOffset.load();
    if (offset > time) {
        buffers.silence();
        return Fetched::Silence;
    }
    const qint64 from = qint64(time - offset);
    status = ring.fetch(buffers, frames, from);
    if (status == SampleTimeRing::kOk) {
        mReading = true;
        mRate = mDrift->update(double(ring.endTime() - from), double(frames) / mSampleRate);
        return Fetched::Read;
    }
    buffers.silence();
    if (status == SampleTimeRing::kAfterNewest) {
        mOffset = offset + double(frames);
        return Fetched::ReaderAhead;
    }
    return Fetched::RingError;
}

} // namespace platform
