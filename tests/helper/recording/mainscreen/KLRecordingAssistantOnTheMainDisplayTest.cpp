// The frame-rate warning of the real recording assistant: a camera beside the
// screen at 60 frames a second runs at 30 on a 4K main display, so the
// assistant warns at the camera row when the camera is switched on; on a
// smaller main display it does not. The main display is a RandR monitor of
// the test's X server.

#include "HeardPanelDelegate.h"

#include "helper/recording/KLRecordFPSAlert.h"
#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLRecordingAssistantCameraOptions.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExtDeviceList.h"

#include "platform/camera/TestPatternCameras.h"
#include "platform/sound/SoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/TestCameraFolder.h"
#include "testsupport/TestDesktop.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class KLRecordingAssistantOnTheMainDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.isConnected());
        platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("no sound in these tests")));
        platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
        KLExtDeviceList::resetExternalDeviceList();
        ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("cam-a"), QStringLiteral("Test Camera A"))));
        KLUserDefaults::setBool(true, KLRecordingAssistantCameraOptions::kCustomRecordingKey);
        KLUserDefaults::setInteger(KLRecordingAssistantCameraOptions::kHighFrameRate, KLRecordingAssistantCameraOptions::kRecordFPSKey);
    }
    void TearDown() override
    {
        desktop.removeMonitors({ "main" });
        platform::Cameras::setShared(nullptr);
        KLExtDeviceList::resetExternalDeviceList();
        platform::SoundServer::setShared(nullptr);
    }

    testsupport::TestCameraFolder cameras;
    TestDesktop desktop { ownDisplayName() };
    HeardPanelDelegate delegate;
};

} // namespace

TEST_F(KLRecordingAssistantOnTheMainDisplay, ACameraAtSixtyFramesIsWarnedAboutOnlyOnA4KMainDisplay)
{
    const struct
    {
        QSize display;
        KLRecordFPSAlert::Place place;
    } cases[] = {
        { { 5120, 2880 }, KLRecordFPSAlert::CameraRow },
        { { 1920, 1080 }, KLRecordFPSAlert::Hidden },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.display.width());
        desktop.removeMonitors({ "main" });
        ASSERT_NE(desktop.setMonitor("main", QRect(QPoint(), c.display), true, true), 0u);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return QGuiApplication::primaryScreen()->size() == c.display; }))
            << QGuiApplication::primaryScreen()->size().width();

        KLRecordingAssistant assistant(delegate, false, {});
        assistant.putupPanelAtPoint(QPointF(960, 540));
        const KLRecordingAssistantCameraOptions &camera = *assistant.cameraOptions();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return camera.outlets().cameraCheckbox->isEnabled(); }));
        ASSERT_EQ(camera.recordFPSAlert().place(), KLRecordFPSAlert::Hidden) << "no camera chosen yet";
        camera.outlets().cameraCheckbox->click();
        EXPECT_EQ(camera.recordFPSAlert().place(), c.place);
        EXPECT_EQ(camera.outlets().recordFPSAlertView->isVisibleTo(camera.outlets().section), c.place != KLRecordFPSAlert::Hidden);
        EXPECT_TRUE(delegate.heard.isEmpty()) << "the warning only informs";
        assistant.removePanel();
    }
}
