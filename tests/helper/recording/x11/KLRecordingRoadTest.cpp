// A recording made as a user makes one, through the helper's own record
// controller: the assistant put up centred, its start button clicked, an
// area of 640 × 360 dragged out over the overlays, the dimension panel's
// Record button, the count-down, the recording, its stop, and the movie in
// its document folder (with a camera chosen, the camera's movie beside it).
// With two displays, an area dragged towards the other display stays on its
// own.

#include "RecordingRoad.h"

#include "helper/recording/KLRecordButtonController.h"
#include "helper/recording/KLRecordHelperPanelBehavior.h"
#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLRecordingAssistantWIndow.h"
#include "helper/recording/KLScreenRecordController.h"
#include "helper/recording/KLSelectionRecordController.h"
#include "helper/recording/KLSelectionScreenRecordSessionManager.h"
#include "helper/recording/KLVideoRecorderCreator.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/selection/KLCaptureDimensionPanelBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelController.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLRememberedSelection.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/av/MovieProbe.h"
#include "platform/camera/TestPatternCameras.h"
#include "platform/sound/PulseSoundServer.h"
#include "platform/sound/SoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/TestCameraFolder.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XKeysyms.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

TEST_F(KLRecordingRoad, AnAreaDrawnUnderTheAssistantIsRecordedIntoAMovie)
{
    ASSERT_NO_FATAL_FAILURE(prepare(9));
    const QRect frame = assistant->frame().toRect();
    EXPECT_LE(std::abs(frame.center().x() - 640), 2) << "centred on the display under the pointer";
    EXPECT_LE(std::abs(frame.center().y() - 512), 2);
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-on-the-desktop.png"));

    ASSERT_NO_FATAL_FAILURE(startSelection());

    const QPoint from(300, 300);
    desktop.movePointer(from);
    ASSERT_TRUE(desktop.waitForApplication());
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/area-to-choose.png"));
    // While the area is chosen, the recording's advice (not a screenshot's tips), right of and below the pointer.
    const std::shared_ptr<KLRecordHelperPanelBehavior> advice = selection->session()->recordHelpPanel();
    ASSERT_NE(advice, nullptr);
    EXPECT_TRUE(advice->isShown() && !advice->isPaused());
    EXPECT_EQ(advice->text(), KLRecordHelperPanelBehavior::tooltipString(false, KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey)));
    EXPECT_EQ(selection->session()->helpPanelBehavior(), nullptr) << "no keyboard tips of a screenshot";
    // The view's points are y-up over the 1280 × 1024 display.
    const QRectF shown(advice->frame().left(), 1024 - advice->frame().bottom(), advice->frame().width(), advice->frame().height());
    EXPECT_TRUE(QRectF(0, 0, 1280, 1024).contains(shown)) << "on the display";
    EXPECT_GT(shown.left(), from.x());
    EXPECT_GT(shown.top(), from.y());
    desktop.pressButton();
    for (int step = 1; step <= 8; ++step)
        desktop.movePointer(from + QPoint(640, 360) * step / 8);
    desktop.releaseButton();
    ASSERT_TRUE(desktop.waitForApplication());
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/area-drawn.png"));
    // The dimension panel under the area records it.
    const auto dimensions = std::dynamic_pointer_cast<KLCaptureDimensionPanelBehavior>(
        selection->session()->behaviorWithId(QStringLiteral("KLCaptureDimensionPanelBehavior")));
    ASSERT_TRUE(dimensions && dimensions->captureDimenionsPanel());
    const QPushButton *record = dimensions->captureDimenionsPanel()->featureActionButton();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return record->isVisible() && record->isEnabled(); }));
    desktop.click(record->mapToGlobal(record->rect().center()));
    const platform::Result<platform::MovieProbe> probe = recordAWhile();
    ASSERT_TRUE(probe) << probe.error().localizedDescription().toStdString();
    EXPECT_EQ(probe->pixelSize(), QSize(640, 360));
    EXPECT_GT(probe->duration().seconds(), 0.3);
    EXPECT_TRUE(probe->hasAudio()) << "the microphone is recorded";
    // The area is remembered as a plain dictionary for the next area recording.
    const QVariant remembered = KLUserDefaults::objectForKey(KLSelectionScreenRecordSessionManager::kPreviousSelectedRecordInfoKey);
    EXPECT_EQ(remembered.typeId(), QMetaType::QVariantMap);
    const std::optional<QVariantMap> recalled = KLRememberedSelection::shapeInfoFromEntry(remembered);
    ASSERT_TRUE(recalled.has_value());
}

