#include "helper/recording/KLAudioDeviceHandler.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class AccidentalDefault : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(server.isRunning());
        server.usePulseServer();
        platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
        other = platform::SoundServer::shared().openMixer().value();
    }
    void TearDown() override
    {
        KLAppStatus::sharedAppStatus().resetAppStatus(KLAppStatus::RecordingSession);
        platform::SoundServer::setShared(nullptr);
    }

    QString defaultSink() const { return other->defaultSink().value(); }

    PrivateSoundServer server { { QStringLiteral("module-null-sink sink_name=Speakers"),
                                  QStringLiteral("module-null-sink sink_name=Headset") } };
    std::unique_ptr<platform::SoundMixer> other;
};

} // namespace

TEST_F(AccidentalDefault, TheDeviceMadeTheDefaultOutsideARecordingGoesBackToTheLastRealSink)
{
    KLAudioDeviceHandler handler;
    ASSERT_TRUE(other->setDefaultSink(QStringLiteral("Headset")).isNull());
    handler.listenForAccidentalAudioOutputDeviceChange();
    ASSERT_TRUE(handler.isListening());
    EXPECT_EQ(handler.activeDevice(), QStringLiteral("Headset"));

    // Another program loads the device and makes it the default.
    ASSERT_TRUE(other->loadVirtualSink({ kVirtualAudioDeviceName, kVirtualAudioDeviceName, 48000, QStringLiteral("other"), QCoreApplication::applicationPid() }));
    ASSERT_TRUE(other->setDefaultSink(kVirtualAudioDeviceName).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return defaultSink() == QStringLiteral("Headset"); }));

    // During a recording it stays.
    KLAppStatus::sharedAppStatus().setAppStatus(KLAppStatus::RecordingSession);
    ASSERT_TRUE(other->setDefaultSink(kVirtualAudioDeviceName).isNull());
    handler.correctOutputDeviceIfNecessary();
    EXPECT_EQ(defaultSink(), kVirtualAudioDeviceName);

    // The last real sink gone, the default goes to the first other one.
    KLAppStatus::sharedAppStatus().resetAppStatus(KLAppStatus::RecordingSession);
    ASSERT_TRUE(other->unloadVirtualSink(QStringLiteral("Headset")).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return defaultSink() == QStringLiteral("Speakers"); }));
    EXPECT_TRUE(handler.isOutputDevice(QStringLiteral("Speakers")));
    EXPECT_FALSE(handler.isOutputDevice(QStringLiteral("Headset")));

    handler.stopListeningForAudioOutputDeviceChange();
    EXPECT_FALSE(handler.isListening());
}

TEST_F(AccidentalDefault, ADeviceThatIsTheDefaultAtTheStartIsJudgedAtOnce)
{
    ASSERT_TRUE(other->loadVirtualSink({ kVirtualAudioDeviceName, kVirtualAudioDeviceName, 48000, QStringLiteral("other"), QCoreApplication::applicationPid() }));
    ASSERT_TRUE(other->setDefaultSink(kVirtualAudioDeviceName).isNull());
    KLAudioDeviceHandler handler;
    handler.listenForAccidentalAudioOutputDeviceChange();
    EXPECT_EQ(defaultSink(), QStringLiteral("Speakers"));
    EXPECT_EQ(handler.activeDevice(), QStringLiteral("Speakers"));
}
