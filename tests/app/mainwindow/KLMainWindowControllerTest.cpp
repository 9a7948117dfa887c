// The layouts and their switching, headless: each switch's sequence and the
// window's arrangement when it has settled.
#include "MainWindowTestSupport.h"

#include "app/mainwindow/KLBaseInfoController.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowFrame.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLToolsPosition.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"

#include "shared/values/KLValue.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"

#include <QMainWindow>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace mainwindowtests;
using Areas = KLMainWindowAreas;

namespace {

// Runs the main window controller on fake parts and checks what each layout switch leaves behind:
// which views sit in which area, the frames and constraint constants, and the calls the parts and
// the delegate have logged. A switch begins in changeLayout() and goes on in animation time, so a
// test either calls settleLayouts() to reach the end or advanceUntil() to stop partway. User
// defaults and the application status are shared beyond one controller, so tests that depend on a
// value set it themselves, before the step that reads it. isInside() is false for a null view or
// container, and it judges visibility relative to the container, so a hidden window does not
// affect its answer.
bool isInside(const QWidget *view, const QWidget *container)
{
    return view && container && container->isAncestorOf(view) && view->isVisibleTo(container);
}

} // namespace

TEST(MainWindowLayouts, StartsInTheOrganizerWithTheSourceListBesideAFullHeightBrowser)
{
    FakeParts parts;
    CallLog delegateLog;
    RecordingDelegate delegate(delegateLog);
    // Made directly and not through makeController(), so that the delegate can be set between
    // creation and the first showWindow().
    auto controller = KLMainWindowController::make({}, parts.clock);
    // The shell sets itself as delegate after creation: the first did-switch still reaches it.
    controller->setDelegate(&delegate);
    controller->showWindow();
    settleLayouts(parts);

    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kOrganizerLayout);
    // The first layout is reported with a did-switch alone; no will-switch comes before it.
    EXPECT_EQ(delegateLog.calls, QStringList { QStringLiteral("did 1") });
    Areas &areas = *controller->areas();
    ASSERT_NE(controller->organizerController(), nullptr);
    EXPECT_TRUE(isInside(controller->organizerController()->contentView(), areas.organizerPlaceHolderView()));
    EXPECT_TRUE(isInside(parts.browser->thumbnailView(), areas.thumbnailPlaceHolderView()));
    EXPECT_TRUE(isInside(parts.topBar->topBarView(), areas.topBarContainerView()));
    EXPECT_EQ(areas.leftSideBarFrame().x(), 0);
    EXPECT_EQ(areas.thumbnailFrame().top(), 0);
    // QRect::bottom() is top + height - 1, hence the + 1 here and in the other edge checks: a
    // frame with top 0 and height 600 has bottom 599 and ends at 600.
    EXPECT_EQ(areas.thumbnailFrame().bottom() + 1, areas.containerView()->height());
    EXPECT_EQ(areas.thumbnailFrame().left(), int(Areas::kSideBarWidth));
    EXPECT_FALSE(areas.captureTrayCollapseButton()->isVisible());
    EXPECT_EQ(controller->editModeController(), nullptr);
}

