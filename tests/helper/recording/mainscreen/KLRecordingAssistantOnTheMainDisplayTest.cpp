// The frame-rate warning of the real recording assistant: a camera beside the
// screen at 60 frames a second runs at 30 on a 4K main display, so the
// assistant warns at the camera row when the camera is switched on; on a
// smaller main display it does not. The main display is a RandR monitor of
// the test's X server.

#include "HeardPanelDelegate.h"

#include "helper/recording/KLRecordFPSAlert.h"
#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLRecordingAssistantCameraOptions.h"
#include "helper/recording/KLRecordingAssistantWIndow.h"

#include "shared/defaults/KLRecordingSettingsSchema.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExtDeviceList.h"

#include "platform/camera/TestPatternCameras.h"
#include "platform/sound/SoundServer.h"
#include "platform/ui/Button.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/TestCameraFolder.h"
#include "testsupport/TestDesktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class KLRecordingAssistantOnTheMainDisplay : public ::testing::Test
{
protected:
    inline static const QByteArray kMonitor = "main";

    void SetUp() override
    {
        ASSERT_TRUE(desktop.isConnected());
        platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("no sound in these tests")));
        platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
        KLExtDeviceList::resetExternalDeviceList();
        ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("cam-a"), QStringLiteral("Test Camera A"))));
        KLUserDefaults::setBool(true, KLRecordingAssistantCameraOptions::kCustomRecordingKey);
        recordingsettings::kFramesPerSecond.write(KLRecordingAssistantCameraOptions::kHighFrameRate);
    }
    void TearDown() override
    {
        // The server's whole screen is the main display again before the next case sets one up.
        desktop.removeMonitors({ kMonitor });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return QGuiApplication::primaryScreen()->size() != mDisplay; }));
        platform::Cameras::setShared(nullptr);
        KLExtDeviceList::resetExternalDeviceList();
        platform::SoundServer::setShared(nullptr);
    }

    // The main display set up through RandR at that size, a real assistant put
    // up on it, and the camera switched on at 60 frames a second: where the
    // warning shows.
    void expectTheWarningOn(const QSize &display, KLRecordFPSAlert::Place place)
    {
        mDisplay = display;
        ASSERT_NE(desktop.setMonitor(kMonitor, QRect(QPoint(), display), true, true), 0u);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return QGuiApplication::primaryScreen()->size() == display; }))
            << QGuiApplication::primaryScreen()->size().width();

        KLRecordingAssistant assistant(delegate, false, {});
        assistant.putupPanelAtPoint(QPointF(960, 540));
        const KLRecordingAssistantCameraOptions &camera = *assistant.cameraOptions();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return camera.outlets().cameraCheckbox->isEnabled(); }));
        ASSERT_EQ(camera.recordFPSAlert().place(), KLRecordFPSAlert::Hidden) << "no camera chosen yet";
        camera.outlets().cameraCheckbox->performClick();
        EXPECT_EQ(camera.recordFPSAlert().place(), place);
        EXPECT_EQ(camera.outlets().recordFPSAlertView->isVisibleTo(camera.outlets().section), place != KLRecordFPSAlert::Hidden);
        EXPECT_TRUE(delegate.heard.isEmpty()) << "the warning only informs";
        if (place == KLRecordFPSAlert::CameraRow) {
            const KLRecordingAssistantCameraOptions::Outlets &o = camera.outlets();
            const auto top = [&](const QWidget *widget) { return widget->mapTo(o.section, QPoint()).y(); };
            EXPECT_TRUE(testsupport::processEventsUntil(
                [&] { return top(o.cameraPopup) >= top(o.recordFPSAlertView) + o.recordFPSAlertView->height(); }))
                << "the warning stands above the camera's list once the page has made room";
        }
        QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
        assistant.outlets().mRecordingAssistant->grab().save(
            QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-on-%1.png").arg(display.width()));
        assistant.removePanel();
    }

    testsupport::TestCameraFolder cameras;
    TestDesktop desktop { ownDisplayName() };
    QSize mDisplay;
    HeardPanelDelegate delegate;
};

} // namespace

TEST_F(KLRecordingAssistantOnTheMainDisplay, ACameraAtSixtyFramesIsWarnedAboutAtTheCameraRowOnA4KMainDisplay)
{
    expectTheWarningOn({ 5120, 2880 }, KLRecordFPSAlert::CameraRow);
}

TEST_F(KLRecordingAssistantOnTheMainDisplay, ACameraAtSixtyFramesIsNotWarnedAboutOnAFullHDMainDisplay)
{
    expectTheWarningOn({ 1920, 1080 }, KLRecordFPSAlert::Hidden);
}
