/*
 * Stores slices under their sample times and fetches them back by time, checking both the samples
 * and the status returned. The first test fills the ring past its capacity and asks for ranges
 * inside and outside what is left; the second leaves a gap between two stores.
 */
#include "platform/audio/SampleTimeRing.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each sample is its own sample time, negated on the second channel, so a misplaced frame or
// swapped channels show in the value.
AudioBuffers rampFrom(qint64 first, qsizetype frames)
{
    AudioBuffers buffers(2, frames);
    buffers.setFrames(frames);
    for (qsizetype i = 0; i < frames; ++i) {
        buffers.channel(0)[i] = float(first + i);
        buffers.channel(1)[i] = -float(first + i);
    }
    return buffers;
}

} // namespace

TEST(SampleTimeRing, FetchesWhatItHoldsBySampleTimeAndSaysWhyNotOtherwise)
{
    SampleTimeRing ring;
    ring.allocate(2, 1000);
    EXPECT_EQ(ring.capacity(), 1024);
    // Eight slices make 2048 frames, twice the capacity, so only times 6024 up to 7048 remain.
    for (qint64 time = 5000; time < 5000 + 2048; time += 256)
        ASSERT_EQ(ring.store(rampFrom(time, 256), 256, time), SampleTimeRing::kOk);
    EXPECT_EQ(ring.endTime(), 5000 + 2048);
    EXPECT_EQ(ring.startTime(), 5000 + 1024);

    AudioBuffers out(2, 2048);
    out.setFrames(100);
    EXPECT_EQ(ring.fetch(out, 100, 6500), SampleTimeRing::kOk);
    EXPECT_EQ(out.channel(0)[0], 6500.0f);
    EXPECT_EQ(out.channel(1)[99], -6599.0f);
    // The whole range held, across the ring's end: every frame at its time.
    out.setFrames(1024);
    ASSERT_EQ(ring.fetch(out, 1024, 5000 + 1024), SampleTimeRing::kOk);
    for (qsizetype i = 0; i < 1024; ++i) {
        ASSERT_EQ(out.channel(0)[i], float(5000 + 1024 + i)) << i;
        ASSERT_EQ(out.channel(1)[i], -float(5000 + 1024 + i)) << i;
    }

    struct Case
    {
        qint64 start;
        qsizetype frames;
        SampleTimeRing::Status status;
    };
    // 7000 + 100 runs past 7048, and 5000 lies before 6024. The last range also overruns both
    // ends, but its 2000 frames exceed the capacity and that is the status expected.
    for (const Case &c : { Case { 7000, 100, SampleTimeRing::kAfterNewest }, Case { 5000, 100, SampleTimeRing::kBeforeOldest },
                           Case { 6000, 2000, SampleTimeRing::kTooMuch } }) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(ring.fetch(out, c.frames, c.start), c.status);
    }
}

TEST(SampleTimeRing, ASliceThatDoesNotJoinOnStartsAfresh)
{
    SampleTimeRing ring;
    ring.allocate(2, 1024);
    ring.store(rampFrom(0, 256), 256, 0);
    // Both slices would fit in 1024 frames, yet the gap between 256 and 10000 drops the first.
    ring.store(rampFrom(10000, 256), 256, 10000);
    EXPECT_EQ(ring.startTime(), 10000);
    AudioBuffers out(2, 256);
    out.setFrames(256);
    EXPECT_EQ(ring.fetch(out, 256, 0), SampleTimeRing::kBeforeOldest);
    EXPECT_EQ(ring.fetch(out, 256, 10000), SampleTimeRing::kOk);
    EXPECT_EQ(out.channel(0)[255], 10255.0f);
}