TEST(MainWindowLayouts, EditLayoutShrinksTheBrowserToTheTrayAndLoadsTheEditorAndPalette)
{
    FakeParts parts;
    auto controller = makeController(parts);
    CallLog delegateLog;
    RecordingDelegate delegate(delegateLog);
    controller->setDelegate(&delegate);
    bool completed = false;

    controller->changeLayout(KLMainLayout::kEditLayout, {}, [&] { completed = true; });
    // The will-switch is sent from inside changeLayout(), before any animation time has passed;
    // the did-switch and the completion wait until the switch has settled.
    EXPECT_EQ(delegateLog.calls, QStringList { QStringLiteral("will 2") });
    EXPECT_TRUE(controller->isLayoutSwitchAninationInProgress());
    EXPECT_FALSE(completed);
    settleLayouts(parts);

    EXPECT_TRUE(completed);
    EXPECT_FALSE(controller->isLayoutSwitchAninationInProgress());
    EXPECT_EQ(delegateLog.calls, (QStringList { QStringLiteral("will 2"), QStringLiteral("did 2") }));
    Areas &areas = *controller->areas();
    EXPECT_EQ(areas.thumbnailFrame().height(), int(KLMainWindowController::kCaptureTrayHeight));
    EXPECT_EQ(areas.thumbnailFrame().bottom() + 1, areas.containerView()->height());
    // The content ends exactly where the tray begins, with neither a gap nor an overlap.
    EXPECT_EQ(areas.contentFrame().bottom() + 1, areas.thumbnailFrame().top());
    EXPECT_FALSE(areas.hasConstraint(Areas::ContentHeight));
    EXPECT_EQ(controller->organizerController(), nullptr);
    ASSERT_NE(controller->editModeController(), nullptr);
    EXPECT_TRUE(isInside(parts.editor->editorContainerView(), areas.contentView()));
    // The palette takes over the place holder that held the source list in the organizer, which is
    // why the organizer's controller has to be gone by now.
    EXPECT_TRUE(isInside(parts.palette->getPalleteView(), areas.organizerPlaceHolderView()));
    // isVisibleTo() asks whether the button would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(areas.captureTrayCollapseButton()->isVisibleTo(controller->mainWindow()));
    EXPECT_TRUE(parts.topBar->enabled);
    // No document: the empty state under the editor.
    EXPECT_NE(controller->editModeController()->editorPlaceholderView(), nullptr);
}

// Midway into the edit layout the tray is between the full browser and its
// final height and the source list is fading; the picture is left in the
// build folder beside the settled one.
TEST(MainWindowLayouts, TheBrowserShrinksToTheTrayWhileTheSourceListFades)
{
    FakeParts parts;
    auto controller = makeController(parts);
    Areas &areas = *controller->areas();
    // This plain pointer is used only until the switch settles, because the organizer's controller
    // is dropped then.
    QWidget *sourceList = controller->organizerController()->contentView();
    const int fullHeight = areas.thumbnailFrame().height();
    const int trayHeight = int(KLMainWindowController::kCaptureTrayHeight);
    // Makes sure the range awaited below is not empty. At the smallest full height let through,
    // tray + 21, the midpoint is tray + 10, which leaves the heights tray + 6 to tray + 9.
    ASSERT_GT(fullHeight, trayHeight + 20);

    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    // Stops at the first moment the height is in range and leaves the switch running, so the next
    // checks see a state that is only passed through.
    ASSERT_TRUE(parts.animations.advanceUntil([&] {
        const int height = areas.thumbnailFrame().height();
        return height > trayHeight + 5 && height < (fullHeight + trayHeight) / 2;
    }));
    EXPECT_TRUE(controller->isLayoutSwitchAninationInProgress());
    // The content already has its final height while the browser is still shrinking, so at this
    // point the two frames overlap.
    EXPECT_EQ(areas.contentFrame().height(), areas.containerView()->height() - trayHeight);
    EXPECT_LT(Areas::opacity(sourceList), 1.0);
    EXPECT_TRUE(controller->mainWindow()->grab().save(
        testsupport::buildPath(QStringLiteral("tests/app/mainwindow/edit-layout-midway.png"))));

    settleLayouts(parts);
    EXPECT_FALSE(controller->isLayoutSwitchAninationInProgress());
    EXPECT_EQ(areas.thumbnailFrame().height(), trayHeight);
    EXPECT_EQ(controller->organizerController(), nullptr);
}

// Back to the organizer before the edit switch has finished: the source list
// that had begun to fade is fully shown again.
TEST(MainWindowLayouts, LeavingTheEditSwitchEarlyShowsTheSourceListAgain)
{
    FakeParts parts;
    auto controller = makeController(parts);
    // Nothing settles between the two calls: the second interrupts the first, whose ending must no
    // longer drop the organizer's controller.
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    controller->changeLayout(KLMainLayout::kOrganizerLayout, {}, {});
    settleLayouts(parts);

    ASSERT_NE(controller->organizerController(), nullptr);
    QWidget *sourceList = controller->organizerController()->contentView();
    EXPECT_TRUE(isInside(sourceList, controller->areas()->organizerPlaceHolderView()));
    EXPECT_EQ(Areas::opacity(sourceList), 1.0);
}

