/*
 * Runs the installation of the sound device once with a private PulseAudio server and once with no
 * server to talk to, and checks what is reported. Each test puts its own sound server in place
 * before it installs, because the installer works with the shared one. Alerts are recorded, so
 * that their number and text can be checked.
 */
#include "helper/recording/KLDeviceInstaller.h"

#include "shared/utilities/KLAudioDriverHandler.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/PrivateSoundServer.h"

#include "platform/sound/PulseSoundServer.h"

#include <gtest/gtest.h>

namespace {

struct Report
{
    // These start values match no expected outcome, so a completion that is never called can't
    // pass for a good report.
    int calls = 0;
    quint64 result = 99;
    bool restart = true;
};

Report install()
{
    Report report;
    // The completion writes to a local by reference, so it has to run before this call returns.
    KLDeviceInstaller().handleInstallationWithCompletion([&](quint64 result, bool restart) {
        ++report.calls;
        report.result = result;
        report.restart = restart;
    });
    return report;
}

} // namespace

TEST(KLDeviceInstaller, LoadsTheDeviceWithoutAskingAndReportsItInstalled)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
    const auto alerts = testsupport::AlertRecorder::install();

    const Report report = install();
    EXPECT_EQ(report.calls, 1);
    EXPECT_EQ(report.result, KLDeviceInstaller::kInstalled);
    EXPECT_FALSE(report.restart);
    EXPECT_FALSE(KLAudioDriverHandler::isDriverHidden());
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

TEST(KLDeviceInstaller, WithoutASoundServerTheWindowShowsTheReasonAndTheRunFailed)
{
    platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("the socket is gone")));
    const auto alerts = testsupport::AlertRecorder::install();

    const Report report = install();
    // A failure also completes exactly once, and it asks for no restart.
    EXPECT_EQ(report.calls, 1);
    EXPECT_EQ(report.result, KLDeviceInstaller::kFailed);
    EXPECT_FALSE(report.restart);
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("the socket is gone")));
}
