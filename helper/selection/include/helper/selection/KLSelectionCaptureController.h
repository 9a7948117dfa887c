#pragma once

#include "helper/capture/KLCaptureProtocol.h"
#include "helper/selection/KLSelectionSessionOwner.h"

#include "shared/interaction/KLAnnotationObject.h"

#include <QImage>
#include <QObject>
#include <memory>

class KLFloatingWindowGenerator;
class QScreen;

class KLCaptureController;
class KLTimedCaptureMode;
class KLWindowsLeaving;
class KLCaptureWindowController;
class KLCaptureSessionSurface;
class KLSelectionScreenCaptureSessionManager;

namespace platform {
class Error;
class Event;
} // namespace platform

// The capture mode of area (ids 1 rectangle, 2 circle, 5 free outline),
// window (3) and frozen-screen (12) capture, and of display choice (6, −6)
// with several displays: the overlays over every
// display, dimmed, with the screenshot selection session over them. Return,
// keypad Enter or a double-click on a chosen shape takes the pictures once
// the overlays and panels have left the screen (KLWindowsLeaving), with the
// click; the flash follows the grab. Escape cancels.
// Frozen-screen capture pictures the displays first and cuts every shape
// from that still picture. A window capture where the desktop lists no
// windows ends at once with an error that says so. Before a capture the library's volume must have
// room for every shape (KLDiskSpaceValidator). The mode answers its capture
// controller exactly once: pictures, a cancel or an error. Main thread only.
class KLSelectionCaptureController : public QObject, public KLCaptureProtocol, public KLSelectionSessionOwner
{
public:
    explicit KLSelectionCaptureController(KLCaptureController &controller);
    ~KLSelectionCaptureController() override;

    void performCaptureForMode(KLCaptureKind kind) override;
    // A new capture replaces this one: the selection ends, nothing is told.
    void resetProcess() override;
    bool isCaptureActionInProgress() const override { return mCaptureActionType != 0; }
    KLCaptureProtocolDelegate *delegate() const override { return mDelegate; }
    void setDelegate(KLCaptureProtocolDelegate *delegate) override { mDelegate = delegate; }
    bool isTimedMode() const override { return mIsTimedMode; }
    void setIsTimedMode(bool timed) override { mIsTimedMode = timed; }
    std::optional<KLCaptureKind> captureMode() const override { return mCaptureKind; }
    void cancel() override;
    void capture() override { performCaptureAction(); }
    // The chosen shapes after the count-down (KLTimedCaptureMode): the
    // selection stops taking events and stays in view; Escape cancels.
    void timedCapture() override;
    KLTimedCaptureMode *timedCaptureHandler() const { return mTimedCaptureHandler.get(); }
    void marchingAntAnimation() override;
    void triggerMouseMovedEvent() override;

    // The overlays' events and drawing.
    void mouseDown(QMouseEvent *event) override;
    void mouseUp(QMouseEvent *event) override;
    void mouseMoved(QMouseEvent *event) override;
    void mouseDragged(QMouseEvent *event) override;
    void keyDown(QKeyEvent *event) override;
    void keyUp(QKeyEvent *event) override;
    void flagsChanged(QKeyEvent *event) override;
    void drawObjects(QPainter &painter, const QRectF &rect) override;

    // KLSelectionSessionOwner
    QList<quint32> ownedWindowList() const override;
    // Display choice after the count-down (id −6): the command panel's
    // capture counts down first.
    bool isTimedFullScreenCapture() const override { return mIsTimedMode; }
    // Both act once the session has finished the event that asked.
    void didTriggerCaptureAction() override;
    void didTriggerCancelCaptureSession() override;
    void didTriggerTimedCaptureAction() override;

    KLSelectionScreenCaptureSessionManager *captureSessionManager() const { return mSession.get(); }
    const QImage &screenFreezeImage() const { return mScreenFreezeImage; }
    // The pictures of the floating windows of a frozen-screen capture, from
    // freezing to the end of the capture.
    const std::shared_ptr<KLFloatingWindowGenerator> &floatingWindowGenerator() const { return mFloatingWindowGenerator; }

private:
    // The capture cannot start (windows that cannot be listed, a frozen
    // screen that could not be pictured): it ends with the error at once.
    void endBeforeSelection(const platform::Error &error);
    void prepareCaptureSession();
    // A display came or went: over a frozen screen the capture is cancelled
    // (the still picture no longer fits); otherwise the shapes on no display
    // go, so do the overlays of displays no longer there, and new displays
    // get theirs.
    void didChangeNumberOfDisplays();
    // A display's new resolution: the session looks again under the pointer.
    void monitorResolution(QScreen &screen);
    void performCaptureAction();
    // The selection stops taking events and the overlays go.
    void willCaptureSessionEnd();
    void didCaptureSessionEnd();
    void doActualCapture(const KLAnnotationObjects &shapes);
    void cleanupEventHandlerUI();
    platform::Event sessionEvent(QMouseEvent *event, int type) const;
    platform::Event sessionKeyEvent(QKeyEvent *event) const;

    KLCaptureController &mController;
    // The controller's overlays while they are up.
    KLCaptureWindowController *mOverlays = nullptr;
    KLCaptureProtocolDelegate *mDelegate = nullptr;
    std::shared_ptr<KLSelectionScreenCaptureSessionManager> mSession;
    std::shared_ptr<KLCaptureSessionSurface> mSurface;
    std::unique_ptr<KLTimedCaptureMode> mTimedCaptureHandler;
    std::unique_ptr<KLWindowsLeaving> mLeaving;
    QImage mScreenFreezeImage;
    std::shared_ptr<KLFloatingWindowGenerator> mFloatingWindowGenerator;
    QList<QMetaObject::Connection> mScreenConnections;
    quint64 mCaptureActionType = 0;
    std::optional<KLCaptureKind> mCaptureKind;
    bool mIsTimedMode = false;
};
