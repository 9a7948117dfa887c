#pragma once

#include "shared/appservices/KLMainLayout.h"

#include <QRectF>

class KLEditModeController;
class KLMediaEditor;
class KLBaseInfoController;
class KLSourceList;
class KLThumbnailBrowser;
class KLWebCaptureContent;
class QWidget;
namespace platform {
class Responder;
}

// The main window's layouts as the interface code reaches them through
// kMainLayoutService: the menus, the commands, the top bar, the browser, the
// capture services and the tutorial (which registers itself under the same
// key while it runs).
class KLMainWindowLayoutHandler : public KLMainLayout
{
public:
    virtual void setWindowTitle(const QString &title) { static_cast<void>(title); }
    // The object that should receive editing commands in the active layout.
    virtual platform::Responder *firstResponder() = 0;
    virtual KLMediaEditor *zoomFirstResponder() = 0;
    virtual platform::Responder *responderForAction(quint64 action) = 0;
    virtual platform::Responder *responderForDocumentContentEditAction(quint64 action) = 0;
    virtual platform::Responder *responderForDocumentPropertyUpdateAction(quint64 action) = 0;
    virtual KLMediaEditor *imageEditorViewController() = 0;
    // The top bar's titles were shown (46 points high) or hidden (32).
    virtual void willShowToolbarTitleAnimated(bool animated) { static_cast<void>(animated); }
    virtual void willHideToolbarTitleAnimated(bool animated) { static_cast<void>(animated); }
    virtual void didShowToolbarTitleAnimated(bool animated) = 0;
    virtual void didHideToolbarTitleAnimated(bool animated) = 0;
    // Gives the key view of the active layout the keyboard focus.
    virtual void setKeyViewResopnder() = 0;
    // The View menu's commands.
    virtual void showEditMode() = 0;
    virtual void showOnlyWorkbench() = 0;
    virtual void showHideCaptureTray() = 0;
    virtual void showOnlyBrowser() = 0;
    virtual void togglePalletteViewDisplay() = 0;
};

// What the tutorial asks of the main window: the parts of the active layout
// (none when the layout has no such part) and the capture tray.
class KLMainWindowLayoutTutorialInterface
{
public:
    virtual ~KLMainWindowLayoutTutorialInterface() = default;
    virtual KLEditModeController *editModeController() const = 0;
    virtual KLBaseInfoController *infoController() const = 0;
    virtual KLThumbnailBrowser *browserController() const = 0;
    virtual KLSourceList *organizerController() const = 0;
    virtual KLWebCaptureContent *webController() const = 0;
    // The collapse button's frame in window coordinates; empty without one.
    virtual QRectF captureTrayControlFrame() const = 0;
    virtual bool isCaptureTrayHidden() const = 0;
};

// The application controller's view of the layout switches: told before
// each switch, and again 0.4 s after it began.
class KLMainWindowControllerDelegate
{
public:
    virtual ~KLMainWindowControllerDelegate() = default;
    virtual void willSwitchToMode(qint32 layout) = 0;
    virtual void didSwitchToMode(qint32 layout) = 0;
};
