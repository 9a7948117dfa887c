/*
 * Captures from the monitor of a null sink on a private sound server and counts what reaches an
 * observer. An input is prepared with a rate first, then started with the observer, and stopped
 * before the observer goes away. Preparing returns a status where 0 is success, while starting
 * returns an error that is false when all went well.
 */
#include "helper/audioengine/SonvexDeviceAudioInput.h"
#include "QFCoreAudioKit/AudioDeviceList.h"
#include "helper/audioengine/SonvexAudioInputObserver.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct CountingObserver : SonvexAudioInputObserver
{
    // Atomic, because the callback may run on another thread while the test polls the counts.
    std::atomic<qint64> frames = 0;
    std::atomic<int> channels = 0;
    platform::AudioStatus didRenderAudio(platform::AudioBuffers &buffers, quint32 count, qint64) override
    {
        // Stored before the frames are added, so once the test has seen enough frames the channel
        // count is there too.
        channels = buffers.channels();
        frames += count;
        return 0;
    }
    void needsRestart() override {}
};

class SonvexDeviceAudioInputOnAServer : public PrivateSoundServerTest
{
protected:
    SonvexDeviceAudioInputOnAServer() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=First rate=48000 channels=2") }) {}

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        // A skip or a fatal failure in the base class does not stop this method, and without the
        // check it would go on to use a server that may not be running.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.setDefaultSink(QStringLiteral("First")));
    }
};

} // namespace

TEST_F(SonvexDeviceAudioInputOnAServer, CapturesAtTheAskedRateAndHandsOnEverySlice)
{
    AudioDeviceList inputs(true);
    inputs.BuildList();
    // 44100 differs from the sink's 48000, so the asked rate has to win over the device's. 0 asks
    // for no rate and gets the fallback.
    for (const double asked : { 44100.0, 0.0 }) {
        SonvexDeviceAudioInput input(inputs.getDeviceIdForDeviceWithUID(QStringLiteral("First.monitor")));
        ASSERT_EQ(input.prepareWithOutputSampleRate(asked), 0);
        const double expected = asked > 0 ? asked : SonvexDeviceAudioInput::kFallbackSampleRate;
        EXPECT_EQ(input.deviceStreamDescription(), (platform::AudioFormat { expected, 2 }));
        EXPECT_DOUBLE_EQ(input.frameDuration(), double(input.bufferFrameSize()) / expected);
        CountingObserver observer;
        ASSERT_FALSE(input.startAudio(&observer));
        EXPECT_FALSE(input.startAudio(&observer)) << "a running input starts once";
        // A tenth of a second of sound, 4410 frames at 44100 Hz.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return observer.frames.load() >= qint64(expected / 10); }));
        EXPECT_EQ(observer.channels.load(), 2);
        // The observer is destroyed before the input, so the capture has to end here. The second
        // call must change nothing.
        input.stopAudio();
        input.stopAudio();
        EXPECT_FALSE(input.isRunning());
    }
}

TEST_F(SonvexDeviceAudioInputOnAServer, AnInputThatIsNotThereIsNotPrepared)
{
    SonvexDeviceAudioInput input(0xfffffff0);
    EXPECT_NE(input.prepareWithOutputSampleRate(48000), 0);
    CountingObserver observer;
    EXPECT_TRUE(input.startAudio(&observer));
}
