/*
 * Runs the removal of the app's virtual sound device against a private PulseAudio server, so that
 * the sound setup of the computer is left alone. The fixture loads two null sinks, makes that
 * server the shared one and hands the code under test two callbacks: one records each question and
 * gives a fixed answer, the other counts restarts. The tests then compare what the server still
 * lists with the questions, alerts, restarts and usage events that were recorded.
 */
#include "app/defaults/KLAudioDeviceRemoval.h"

#include "PreferencesTestSupport.h"
#include "platform/sound/PulseSoundServer.h"
#include "shared/utilities/KLAudioDriverHandler.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/PrivateSoundServer.h"

#include <gtest/gtest.h>

namespace {

struct Removal : ::testing::Test
{
    void SetUp() override
    {
        // Skipping here leaves SetUp at once and the test body does not run, but TearDown still
        // does.
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(server.isRunning());
        server.usePulseServer();
        platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
    }
    void TearDown() override
    {
        // The shared server is replaced here because TearDown runs before the fixture's members
        // are destroyed, the private server among them.
        platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("test over")));
    }

    // Both callbacks capture the fixture, so the returned object must not outlive the test. The
    // restart callback only counts, which keeps the test process running.
    KLAudioDeviceRemoval removal(bool answer)
    {
        return KLAudioDeviceRemoval(
            [this, answer](const KLAlertRequest &question) {
                questions.append(question);
                return answer;
            },
            [this] { ++relaunches; });
    }

    // Two sinks are loaded so that a removal can be told from one that takes everything: 2 before,
    // 1 after.
    const PrivateSoundServer server { { QStringLiteral("module-null-sink sink_name=SonvexAudio"),
                                        QStringLiteral("module-null-sink sink_name=Speakers") } };
    preferencestest::RegisteredServices services;
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    QList<KLAlertRequest> questions;
    int relaunches = 0;
};

} // namespace

TEST_F(Removal, AConfirmedRemovalTakesTheDeviceAwayAndStartsTheProgramAgain)
{
    ASSERT_FALSE(KLAudioDriverHandler::isDriverHidden());
    removal(true).uninstallDriver();
    EXPECT_TRUE(KLAudioDriverHandler::isDriverHidden());
    EXPECT_EQ(relaunches, 1);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].messageText.contains(QStringLiteral("SonvexAudio")));
    const auto devices = platform::SoundServer::shared().outputDevices();
    ASSERT_TRUE(devices);
    EXPECT_EQ(devices->size(), 1);
    EXPECT_EQ(services.usage->events.size(), 1);
    EXPECT_EQ(services.usage->events[0].first, kAudioDeviceUsageEvent);
}

TEST_F(Removal, DecliningRemovesNothingAndAFailedRemovalIsReportedWithoutARestart)
{
    removal(false).uninstallDriver();
    EXPECT_FALSE(KLAudioDriverHandler::isDriverHidden());
    EXPECT_EQ(relaunches, 0);

    // removeOutputDevice returns an error that tests false on success. Taking the device away
    // first leaves the confirmed removal below nothing to remove, so it fails.
    ASSERT_FALSE(platform::SoundServer::shared().removeOutputDevice(QStringLiteral("SonvexAudio")));
    removal(true).uninstallDriver();
    EXPECT_EQ(relaunches, 0);
    // The confirmation goes to the fixture's callback and not to this recorder, so the one alert
    // here is the report of the failure.
    ASSERT_EQ(alerts->alerts.size(), 1);
    // One event for each of the two uninstallDriver calls: the declined one and the failed one.
    EXPECT_EQ(services.usage->events.size(), 2);
}

TEST_F(Removal, OnlyAVirtualDeviceOfAValidNameCanBeRemoved)
{
    // True means an error came back. The first name is not a plain device name; the second is well
    // formed, but neither of the two sinks carries it.
    EXPECT_TRUE(platform::SoundServer::shared().removeOutputDevice(QStringLiteral("Sonvex;unload-module 0")));
    EXPECT_TRUE(platform::SoundServer::shared().removeOutputDevice(QStringLiteral("NoSuchDevice")));
}