// The web capture fades the working area and the browser out and slides the
// side bars away; the next layout brings them back at full opacity.
TEST(MainWindowLayouts, TheWebCaptureFadesTheAreasOutAndTheNextLayoutBringsThemBack)
{
    FakeParts parts;
    auto controller = makeController(parts);
    Areas &areas = *controller->areas();

    controller->changeLayout(KLMainLayout::kWebCaptureLayout, {}, {});
    // A value strictly between 0 and 1 proves a gradual fade; an area that was hidden in one step
    // would never satisfy this.
    ASSERT_TRUE(parts.animations.advanceUntil([&] {
        const double opacity = Areas::opacity(areas.contentView());
        return opacity > 0 && opacity < 1;
    }));
    settleLayouts(parts);
    EXPECT_EQ(Areas::opacity(areas.contentView()), 0.0);
    EXPECT_EQ(Areas::opacity(areas.thumbnailPlaceHolderView()), 0.0);
    // The fallback differs from the expected value on purpose: an absent constraint gives 0 and
    // fails here, and the fallback of 1 at the end of the test does the same against 0.0.
    EXPECT_EQ(areas.constant(Areas::SideBarLeading).value_or(0), -Areas::kSideBarWidth);
    EXPECT_EQ(areas.constant(Areas::InfoContainerTrailing).value_or(0), -Areas::kSideBarWidth);
    EXPECT_EQ(Areas::opacity(controller->webController()->topView()), 1.0);

    // The session's end names no target layout; the window goes back to the one it remembered on
    // entering the capture.
    parts.webCaptureDelegate->didEndWebCaptureSession();
    settleLayouts(parts);
    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kOrganizerLayout);
    EXPECT_EQ(Areas::opacity(areas.contentView()), 1.0);
    EXPECT_EQ(Areas::opacity(areas.thumbnailPlaceHolderView()), 1.0);
    // The opacity effect has to be removed, not just set to 1.0, because a widget with a graphics
    // effect is still drawn through an offscreen buffer.
    EXPECT_EQ(areas.contentView()->graphicsEffect(), nullptr);
    EXPECT_EQ(Areas::opacity(parts.topBar->topBarView()), 1.0);
    EXPECT_EQ(areas.constant(Areas::SideBarLeading).value_or(1), 0.0);
}

TEST(MainWindowLayouts, BackToTheOrganizerBringsTheSourceListAndTheFullBrowserAndDropsTheEditor)
{
    FakeParts parts;
    auto controller = makeController(parts);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts(parts);
    FakeEditor *editor = parts.editor;
    ASSERT_NE(editor, nullptr);

    controller->changeLayout(KLMainLayout::kOrganizerLayout, {}, {});
    settleLayouts(parts);

    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kOrganizerLayout);
    EXPECT_EQ(controller->editModeController(), nullptr);
    // Leaving the edit layout saves before the editor is dropped. The log belongs to the parts, so
    // it can still be read when the editor's controller is gone.
    EXPECT_TRUE(parts.log.contains(QStringLiteral("editor saveEditing")));
    Areas &areas = *controller->areas();
    EXPECT_TRUE(isInside(controller->organizerController()->contentView(), areas.organizerPlaceHolderView()));
    EXPECT_EQ(areas.thumbnailFrame().top(), 0);
    EXPECT_EQ(areas.thumbnailFrame().bottom() + 1, areas.containerView()->height());
    EXPECT_FALSE(areas.captureTrayCollapseButton()->isVisible());
}