TEST_F(KLRecordingRoad, WithTwoDisplaysTheRecordButtonOverTheChosenOneRecordsIt)
{
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return QGuiApplication::screens().size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(prepare(8));
    EXPECT_FALSE(assistant->outlets().singleScreenRecordButton->isVisibleTo(assistant->outlets().mRecordingAssistant))
        << "with two displays the user chooses one";
    ASSERT_NO_FATAL_FAILURE(startSelection());
    desktop.click(QPoint(960, 700));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return selection->recordButton() && selection->recordButton()->isVisible(); }));
    ASSERT_TRUE(desktop.waitForApplication());
    const QRect button = selection->recordButton()->geometry();
    // At half the width and a quarter of the height of the right display (to the pixel the size allows).
    EXPECT_NEAR(QRectF(button).center().x(), 960, 1);
    EXPECT_NEAR(QRectF(button).center().y(), 256, 1);
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/record-button.png"));
    desktop.click(button.center());
    const platform::Result<platform::MovieProbe> probe = recordAWhile();
    ASSERT_TRUE(probe) << probe.error().localizedDescription().toStdString();
    EXPECT_EQ(probe->pixelSize(), QSize(640, 1024));
}

// Two displays of 640 × 1024: a rectangle dragged from the left one towards
// the right one holds the pointer on the left one's last column, and a move
// of the rectangle towards the right one keeps it whole on the left one.
TEST_F(KLRecordingRoad, WithTwoDisplaysAnAreaDraggedTowardsTheOtherStaysOnItsOwn)
{
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return QGuiApplication::screens().size() == 2; }));
    desktop.movePointer(QPoint(320, 512));
    ASSERT_NO_FATAL_FAILURE(prepare(9));
    ASSERT_NO_FATAL_FAILURE(startSelection());
    const auto dragTo = [&](const QPoint &from, const QPoint &to) {
        desktop.movePointer(from);
        ASSERT_TRUE(desktop.waitForApplication());
        desktop.pressButton();
        for (int step = 1; step <= 8; ++step) {
            desktop.movePointer(from + (to - from) * step / 8);
            ASSERT_TRUE(desktop.waitForApplication());
        }
        desktop.releaseButton();
        ASSERT_TRUE(desktop.waitForApplication());
    };
    ASSERT_NO_FATAL_FAILURE(dragTo(QPoint(400, 300), QPoint(900, 500)));
    EXPECT_EQ(QCursor::pos().x(), 639) << "the pointer stays on the left display";
    ASSERT_EQ(selection->session()->getAnnotations().size(), 1);
    const KLAnnotationObject area = selection->session()->getAnnotations().first();
    QRectF bounds = area->transformedPath().bounds();
    EXPECT_EQ(bounds.left(), 400);
    EXPECT_LE(bounds.right(), 640);
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/area-on-one-display.png"));

    // The overlay's points are y-up over the 1024 rows.
    const QPoint centre(qRound(bounds.center().x()), 1024 - qRound(bounds.center().y()));
    const qreal width = bounds.width();
    ASSERT_NO_FATAL_FAILURE(dragTo(centre, centre + QPoint(400, 0)));
    bounds = area->transformedPath().bounds();
    EXPECT_EQ(bounds.width(), width);
    EXPECT_LE(bounds.right(), 640) << "moved up to the left display's edge, not across";
    EXPECT_GE(bounds.right(), 639);
}

// With a camera chosen, the camera's movie with the microphone lies beside the
// screen movie, at 640 × 480, and both cover the same time.
TEST_F(KLRecordingRoad, WithACameraChosenItsMovieLiesBesideTheScreenMovie)
{
    testsupport::TestCameraFolder cameras;
    ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("test-a"), QStringLiteral("Test Camera A"))));
    platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
    const auto noCameras = qScopeGuard([] { platform::Cameras::setShared(nullptr); });
    KLUserDefaults::setObject(QVariantMap { { "RecordAudio", qint64(1) }, { "camera", QStringLiteral("test-a") } },
                              "KelvanoRecordingAssistantValues");
    ASSERT_NO_FATAL_FAILURE(prepare(9));
    ASSERT_NO_FATAL_FAILURE(startSelection());
    ASSERT_NO_FATAL_FAILURE(dragArea(QRect(300, 300, 640, 360)));
    desktop.pressKey(kXkReturn);
    const platform::Result<platform::MovieProbe> screen = recordAWhile();
    ASSERT_TRUE(screen) << screen.error().localizedDescription().toStdString();
    EXPECT_EQ(screen->pixelSize(), QSize(640, 360));
    EXPECT_FALSE(screen->hasAudio()) << "the microphone goes into the camera's movie";
    const auto camera = platform::MovieProbe::open(owner.result.recordDocumentPath + "/Original/Webcam_TEMP.mov");
    ASSERT_TRUE(camera) << camera.error().localizedDescription().toStdString();
    EXPECT_EQ(camera->pixelSize(), QSize(640, 480));
    EXPECT_TRUE(camera->hasAudio());
    // Both start at the camera's first sample and end at its last.
    EXPECT_NEAR(camera->duration().seconds(), screen->duration().seconds(), 0.2);
}
