/*
 * Checks that the virtual device does not stay the default output outside a recording, using a
 * private sound server with two real sinks. The handler remembers the last real default and puts
 * it back when the virtual device takes over, or falls back to the first real sink. The app
 * status, shared by the whole process, decides whether it steps in.
 */
#include "helper/recording/KLAudioDeviceHandler.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class AccidentalDefault : public PrivateSoundServerTest
{
protected:
    // The order matters: Speakers is the first sink, so a return to Headset can only come from the
    // handler's memory.
    AccidentalDefault() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers"),
                                                   QStringLiteral("module-null-sink sink_name=Headset") }) {}

    void TearDown() override
    {
        // A failed ASSERT leaves the test early with the recording status still set, and the next
        // test's handler would then leave the virtual device alone.
        KLAppStatus::sharedAppStatus().resetAppStatus(KLAppStatus::RecordingSession);
        PrivateSoundServerTest::TearDown();
    }

    QString defaultSink() const { return mixer->defaultSink().value(); }
};

} // namespace

TEST_F(AccidentalDefault, TheDeviceMadeTheDefaultOutsideARecordingGoesBackToTheLastRealSink)
{
    KLAudioDeviceHandler handler;
    ASSERT_TRUE(mixer->setDefaultSink(QStringLiteral("Headset")).isNull());
    handler.listenForAccidentalAudioOutputDeviceChange();
    ASSERT_TRUE(handler.isListening());
    EXPECT_EQ(handler.activeDevice(), QStringLiteral("Headset"));

    // Another program loads the device and makes it the default.
    ASSERT_TRUE(mixer->loadVirtualSink({ kVirtualAudioDeviceName, kVirtualAudioDeviceName, 48000, QStringLiteral("other"), QCoreApplication::applicationPid() }));
    ASSERT_TRUE(mixer->setDefaultSink(kVirtualAudioDeviceName).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return defaultSink() == QStringLiteral("Headset"); }));

    // During a recording it stays.
    KLAppStatus::sharedAppStatus().setAppStatus(KLAppStatus::RecordingSession);
    ASSERT_TRUE(mixer->setDefaultSink(kVirtualAudioDeviceName).isNull());
    // Called directly, because waiting for events could not show that a correction stays away.
    handler.correctOutputDeviceIfNecessary();
    EXPECT_EQ(defaultSink(), kVirtualAudioDeviceName);

    // The last real sink gone, the default goes to the first other one.
    KLAppStatus::sharedAppStatus().resetAppStatus(KLAppStatus::RecordingSession);
    // The status is reset before this, or the handler would still hold back. With the remembered
    // Headset gone, Speakers is the only real sink left.
    ASSERT_TRUE(mixer->unloadVirtualSink(QStringLiteral("Headset")).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return defaultSink() == QStringLiteral("Speakers"); }));
    EXPECT_TRUE(handler.isOutputDevice(QStringLiteral("Speakers")));
    EXPECT_FALSE(handler.isOutputDevice(QStringLiteral("Headset")));

    handler.stopListeningForAudioOutputDeviceChange();
    EXPECT_FALSE(handler.isListening());
}

TEST_F(AccidentalDefault, ADeviceThatIsTheDefaultAtTheStartIsJudgedAtOnce)
{
    // The device becomes the default before the handler exists, so no later change would alert it:
    // listening has to begin with a check of its own. No events are waited for, and with no real
    // sink remembered the choice is Speakers.
    ASSERT_TRUE(mixer->loadVirtualSink({ kVirtualAudioDeviceName, kVirtualAudioDeviceName, 48000, QStringLiteral("other"), QCoreApplication::applicationPid() }));
    ASSERT_TRUE(mixer->setDefaultSink(kVirtualAudioDeviceName).isNull());
    KLAudioDeviceHandler handler;
    handler.listenForAccidentalAudioOutputDeviceChange();
    EXPECT_EQ(defaultSink(), QStringLiteral("Speakers"));
    EXPECT_EQ(handler.activeDevice(), QStringLiteral("Speakers"));
}