TEST(MainWindowLayouts, ChangingToTheActiveLayoutRefreshesItWithoutCompleting)
{
    FakeParts parts;
    auto controller = makeController(parts);
    bool completed = false;
    // The organizer is already active, so this call is a refresh and the completion handler is not
    // run. A caller must not rely on it for work that always has to happen.
    controller->changeLayout(KLMainLayout::kOrganizerLayout, {}, [&] { completed = true; });
    settleLayouts(parts);
    EXPECT_FALSE(completed);

    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts(parts);
    // Only the change is compared below, so it does not matter which state the palette has on
    // entering the edit layout.
    const bool hidden = controller->isPalletShown();
    controller->changeLayout(KLMainLayout::kEditLayout, {}, [&] { completed = true; });
    settleLayouts(parts);
    EXPECT_FALSE(completed);
    // In the edit layout a refresh toggles the palette.
    EXPECT_NE(controller->isPalletShown(), hidden);
}

// Web capture from the organizer, then the camera, then the camera's session
// ends: back in the organizer, with nothing left to return to.
TEST(MainWindowLayouts, CaptureLayoutsReturnToTheLayoutTheFirstWasEnteredFrom)
{
    FakeParts parts;
    auto controller = makeController(parts);
    // The status object is shared, so the flag is reset first; otherwise the check below could
    // pass on a value left from earlier.
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::WebCaptureLayout);

    controller->changeLayout(KLMainLayout::kWebCaptureLayout, {}, {});
    settleLayouts(parts);
    Areas &areas = *controller->areas();
    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kWebCaptureLayout);
    // The layout to return to is remembered on entering the first capture layout.
    EXPECT_EQ(controller->cachedLayout(), KLMainLayout::kOrganizerLayout);
    EXPECT_EQ(controller->organizerController(), nullptr);
    EXPECT_EQ(controller->browserController(), nullptr);
    EXPECT_EQ(controller->infoController(), nullptr);
    ASSERT_NE(controller->webController(), nullptr);
    EXPECT_EQ(areas.captureContentView(), controller->webController()->contentView());
    EXPECT_TRUE(isInside(controller->webController()->topView(), areas.topBarContainerView()));
    // The web capture's own top view replaces the usual top bar, which comes back with the camera
    // layout.
    EXPECT_FALSE(isInside(parts.topBar->topBarView(), areas.topBarContainerView()));
    EXPECT_TRUE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::WebCaptureLayout);

    // Moving from one capture layout to another keeps the remembered layout. Were it overwritten
    // here, the end of the camera session would lead back to the web capture.
    controller->changeLayout(KLMainLayout::kCameraLayout, {}, {});
    settleLayouts(parts);
    EXPECT_EQ(controller->cachedLayout(), KLMainLayout::kOrganizerLayout);
    EXPECT_EQ(controller->webController(), nullptr);
    EXPECT_TRUE(parts.log.contains(QStringLiteral("web released")));
    EXPECT_TRUE(isInside(parts.topBar->topBarView(), areas.topBarContainerView()));
    EXPECT_FALSE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::WebCaptureLayout);
    // No camera stored: the first one is chosen and kept.
    EXPECT_TRUE(parts.log.contains(QStringLiteral("device start cam-1")));
    EXPECT_EQ(KLUserDefaults::stringForKey(kSelectedWebCamDeviceId), QStringLiteral("cam-1"));

    // The delegate pointer is copied before the next call clears the one held by the capture
    // content; the session's end is then reported through the copy.
    KLExternalDeviceControllerDelegate *sessionEnd = parts.deviceCaptureDelegate;
    ASSERT_NE(sessionEnd, nullptr);
    controller->deviceCaptureController()->setDelegate(nullptr);
    sessionEnd->didEndSession();
    settleLayouts(parts);
    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kOrganizerLayout);
    // Returning uses up the remembered layout, so a later end of a session finds none.
    EXPECT_EQ(controller->cachedLayout(), KLMainLayout::kNoLayout);
    EXPECT_EQ(areas.captureContentView(), nullptr);
    EXPECT_FALSE(areas.contentView()->isHidden());
    EXPECT_NE(controller->browserController(), nullptr);
}

