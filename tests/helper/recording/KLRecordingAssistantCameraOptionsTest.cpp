// The recording assistant's camera and frame-rate rows against cameras of a
// test pattern that the test plugs in and out.

#include "helper/recording/KLRecordingAssistantCameraOptions.h"
#include "helper/recording/KLCameraPreviewView.h"
#include "helper/recording/KLRecordFPSAlert.h"
#include "helper/recording/KLWebcamRecorder.h"

#include "platform/ui/Button.h"

#include "shared/defaults/KLRecordingSettingsSchema.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExtDeviceList.h"

#include "platform/camera/TestPatternCameras.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestCameraFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Options = KLRecordingAssistantCameraOptions;
using Alert = KLRecordFPSAlert;

// Puts the camera options on a page of their own, over a folder of test cameras that starts with
// none plugged in. A test calls make() before it uses the other helpers, since they reach into the
// options.
class KLRecordingAssistantCameraOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
        // Reset after the switch of cameras, so that the list starts over with the test's cameras
        // in place.
        KLExtDeviceList::resetExternalDeviceList();
        // The page takes ownership of the layout, and its size hint then follows the rows that are
        // shown.
        new QVBoxLayout(&page);
        // The setting is stored outside the fixture and tests choose 60, so each one begins from a
        // written 30.
        recordingsettings::kFramesPerSecond.write(30);
    }
    void TearDown() override
    {
        // The options go while the cameras they worked with are still installed; the shared
        // cameras are taken away after that.
        options.reset();
        platform::Cameras::setShared(nullptr);
        KLExtDeviceList::resetExternalDeviceList();
        // Cleared here rather than in the test that sets it, so that it goes even when a failed
        // ASSERT ends that test early.
        KLUserDefaults::removeObjectForKey(Options::kCustomRecordingKey);
    }

    // The options work on the fixture's recordInfo itself, so an entry they should find must be
    // inserted before this call. The 4K answer is captured by value, because the function outlives
    // this call's argument.
    void make(bool is4K = false)
    {
        options = std::make_unique<Options>(&page, recordInfo, Options::Environment { [is4K] { return is4K; }, {} });
        page.layout()->addWidget(options->outlets().section);
        page.show();
    }
    // Layout requests are posted, not handled at once, so they are delivered first; otherwise the
    // hint could be the one from before a row was shown or hidden. The hint is read instead of the
    // window's height, which need not follow it at once.
    int pageHeight()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return page.sizeHint().height();
    }
    // News of the camera reaches the options through the event loop, so the helper waits until the
    // checkbox is enabled before the test goes on.
    void plugIn()
    {
        ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("cam-a"), QStringLiteral("Test Camera A"))));
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return options->outlets().cameraCheckbox->isEnabled(); }));
    }
    // The cast is unchecked: it relies on the checkbox carrying an opacity effect.
    qreal alpha() const
    {
        return static_cast<QGraphicsOpacityEffect *>(options->outlets().cameraCheckbox->graphicsEffect())->opacity();
    }
    // Finds the row by the rate stored as its data, not by its text, and then calls selectFPS()
    // directly, so the choice does not depend on which signal the popup sends for a change made
    // from code. A rate that is not offered would give index -1.
    void chooseRate(int rate)
    {
        QComboBox *popup = options->outlets().mRecordFPSOptionsPopup;
        popup->setCurrentIndex(popup->findData(rate));
        options->selectFPS(popup->currentIndex());
    }

    testsupport::TestCameraFolder cameras;
    QWidget page;
    QVariantMap recordInfo;
    // Declared last and so destroyed first, before the page, the record info and the camera folder
    // it works with.
    std::unique_ptr<Options> options;
};

} // namespace

