#include "helper/audioengine/QFStreamingBufferRules.h"

#include "platform/audio/AudioComponentDescription.h"

#include <gtest/gtest.h>

namespace rules = QFStreamingBufferRules;
using platform::fourCharCode;

// Uncompressed streams wait for ten seconds of audio, all others for the
// configured two; playback starts at the pre-cache, not a byte before.
TEST(QFStreamingBufferRules, PreBuffersByTheStreamsKind)
{
    EXPECT_EQ(rules::bytesForSeconds(rules::kBufferCachingSeconds), 10'584'000u);
    const struct
    {
        const char *type;
        quint64 preCache;
    } cases[] = {
        { "WAVE", 3'528'000 },
        { "AIFF", 3'528'000 },
        { "caff", 3'528'000 },
        { "AIFC", 705'600 },
        { "MPG3", 705'600 },
        { "adts", 705'600 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const quint64 preCache = rules::preCacheBytes(fourCharCode(c.type));
        EXPECT_EQ(preCache, c.preCache);
        EXPECT_TRUE(rules::hasDataForPlayback(preCache + 100, 100, preCache));
        EXPECT_FALSE(rules::hasDataForPlayback(preCache + 99, 100, preCache));
    }
    EXPECT_FALSE(rules::hasDataForPlayback(10, 20, 0));
}

// Above the low-water mark the slice plays, and the download resumes once
// under twice the pre-cache; at or under it the player stops for buffering,
// in test mode only after 32,768 bytes of silence.
TEST(QFStreamingBufferRules, DecidesEachPlayingSlice)
{
    constexpr quint64 preCache = 705'600;
    const struct
    {
        const char *what;
        quint64 available;
        bool testMode;
        quint64 used;
        rules::PlayingSlice expected;
    } cases[] = {
        { "plenty", 2 * preCache, false, 0, { true, false, false } },
        { "under twice the pre-cache", 2 * preCache - 1, false, 0, { true, true, false } },
        { "just above the low water", 8193, false, 0, { true, true, false } },
        { "at the low water", 8192, false, 0, { false, false, true } },
        { "empty", 0, false, 0, { false, false, true } },
        { "test mode, early", 0, true, 32767, { false, false, false } },
        { "test mode, long enough", 0, true, 32768, { false, false, true } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const rules::PlayingSlice slice = rules::playingSlice(c.available, preCache, c.testMode, c.used);
        EXPECT_EQ(slice.play, c.expected.play);
        EXPECT_EQ(slice.resumeDownload, c.expected.resumeDownload);
        EXPECT_EQ(slice.suspend, c.expected.suspend);
    }
    EXPECT_TRUE(rules::shouldPauseDownload(4 * 1000 - 1, 1000));
    EXPECT_FALSE(rules::shouldPauseDownload(4 * 1000, 1000));
}

// The bit rate comes from the format until enough packets were counted,
// then from their mean size; after 4096 packets it no longer changes.
TEST(QFStreamingBufferRules, EstimatesTheBitRate)
{
    // 1152-frame MP3 packets at 44.1 kHz: 417.96 bytes is 128 kbit/s.
    const double packetDuration = 1152.0 / 44100.0;
    rules::PacketCount packets;
    EXPECT_EQ(rules::bitRate(packets, packetDuration, 0, 44100), 0u);
    for (int i = 0; i < 3; ++i)
        packets.count(418);
    EXPECT_NEAR(rules::bitRate(packets, packetDuration, 0, 44100), 128'000, 100);
    // A format of fixed frames (16-bit stereo) keeps its own rate for 64 packets.
    rules::PacketCount pcm;
    for (int i = 0; i < 64; ++i)
        pcm.count(4096);
    EXPECT_EQ(rules::bitRate(pcm, 1024.0 / 44100.0, 4, 44100), 1'411'200u);
    pcm.count(2048);
    EXPECT_LT(rules::bitRate(pcm, 1024.0 / 44100.0, 4, 44100), 1'411'200u);

    for (quint64 i = packets.packets; i < rules::kMaximumCountedPackets; ++i)
        packets.count(418);
    const quint32 settled = rules::bitRate(packets, packetDuration, 0, 44100);
    packets.count(100'000);
    EXPECT_EQ(packets.packets, rules::kMaximumCountedPackets);
    EXPECT_EQ(rules::bitRate(packets, packetDuration, 0, 44100), settled);

    EXPECT_DOUBLE_EQ(rules::duration(1'600'044, 44, 128'000), 100.0);
    EXPECT_EQ(rules::duration(0, 44, 128'000), 0.0);
    EXPECT_EQ(rules::duration(1'600'044, 44, 0), 0.0);
}

// A seek reads from the byte its share of the length gives; one within two
// packet buffers of the end ends playback there; an exact packet offset
// moves the time back by the bytes between.
TEST(QFStreamingBufferRules, EstimatesWhereASeekReads)
{
    const struct
    {
        const char *what;
        double time;
        quint32 offset;
        bool pastTheEnd;
    } cases[] = {
        { "the start", 0, 44, false },
        { "the middle", 50, 800'044, false },
        { "just short of two packet buffers from the end", 99.7, 1'595'244, false },
        { "within two packet buffers of the end", 99.99, 1'600'044 - 2 * 2048, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const rules::SeekEstimate seek = rules::estimateSeek(c.time, 100, 44, 1'600'044, 2048);
        EXPECT_EQ(seek.byteOffset, c.offset);
        EXPECT_EQ(seek.pastTheEnd, c.pastTheEnd);
    }
    const rules::SeekEstimate estimate = rules::estimateSeek(50, 100, 44, 1'600'044, 2048);
    // The packet starts 1,600 bytes earlier: 0.1 s at 128 kbit/s.
    const rules::SeekEstimate exact = rules::exactSeek(estimate, 800'000 - 1'600, 44, 128'000);
    EXPECT_EQ(exact.byteOffset, 798'444u);
    EXPECT_NEAR(exact.seekTime, 49.9, 1e-9);
}