TEST(MainWindowLayouts, CameraToPhoneKeepsTheDeviceCaptureAndAnnouncesTheStoredDevice)
{
    FakeParts parts;
    auto controller = makeController(parts);
    // With a device already stored, the camera layout starts that one and does not choose the
    // first.
    KLUserDefaults::setObject(QStringLiteral("cam-2"), kSelectedWebCamDeviceId);
    controller->changeLayout(KLMainLayout::kCameraLayout, {}, {});
    // Kept for comparing addresses after the change to the phone layout: the same object must go
    // on serving, not a new one of the same kind.
    KLDeviceCaptureContent *capture = controller->deviceCaptureController();
    EXPECT_TRUE(parts.log.contains(QStringLiteral("device start cam-2")));
    QVariantMap announced;
    // The observer is added after the camera layout was entered, so what it records comes from the
    // change to the phone layout.
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kActiveWebCamChangedNotification, [&](const platform::Notification &n) { announced = n.userInfo; });

    controller->changeLayout(KLMainLayout::kPhoneLayout, {}, {});
    EXPECT_EQ(controller->deviceCaptureController(), capture);
    EXPECT_TRUE(parts.log.contains(QStringLiteral("device type 4")));
    EXPECT_EQ(announced.value(kSelectedWebCamDeviceId).toString(), QStringLiteral("cam-2"));
    EXPECT_EQ(controller->cachedLayout(), KLMainLayout::kOrganizerLayout);
}

// A session that ends when nothing is left to return to (a second end of
// the same session) does not leave the window without its library.
TEST(MainWindowLayouts, EndingACaptureSessionWithNothingToReturnToShowsTheOrganizer)
{
    FakeParts parts;
    auto controller = makeController(parts);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts(parts);
    // The session ends on the next line with nothing settled in between, so the way back starts
    // while the camera layout is still being entered.
    controller->changeLayout(KLMainLayout::kCameraLayout, {}, {});
    parts.deviceCaptureDelegate->didEndSession();
    settleLayouts(parts);
    ASSERT_EQ(controller->activeLayout(), KLMainLayout::kEditLayout);
    controller->changeLayout(KLMainLayout::kPhoneLayout, {}, {});
    // Checked without settling: the layout to return to is already recorded when changeLayout()
    // comes back.
    ASSERT_EQ(controller->cachedLayout(), KLMainLayout::kEditLayout);
    // From here to the next settleLayouts() an end, a new capture and another end follow one
    // another with their animations still pending. The edit layout must survive as the one to
    // return to.
    parts.deviceCaptureDelegate->didEndSession();
    controller->changeLayout(KLMainLayout::kCameraLayout, {}, {});
    // The web capture's end returns as well; both contents tell the same object.
    dynamic_cast<KLWebCaptureActionHandlerDelegate &>(*parts.deviceCaptureDelegate).didEndWebCaptureSession();
    settleLayouts(parts);
    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kEditLayout);

    // The stray end.
    parts.deviceCaptureDelegate->didEndSession();
    settleLayouts(parts);
    // The edit layout was active and nothing was remembered, so the stray end falls back to the
    // organizer and does not stay in the editor.
    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kOrganizerLayout);
    EXPECT_EQ(controller->deviceCaptureController(), nullptr);
    EXPECT_NE(controller->browserController(), nullptr);
}