TEST_F(KLRecordingAssistantCameraOptionsTest, TheCameraBoxFollowsTheCamerasAndItsPreviewShowsThePicture)
{
    // An id left from an earlier recording whose camera is not plugged in. It is there before
    // make(), so the options meet it as they are built.
    recordInfo.insert("camera", "gone-camera");
    make();
    const Options::Outlets &o = options->outlets();
    EXPECT_FALSE(o.cameraCheckbox->isEnabled());
    EXPECT_EQ(o.cameraCheckbox->state(), platform::Button::kOffState);
    EXPECT_DOUBLE_EQ(alpha(), 0.6);
    EXPECT_FALSE(recordInfo.contains("camera")) << "no camera left: the next assistant must not switch one on";
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    page.grab().save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-camera-row-disabled.png"));

    plugIn();
    // Plugging in brings the checkbox to life but ticks nothing: the popup stays disabled until
    // the box is clicked.
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    EXPECT_FALSE(o.cameraPopup->isEnabled());
    page.grab().save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-camera-row-off.png"));
    // The height with a camera present but switched off. It is the measure for the growth below
    // and for the return to the same height once the camera is pulled out.
    const int closed = pageHeight();
    o.cameraCheckbox->performClick();
    EXPECT_EQ(recordInfo.value("camera").toString(), "cam-a");
    EXPECT_TRUE(o.cameraPopup->isEnabled());
    // The preview starts some time after the click, so the open height is measured after this
    // wait.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return o.cameraContainerView->isPreviewStarted(); }));
    EXPECT_EQ(options->cameraPreviewSeparator(), Options::kPreviewSeparator);
    const int open = pageHeight();
    // A hidden widget takes neither height nor spacing in a box layout, so showing the preview
    // adds its height and one spacing.
    EXPECT_EQ(open - closed, o.cameraContainerView->height() + static_cast<QVBoxLayout *>(o.section->layout())->spacing());
    options->toggleRecordCamera(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(pageHeight(), open) << "switched on twice, the page grows once";
    const QImage picture = o.cameraContainerView->latestImage();
    EXPECT_EQ(picture.size(), QSize(640, 480));
    page.grab().save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-camera-row.png"));

    // Pulling out the camera while it is on must undo all that the click did: the tick, the entry
    // in recordInfo, the recorder and the room for the preview.
    ASSERT_TRUE(cameras.plugOut(QStringLiteral("cam-a")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !o.cameraCheckbox->isEnabled(); }));
    EXPECT_EQ(o.cameraCheckbox->state(), platform::Button::kOffState);
    EXPECT_FALSE(recordInfo.contains("camera"));
    EXPECT_EQ(options->externalDeviceRecorder(), nullptr);
    EXPECT_EQ(options->cameraPreviewSeparator(), Options::kClosedSeparator);
    EXPECT_EQ(pageHeight(), closed);
}

TEST_F(KLRecordingAssistantCameraOptionsTest, TheFrameRateAndCodecAreStored)
{
    make();
    chooseRate(60);
    EXPECT_EQ(recordingsettings::kFramesPerSecond.read(), 60);
    QComboBox *codec = options->outlets().mRecordCodecOptionsPopup;
    // As with the rate, the row is found by its data and the choice is handed over directly.
    codec->setCurrentIndex(codec->findData(1));
    options->selectCodec(codec->currentIndex());
    EXPECT_EQ(recordingsettings::kCompressionType.read(), 1);
    EXPECT_EQ(options->recordFPSAlert().place(), Alert::Hidden) << "no camera, no warning";
}

