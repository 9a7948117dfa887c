/*
 * Plays the capture click against a private PulseAudio server whose sink is recorded, and compares
 * the loudest sample with the setting on and with it off. A second test puts a NullSoundServer in
 * place and checks that the same request leaves no warning in the log. Both tests work through the
 * shared sound server and the stored setting, which the fixture resets after each test.
 */
#include "helper/capture/KLCaptureEffectUtility.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/sound/PulseSoundServer.h"

#include "testsupport/LogCapture.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/SoundRecording.h"

#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// What the device heard while a capture asked for its click.
QList<qint16> clickHeard(const PrivateSoundServer &server)
{
    SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
    EXPECT_TRUE(recording.isRecording());
    KLCaptureEffectUtility::playClickSoundForCapture();
    // The click may still be at work on the global thread pool when the call returns, so the
    // recording is stopped after the pool is idle.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    return recording.stop();
}

class KLCaptureEffectUtilityTest : public testing::Test
{
protected:
    void TearDown() override
    {
        platform::SoundServer::setShared(nullptr);
        KLUserDefaults::setInteger(1, KLCaptureEffectUtility::kPlayClickSoundKey);
    }
};

} // namespace

TEST_F(KLCaptureEffectUtilityTest, TheClickSoundsThroughTheSoundServerWhenTheSettingIsOn)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());

    KLUserDefaults::setInteger(1, KLCaptureEffectUtility::kPlayClickSoundKey);
    EXPECT_GT(SoundRecording::peak(clickHeard(server)), 4000);
    KLUserDefaults::setInteger(0, KLCaptureEffectUtility::kPlayClickSoundKey);
    // The same server and sink are used again, so the silence comes from the setting and not from
    // a missing device.
    EXPECT_EQ(SoundRecording::peak(clickHeard(server)), 0);
}

TEST_F(KLCaptureEffectUtilityTest, WithoutASoundServerTheCaptureIsSilent)
{
    platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("none here")));
    KLUserDefaults::setInteger(1, KLCaptureEffectUtility::kPlayClickSoundKey);
    // Set up before the request and read after the pool is idle, so that a warning from a pool
    // thread counts too.
    const testsupport::LogCapture log;
    KLCaptureEffectUtility::playClickSoundForCapture();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty()) << qPrintable(log.messages().join(u'\n'));
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
}
