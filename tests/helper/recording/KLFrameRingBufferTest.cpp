/*
 * Tests a ring buffer that keeps the latest frames of a stream and finds them by their position in
 * it. Storing moves the kept range forward; it runs from startPosition up to but not including
 * endPosition and spans at most the capacity given to the initialiser. Fetches outside the range
 * and bad arguments are answered with a status, and a refused store leaves the range as it was. A
 * buffer has to be initialised before frames can be stored or fetched.
 */
#include "helper/recording/KLFrameRingBuffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Status = KLFrameRingBufferStatus;

// Frames of one byte each, numbered by their position.
std::vector<unsigned char> framesFrom(qint64 position, qint64 count)
{
    // Each value is one more than its position, so at the small positions used here no frame looks
    // like zero fill: four frames from position 2 are 3, 4, 5 and 6.
    std::vector<unsigned char> frames;
    for (qint64 i = 0; i < count; ++i)
        frames.push_back(static_cast<unsigned char>(position + i + 1));
    return frames;
}

} // namespace

TEST(KLFrameRingBuffer, KeepsTheNewestFramesAndHandsThemBackByPosition)
{
    KLFrameRingBuffer buffer;
    ASSERT_EQ(KLFrameRingBufferInit(buffer, 1, 4), Status::Ok);
    ASSERT_EQ(KLFrameRingBufferStore(buffer, framesFrom(1, 2).data(), 2, 1), Status::Ok);
    ASSERT_EQ(KLFrameRingBufferStore(buffer, framesFrom(3, 3).data(), 3, 3), Status::Ok);
    // Five frames went into room for four. The newest is at 5, so the end is 6 and the start 6 − 4
    // = 2; the frame at 1 is gone.
    EXPECT_EQ(buffer.startPosition, 2);
    EXPECT_EQ(buffer.endPosition, 6);

    std::vector<unsigned char> out(4);
    struct Case
    {
        const char *what;
        qint64 frames;
        qint64 position;
        Status status;
        qint64 answer;
    } cases[] = {
        { "before the oldest", 2, 1, Status::BeforeOldest, 1 },
        { "within, one kept after", 2, 3, Status::Ok, 1 },
        { "the whole ring, wrapping", 4, 2, Status::Ok, 0 },
        { "past the newest", 2, 5, Status::AfterNewest, 1 },
        { "a negative position", 1, -1, Status::BadArgument, 0 },
    };
    // What the answer counts depends on the status. Two frames from 3 end at 5 and leave 6 − 5 = 1
    // after them; two from 5 would end at 7, 1 too far; two from 1 begin 1 before the start at 2.
    for (const Case &c : cases) {
        const KLFrameRingBufferFetchResult result = KLFrameRingBufferFetch(buffer, out.data(), c.frames, c.position);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.frames, c.answer) << c.what;
    }
    // The stored vectors were temporaries and are gone by now, so matching bytes also show that
    // the buffer keeps copies.
    ASSERT_EQ(KLFrameRingBufferFetch(buffer, out.data(), 4, 2).status, Status::Ok);
    EXPECT_EQ(out, framesFrom(2, 4)) << "frames 2 to 5, the ring's start wrapped";
    KLFrameRingBufferDestroy(buffer);
}

TEST(KLFrameRingBuffer, PositionZeroIsAFrameAndStoresOutOfRangeAreRefused)
{
    KLFrameRingBuffer buffer;
    ASSERT_EQ(KLFrameRingBufferInit(buffer, 2, 4), Status::Ok);
    // A frame is two bytes here, but counts and positions still go by frames: these four bytes are
    // two frames.
    const std::vector<unsigned char> first { 10, 11, 20, 21 };
    ASSERT_EQ(KLFrameRingBufferStore(buffer, first.data(), 2, 0), Status::Ok);
    const std::vector<unsigned char> next { 30, 31 };
    ASSERT_EQ(KLFrameRingBufferStore(buffer, next.data(), 1, 2), Status::Ok);
    std::vector<unsigned char> out(6);
    ASSERT_EQ(KLFrameRingBufferFetch(buffer, out.data(), 3, 0).status, Status::Ok) << "the frame at 0 is kept";
    EXPECT_EQ(out, (std::vector<unsigned char> { 10, 11, 20, 21, 30, 31 }));

    // A gap since the newest is zero-filled; a store before the oldest is
    // refused and changes nothing.
    ASSERT_EQ(KLFrameRingBufferStore(buffer, next.data(), 1, 5), Status::Ok);
    std::vector<unsigned char> gap(2);
    ASSERT_EQ(KLFrameRingBufferFetch(buffer, gap.data(), 1, 4).status, Status::Ok);
    EXPECT_EQ(gap, (std::vector<unsigned char> { 0, 0 }));
    // The store at 5 moved the range to 2 up to 6, so position 1 is too old to be written.
    EXPECT_EQ(KLFrameRingBufferStore(buffer, next.data(), 1, 1), Status::BeforeOldest);
    EXPECT_EQ(KLFrameRingBufferStore(buffer, next.data(), 1, -3), Status::BadArgument);
    // The count alone decides: five frames would be ten bytes and this vector holds six, so it
    // must be refused before anything is read.
    EXPECT_EQ(KLFrameRingBufferStore(buffer, out.data(), 5, 6), Status::TooLarge) << "more than the capacity";
    EXPECT_EQ(buffer.startPosition, 2);
    EXPECT_EQ(buffer.endPosition, 6);

    // Far past the newest, the buffer starts anew.
    ASSERT_EQ(KLFrameRingBufferStore(buffer, next.data(), 1, 100), Status::Ok);
    // Position 100 is further past the old end than the ring is long. The gap isn't zero-filled
    // this time, so even 99 is before the oldest.
    EXPECT_EQ(buffer.startPosition, 100);
    EXPECT_EQ(KLFrameRingBufferFetch(buffer, gap.data(), 1, 99).status, Status::BeforeOldest);

    KLFrameRingBufferClear(buffer);
    EXPECT_EQ(KLFrameRingBufferFetch(buffer, gap.data(), 1, 0).status, Status::BeforeOldest) << "empty";
    KLFrameRingBufferDestroy(buffer);
}

TEST(KLFrameRingBuffer, SizesBeyondSixtyFourBitsAreRefused)
{
    KLFrameRingBuffer buffer;
    // About 2^62 bytes times 3 exceeds the signed 64-bit range, so the overflow has to be caught
    // before memory is requested.
    EXPECT_EQ(KLFrameRingBufferInit(buffer, std::numeric_limits<qint64>::max() / 2, 3), Status::TooLarge);
    EXPECT_EQ(KLFrameRingBufferInit(buffer, 0, 3), Status::BadArgument);
    // Neither attempt left any memory behind, so there is nothing to destroy, and fetch and store
    // must refuse the buffer as well.
    EXPECT_FALSE(buffer.data);
    std::vector<unsigned char> out(1);
    EXPECT_EQ(KLFrameRingBufferFetch(buffer, out.data(), 1, 0).status, Status::BadArgument) << "no data";
    EXPECT_EQ(KLFrameRingBufferStore(buffer, out.data(), 1, 0), Status::BadArgument);
}