// The warning needs both a camera that is on and the rate of 60, and it appears in the row whose
// change completed the pair. Camera first and then 60 puts it at the frame rate; 60 first and then
// the camera puts it at the camera. The order of the steps is therefore part of the test.
TEST_F(KLRecordingAssistantCameraOptionsTest, OnA4KSystemTheWarningGoesWhereTheCameraAndTheFrameRateSay)
{
    KLUserDefaults::setBool(true, Options::kCustomRecordingKey);
    make(true);
    plugIn();
    const Options::Outlets &o = options->outlets();
    const int before = pageHeight();
    const Alert &alert = options->recordFPSAlert();

    o.cameraCheckbox->performClick();
    chooseRate(60);
    EXPECT_EQ(alert.place(), Alert::FrameRateRow);
    EXPECT_EQ(alert.fpsBottomConstraint(), alert.room());
    EXPECT_EQ(alert.cameraPopupTopConstraint(), 0);
    EXPECT_EQ(alert.room(), o.recordFPSAlertView->sizeHint().height() + 16);
    QCoreApplication::processEvents();
    const int spacing = static_cast<QVBoxLayout *>(o.section->layout())->spacing();
    // The preview may or may not have opened by now, so its height and spacing are taken off when
    // it shows. What remains is the growth due to the warning.
    const int warned = pageHeight() - (o.cameraContainerView->isHidden() ? 0 : o.cameraContainerView->height() + spacing);
    EXPECT_EQ(warned - before, alert.room() + spacing);
    EXPECT_EQ(recordingsettings::kFramesPerSecond.read(), 60) << "the warning only informs";

    o.cameraCheckbox->performClick();
    EXPECT_EQ(alert.place(), Alert::Hidden);
    o.cameraCheckbox->performClick();
    EXPECT_EQ(alert.place(), Alert::CameraRow);
    EXPECT_EQ(alert.cameraPopupTopConstraint(), alert.room());
    EXPECT_EQ(alert.fpsBottomConstraint(), 0);
    // The camera stays on; the lower rate alone takes the warning away.
    chooseRate(30);
    EXPECT_EQ(alert.place(), Alert::Hidden);
    QCoreApplication::processEvents();

    // Switched off while the options exist, so they have to look at the setting again on later
    // changes.
    KLUserDefaults::setBool(false, Options::kCustomRecordingKey);
    chooseRate(60);
    // The camera is on at this point, so the two clicks switch it off and on again. Both ways to a
    // warning are tried: a new rate with the camera on, and the camera with 60 chosen.
    o.cameraCheckbox->performClick();
    o.cameraCheckbox->performClick();
    EXPECT_EQ(alert.place(), Alert::Hidden) << "without custom recording the warning never shows";
}

// Drives the alert by itself, without the options that normally decide its place, on a page with
// one place for each row.
TEST(KLRecordFPSAlert, ShowingTwiceTakesRoomOnceMovingMovesItAndRemovingGivesItBack)
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *box = new QFrame(&page);
    // A fixed height makes the room predictable: 40 for the box and 16 around it give 56.
    box->setFixedHeight(40);
    QWidget *cameraRow = Alert::makePlace(&page);
    QWidget *frameRateRow = Alert::makePlace(&page);
    column->addWidget(cameraRow);
    column->addWidget(new QWidget(&page));
    column->addWidget(frameRateRow);
    Alert alert(box, cameraRow, frameRateRow);
    page.show();
    const auto height = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return page.sizeHint().height();
    };
    const int before = height();
    EXPECT_EQ(alert.room(), 56);

    // What must hold after a call. Growth is counted from the page without a warning, not from the
    // step before, so room taken twice would show up as a growth that is too large.
    struct Step
    {
        Alert::Place place;
        int camera;
        int frameRate;
        int growth;
    };
    const QList<Step> steps = {
        { Alert::CameraRow, 56, 0, 56 + column->spacing() },
        { Alert::CameraRow, 56, 0, 56 + column->spacing() },
        { Alert::FrameRateRow, 0, 56, 56 + column->spacing() },
        { Alert::CameraRow, 56, 0, 56 + column->spacing() },
        { Alert::Hidden, 0, 0, 0 },
        { Alert::Hidden, 0, 0, 0 },
    };
    // One alert goes through all the steps, each starting where the last one ended. The repeated
    // places are there to show that a second call changes nothing.
    for (const Step &step : steps) {
        alert.putupRecordAlert(step.place);
        EXPECT_EQ(alert.place(), step.place);
        EXPECT_EQ(alert.cameraPopupTopConstraint(), step.camera) << int(step.place);
        EXPECT_EQ(alert.fpsBottomConstraint(), step.frameRate) << int(step.place);
        EXPECT_EQ(height() - before, step.growth) << int(step.place);
        EXPECT_EQ(box->isHidden(), step.place == Alert::Hidden);
    }
}