TEST(MainWindowLayouts, TogglingThePaletteTwiceRestoresTheSideBarAndTellsTheTopBar)
{
    FakeParts parts;
    auto controller = makeController(parts);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts(parts);
    Areas &areas = *controller->areas();
    // Optional values let a constraint that does not exist compare equal to one that still does
    // not exist after the two toggles.
    std::vector<std::optional<double>> before;
    for (Areas::Constraint c : { Areas::SideBarLeading, Areas::InfoContainerTrailing, Areas::ContentLeading,
                                 Areas::ContentTrailing, Areas::BrowserLeading, Areas::BrowserTrailing })
        before.push_back(areas.constant(c));
    const bool hidden = controller->isPalletShown();

    controller->togglePalletteViewDisplay();
    settleLayouts(parts);
    EXPECT_EQ(controller->isPalletShown(), !hidden);
    // QRect::right() is left + width - 1, so a bar lying wholly outside the left edge ends at -1:
    // with a width of 200 it would span -200 to -1.
    EXPECT_EQ(areas.leftSideBarFrame().right() + 1, 0);
    EXPECT_EQ(areas.contentFrame().left(), 0);
    // Looks at the last entry of the log, so the top bar's image has to be the final thing told to
    // the parts.
    EXPECT_EQ(parts.log.calls.last(), QStringLiteral("edit image hidden"));

    controller->togglePalletteViewDisplay();
    settleLayouts(parts);
    EXPECT_EQ(controller->isPalletShown(), hidden);
    EXPECT_EQ(parts.log.calls.last(), QStringLiteral("edit image shown"));
    std::vector<std::optional<double>> after;
    for (Areas::Constraint c : { Areas::SideBarLeading, Areas::InfoContainerTrailing, Areas::ContentLeading,
                                 Areas::ContentTrailing, Areas::BrowserLeading, Areas::BrowserTrailing })
        after.push_back(areas.constant(c));
    // Exact equality on all six constants: any offset that a toggle adds and does not take back
    // would show here.
    EXPECT_EQ(after, before);
}

TEST(MainWindowLayouts, TheTrayCollapsesToItsLedgeAndOpensAgain)
{
    FakeParts parts;
    auto controller = makeController(parts);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts(parts);
    Areas &areas = *controller->areas();

    controller->showHideCaptureTray();
    settleLayouts(parts);
    EXPECT_TRUE(controller->isCaptureTrayHidden());
    // A negative constant pushes the tray below the container's bottom edge until only the ledge
    // remains. With a tray of 100 and a ledge of 10 the constant would be -90.
    EXPECT_EQ(areas.constant(Areas::ThumbnailBottom), -(KLMainWindowController::kCaptureTrayHeight - KLMainWindowController::kCaptureTrayLedge));
    EXPECT_EQ(areas.containerView()->height() - areas.thumbnailFrame().top(),
              int(KLMainWindowController::kCaptureTrayLedge));
    EXPECT_TRUE(areas.horizontalLine()->isVisibleTo(controller->mainWindow()));
    // A taller window (full screen, a resize) keeps the ledge on the bottom edge.
    const int before = areas.containerView()->height();
    // resize() is limited by the maximum size, so the limit is lifted first; otherwise the window
    // might not grow at all.
    controller->mainWindow()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    controller->mainWindow()->resize(controller->mainWindow()->size() + QSize(0, 120));
    settleLayouts(parts);
    // Without real growth of the container the ledge check after it would prove nothing.
    ASSERT_GT(areas.containerView()->height(), before);
    EXPECT_EQ(areas.containerView()->height() - areas.thumbnailFrame().top(),
              int(KLMainWindowController::kCaptureTrayLedge));

    controller->showHideCaptureTray();
    settleLayouts(parts);
    EXPECT_FALSE(controller->isCaptureTrayHidden());
    EXPECT_EQ(areas.constant(Areas::ThumbnailBottom), 0.0);
    EXPECT_FALSE(areas.horizontalLine()->isVisible());
    EXPECT_TRUE(parts.browser->thumbnailView()->isVisible());
}

TEST(MainWindowLayouts, MovingTheToolsToTheRightPutsThePaletteRightAndTheInformationLeft)
{
    FakeParts parts;
    // Set before the controller is made, so that an information panel exists to change sides with
    // the palette.
    KLUserDefaults::setInteger(1, kIsInfoNeeded);
    auto controller = makeController(parts);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts(parts);
    ASSERT_NE(controller->infoController(), nullptr);
    Areas &areas = *controller->areas();

    // The preference is stored before the notice is posted, so an observer that reads the defaults
    // finds the new side as well.
    KLUserDefaults::setInteger(1, kToolPosition);
    platform::NotificationCenter::defaultCenter().post(kToolsPositionChanged, nullptr, { { kToolsPositionKey, 1 } });
    settleLayouts(parts);

    EXPECT_EQ(controller->toolsPosition(), 1);
    EXPECT_TRUE(isInside(parts.palette->getPalleteView(), areas.rightSideBarView()));
    // The place holder keeps its name but is simply the left side: it holds the source list, the
    // palette or, as here, the information panel.
    EXPECT_TRUE(isInside(controller->infoController()->infoView(), areas.organizerPlaceHolderView()));
    EXPECT_EQ(areas.contentFrame().left(), int(Areas::kSideBarWidth) - 6);
    // The right bar must end at the container's edge, fully slid in, with right() + 1 equal to the
    // width.
    EXPECT_EQ(areas.rightSideBarFrame().right() + 1, areas.containerView()->width());
}

