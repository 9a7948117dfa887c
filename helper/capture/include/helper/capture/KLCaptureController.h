#pragma once

#include "helper/capture/KLCaptureProtocol.h"
#include "helper/capture/KLCaptureProtocolDelegate.h"
#include "helper/capture/KLWindowsLeaving.h"

#include "platform/capture/GlobalInput.h"

#include "shared/records/KLCaptureImage.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class KLCaptureControllerDelegate;
class KLCaptureWindowController;

// The helper's one entry for screenshots: turns a kind of capture into the
// capture mode that serves it, hands that mode the overlays' events and, when
// it reports back, encodes its pictures (PNG) and gives them to its delegate.
// One mode is active at a time. The kinds:
//   full screen, timed full screen (after a count-down): KLFullScreenCapture;
//               with several displays the selection mode lets the user pick one
//   menu capture and its second step: KLMenuCapture
//   the areas, window and frozen screen: the selection mode
// While no selection mode is installed (setSelectionModeFactory), its kinds and
// full screen on several displays take the union of all displays.
//
// A request sets the capture bit (0x02) of the status and starts its mode
// once the windows leaving for it have left the screen (the main
// application's, which it hides, and the flash of a capture just taken), at
// the latest 0.3 s later; a new request meanwhile replaces the pending one.
// The bit is cleared when the
// capture ends, however it ends; the previous selection mode, which its
// requester replaces, is refused and leaves the status alone; nothing starts while a recording is being prepared (0x20).
// Main thread only.
class KLCaptureController : public QObject, public KLCaptureProtocolDelegate, public KLCaptureWindowDelegate
{
public:
    using ModeFactory = std::function<std::unique_ptr<KLCaptureProtocol>()>;

    inline static const QString kCaptureMousePointerKey = QStringLiteral("CaptureMousePointer");
    // The longest a request waits for windows to leave the screen.
    static constexpr std::chrono::milliseconds kStartWaitLimit { 300 };

    KLCaptureController();
    ~KLCaptureController() override;

    void setDelegate(KLCaptureControllerDelegate *delegate) { mDelegate = delegate; }
    KLCaptureControllerDelegate *delegate() const { return mDelegate; }
    void setSelectionModeFactory(ModeFactory factory) { mSelectionModeFactory = std::move(factory); }

    // With the windows that leave for the capture watched since before they
    // were asked to go; none but the helper's own without.
    void captureWithKind(KLCaptureKind kind, std::unique_ptr<KLWindowsLeaving> leaving = nullptr);
    static bool isServedCaptureKind(KLCaptureKind kind);
    KLCaptureProtocol *activeCaptureController() const { return mActiveMode.get(); }
    bool isInTimedCaptureMode() const { return mActiveMode && mActiveMode->isCaptureActionInProgress(); }

    // The overlays of the modes, made on first use with this controller as
    // their delegate; a mode that takes its overlays down drops them.
    KLCaptureWindowController &selectionWindow();
    // What the modes follow windows leaving the screen with, and hear the
    // keys of other programs through: each loaded on first use and kept as
    // long as this controller.
    platform::ScreenClearance &screenClearance();
    platform::GlobalInput &globalInput();
    void dropSelectionWindow();

    // The marching ants of the active mode: a step every 50 ms, also while a
    // menu is open.
    void startAnimationTimer();
    void stopAnimationTimer() { mAnimationTimer.stop(); }
    static constexpr int kAnimationMilliseconds = 50;

    // Tears the active mode down after its capture has ended.
    void exitCaptureProcess();
    // Abandons the active mode's pending work.
    void exitPendingCaptureProcess();

    // The interface's actions, for the active mode.
    void capture();
    void cancel();
    void timedCapture();
    void handleEvent(qint64 event);
    // The main application was deactivated: a window selection under way
    // looks again at the window under the pointer a second later, once the
    // main application's windows have gone from it.
    void kelvanoIsDeactive();
    static constexpr int kDeactivationRefreshMilliseconds = 1000;

    // KLCaptureProtocolDelegate
    void getCapturedImageList(const QList<KLCaptureImageInfo> &images) override;
    void captureDidCancelled() override;
    void captureDidEndWithError(const platform::Error &error) override;

    // KLCaptureWindowDelegate: the overlays' events go to the active mode.
    void mouseDown(QMouseEvent *event) override;
    void mouseUp(QMouseEvent *event) override;
    void mouseMoved(QMouseEvent *event) override;
    void mouseDragged(QMouseEvent *event) override;
    void rightMouseDown(QMouseEvent *event) override;
    void rightMouseUp(QMouseEvent *event) override;
    void scrollWheel(QWheelEvent *event) override;
    void keyDown(QKeyEvent *event) override;
    void keyUp(QKeyEvent *event) override;
    void flagsChanged(QKeyEvent *event) override;
    void drawObjects(QPainter &painter, const QRectF &rect) override;

    // A picture as a capture hands it on: PNG data and its scale; no data
    // when it cannot be encoded.
    static KLCaptureImage captureImage(const KLCaptureImageInfo &info);

private:
    void selectCaptureTypeForKind(KLCaptureKind kind);
    std::unique_ptr<KLCaptureProtocol> makeMode(KLCaptureKind kind);
    // Drops the active mode once the call that ended it has returned.
    void dropActiveMode();
    void endCapture();

    // First, so that they outlast the modes.
    std::unique_ptr<platform::ScreenClearance> mScreenClearance;
    std::unique_ptr<platform::GlobalInput> mGlobalInput;
    KLCaptureControllerDelegate *mDelegate = nullptr;
    std::unique_ptr<KLCaptureProtocol> mActiveMode;
    std::unique_ptr<KLCaptureWindowController> mActiveWindowController;
    ModeFactory mSelectionModeFactory;
    std::unique_ptr<KLWindowsLeaving> mStartWait;
    QTimer mAnimationTimer;
    QTimer mPointerRefreshTimer;
    KLCaptureKind mPendingCaptureKind = KLCaptureKind::FullScreen;
};
