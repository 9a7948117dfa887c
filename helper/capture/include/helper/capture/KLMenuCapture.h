#pragma once

#include "helper/capture/KLCaptureProtocol.h"
#include "helper/capture/KLTimedCaptureMode.h"

#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QRectF>
#include <map>
#include <memory>

class KLCaptureController;
class KLMenuCaptureTutorialController;

// Capture ids 7 and -1: the menus open in any program, cut out along their
// outline from a frozen picture of all displays. An open menu holds the
// keyboard, so a second hot key never arrives while it is open: id 7 starts
// the count-down of KLTimedCaptureMode in which the user opens the menu, and
// its end takes the menus open then. Id -1 (the hot key pressed again while
// no menu holds the keyboard) looks for them 0.3 s later. No menu open: the
// capture bit is cleared and the mode waits for the next request. A desktop
// that lists no windows (Wayland) ends either step at once with an error.
//
// Until a menu capture has once been completed ("MenuCaptureExecutedState"),
// id 7 first shows the tutorial; when it ends the count-down starts, or,
// with "isApplicationRunningInFullScreen" set, the capture is cancelled.
class KLMenuCapture : public QObject, public KLCaptureProtocol
{
public:
    inline static const QString kMenuCaptureExecutedStateKey = QStringLiteral("MenuCaptureExecutedState");
    inline static const QString kApplicationRunningInFullScreenKey = QStringLiteral("isApplicationRunningInFullScreen");
    inline static const QString kAppStatusChangeNotification = QStringLiteral("AppStatusChangeNotification");
    inline static const QString kResetAppStatusKey = QStringLiteral("ResetAppStatus");

    explicit KLMenuCapture(KLCaptureController &controller);
    ~KLMenuCapture() override;

    void performCaptureForMode(KLCaptureKind kind) override;
    void resetProcess() override;
    bool isCaptureActionInProgress() const override { return false; }
    KLCaptureProtocolDelegate *delegate() const override { return nullptr; }
    void setDelegate(KLCaptureProtocolDelegate *) override {}
    bool isTimedMode() const override { return true; }
    void setIsTimedMode(bool) override {}
    std::optional<KLCaptureKind> captureMode() const override { return KLCaptureKind::MenuCapture; }

    void executeAction() override;
    void capture() override;
    void cancel() override;
    void resetCaptureProcess() override;

    // The open menus' frames (screen coordinates) by window id, as last found.
    const std::map<quint32, QRectF> &menuRects() const { return mMenuRects; }
    KLMenuCaptureTutorialController *tutorial() const { return mTutorial.get(); }

private:
    // Where the desktop lists no windows, no menu can be found: the capture
    // ends at once with the error that says so.
    bool endWhereMenusCannotBeFound();
    void startCountDown();
    void showTutorial();
    void tutorialDidEnd();
    void captureMenu();
    void detectMenuWindows();
    QPainterPath menuOutline() const;
    // The picture of the menus, transparent outside their outline.
    QImage menuImage() const;
    void resetMenuCapture();

    KLCaptureController &mController;
    std::unique_ptr<KLTimedCaptureMode> mCountDown;
    std::unique_ptr<KLMenuCaptureTutorialController> mTutorial;
    std::map<quint32, QRectF> mMenuRects;
    QImage mBackgroundImage;
    QRectF mBackgroundRect;
};