TEST(MainWindowLayouts, TheInformationPanelIsWantedByDefaultAndSurvivesAQuickHideAndShow)
{
    FakeParts parts;
    auto controller = makeController(parts);
    EXPECT_TRUE(controller->isInfoShown());
    // The default is also written out, so later reads of the key get 1 and not an unset value.
    EXPECT_EQ(KLUserDefaults::integerForKey(kIsInfoNeeded), 1);
    ASSERT_NE(controller->infoController(), nullptr);

    // Hide and show come with no time in between. The ending of the hide must not drop the panel
    // that the show has just asked for.
    controller->showInfo(false);
    controller->showInfo(true);
    KLBaseInfoController *shown = controller->infoController();
    settleLayouts(parts);
    // The same controller as before settling, so the panel was kept and not dropped and made
    // again.
    EXPECT_EQ(controller->infoController(), shown);
    EXPECT_TRUE(controller->isInfoShown());
    EXPECT_EQ(parts.topBar->infoImage, QStringLiteral("Info_Active"));

    controller->showInfo(false);
    settleLayouts(parts);
    // A hide that is left to finish does release the controller, so code that uses
    // infoController() has to expect null.
    EXPECT_EQ(controller->infoController(), nullptr);
    EXPECT_FALSE(controller->isInfoShown());
    EXPECT_EQ(parts.topBar->infoImage, QStringLiteral("Info_Normal"));
}

TEST(MainWindowLayouts, RoutingAnswersOnlyInTheEditLayout)
{
    FakeParts parts;
    auto controller = makeController(parts);
    // Null is the regular answer outside the edit layout, and callers have to handle it.
    EXPECT_EQ(controller->zoomFirstResponder(), nullptr);
    EXPECT_FALSE(controller->isSelectionSupportedInActiveLayout());
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts(parts);
    EXPECT_EQ(controller->zoomFirstResponder(), parts.editor);
    EXPECT_EQ(controller->imageEditorViewController(), parts.editor);
    EXPECT_TRUE(controller->isSelectionSupportedInActiveLayout());
    // No document is open in this test, so an image editor alone is not enough for this answer to
    // be true.
    EXPECT_FALSE(controller->isEditorViewOptimizationSupported());
}

TEST(MainWindowLayouts, StartedAtLoginTheWindowStaysHiddenUnlessItIsARelaunch)
{
    struct Case
    {
        QStringList arguments;
        bool relaunched;
        bool shown;
    };
    // Three starts: at login the window stays hidden; at login with the relaunch flag stored it is
    // shown; without the argument it is shown whatever the flag.
    for (const Case &c : { Case { { QStringLiteral("--autostart") }, false, false },
                           Case { { QStringLiteral("--autostart") }, true, true }, Case { {}, false, true } }) {
        FakeParts parts;
        // The flag has to be in the defaults before showWindow(), which decides there whether to
        // show the window.
        if (c.relaunched)
            KLUserDefaults::setInteger(1, QStringLiteral("AppRelaunched"));
        auto controller = KLMainWindowController::make({}, parts.clock);
        controller->showWindow(c.arguments);
        EXPECT_EQ(controller->mainWindow()->isVisible(), c.shown) << c.arguments.join(u' ').toStdString();
        // A start that shows the window must leave no relaunch flag behind, or the next start at
        // login would count as a relaunch. For the hidden start this line demands nothing.
        EXPECT_FALSE(KLUserDefaults::objectForKey(QStringLiteral("AppRelaunched")).isValid() && c.shown);
        settleLayouts(parts);
    }
}

TEST(MainWindowLayouts, TheWindowGeometryIsKeptForTheNextStart)
{
    // Declared outside the block so that it outlives the first window, which is gone before the
    // second is made; the size can then only come from what was saved.
    QSize chosen;
    {
        FakeParts parts;
        auto controller = makeController(parts);
        // A little above the minimum, so the resize is not clamped and the result differs from the
        // smallest size.
        chosen = controller->frame().minimumSize() + QSize(12, 8);
        controller->mainWindow()->resize(chosen);
        controller->saveData();
    }
    FakeParts parts;
    auto controller = makeController(parts);
    EXPECT_EQ(controller->mainWindow()->size(), chosen);
}

// Full screen holds the window at its screen's size; the frame from before
// it is what the next start gets.
TEST(MainWindowLayouts, FullScreenKeepsTheFrameFromBeforeIt)
{
    QSize chosen;
    {
        FakeParts parts;
        auto controller = makeController(parts);
        QMainWindow *window = controller->mainWindow();
        // Above the minimum and different from the screen's size, so the frame from before full
        // screen can be told apart from both limits.
        chosen = controller->frame().minimumSize() + QSize(20, 10);
        window->resize(chosen);
        const QSize screen = window->screen()->geometry().size();

        controller->frame().toggleFullScreen();
        // The window system may apply the state change later, so events are processed until the
        // window reports it.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return window->isFullScreen(); }));
        EXPECT_EQ(window->minimumSize(), screen);
        EXPECT_EQ(window->maximumSize(), screen);
        // The only explicit save in this test is made in full screen, when the window's current
        // size is the screen's and not the one to keep.
        controller->saveData();

        controller->frame().toggleFullScreen();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !window->isFullScreen(); }));
        // Leaving full screen has to bring both limits back, or the window would stay fixed at the
        // screen's size.
        EXPECT_EQ(window->minimumSize(), controller->frame().minimumSize());
        EXPECT_EQ(window->maximumSize(), controller->frame().maximumSize());
    }
    FakeParts parts;
    auto controller = makeController(parts);
    EXPECT_EQ(controller->mainWindow()->size(), chosen);
    EXPECT_FALSE(controller->mainWindow()->isFullScreen());
}

// The edit layout as drawn: the editor over the tray along the bottom, the
// palette on the left and the information panel on the right. The picture is
// left in the build folder.
TEST(MainWindowLayouts, TheEditLayoutIsDrawnWithTheEditorAboveTheTray)
{
    FakeParts parts;
    auto controller = makeController(parts);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts(parts);
    Areas &areas = *controller->areas();

    // grab() renders the window with its children into a pixmap; the image made from it allows
    // single pixels to be read.
    const QImage shot = controller->mainWindow()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(testsupport::buildPath(QStringLiteral("tests/app/mainwindow/edit-layout.png"))));
    auto colourAt = [&](const QWidget *view) {
        // Samples 8 to the right of and 8 below the view's top left corner, in window coordinates.
        const QPoint centre = view->mapTo(controller->mainWindow(), QPoint(8, 8));
        // The image is in device pixels while the point is in logical ones: at a ratio of 2 the
        // point (208, 58) is read at (416, 116).
        return shot.pixelColor(centre * shot.devicePixelRatio());
    };
    const QRect tray = areas.thumbnailFrame();
    EXPECT_EQ(tray.height(), int(KLMainWindowController::kCaptureTrayHeight));
    EXPECT_EQ(tray.bottom() + 1, areas.containerView()->height());
    // Each region shows its part, not the window's background.
    const QColor background = KLValue::appWindowColor();
    const QColor editor = colourAt(parts.editor->editorContainerView());
    // This comes first because the comparisons with the editor's colour below would also hold if
    // every region showed nothing but the background.
    EXPECT_NE(editor, background);
    EXPECT_EQ(colourAt(parts.browser->thumbnailView()), editor);
    EXPECT_EQ(colourAt(parts.palette->getPalleteView()), editor);
    EXPECT_EQ(colourAt(controller->infoController()->infoView()), KLValue::layoutSidebarBackgroundColor());
}
