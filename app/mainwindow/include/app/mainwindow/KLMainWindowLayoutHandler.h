#pragma once

#include "shared/appservices/KLMainLayout.h"

#include <QList>
#include <QRectF>

class KLEditModeController;
class KLMediaEditor;
class KLBaseInfoController;
class KLSourceList;
class KLThumbnailBrowser;
class KLWebCaptureContent;
class KLZoomResponder;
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
    // The image editor's zoom while it edits an image; nullptr otherwise.
    virtual KLZoomResponder *zoomFirstResponder() const = 0;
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

    // The top bar's edit switches: the edit layout for the library's
    // selection, and whether it can open now for an image or for a movie.
    virtual void activateEditLayout() = 0;
    virtual bool shouldEnableEditLayout() const = 0;
    virtual bool shouldEnableVideoEditLayout() const = 0;
    // The media type of the document being edited (0 image, 1 movie), -1 without one.
    virtual qint32 activeDocumentMediaType() const = 0;
    virtual bool hasSelectedDocuments() const = 0;
    // The keys of the documents the top bar's send-to is for: the library's
    // selection in the organizer layout, the document edited in the edit
    // layout, none in the others.
    virtual QStringList sendToDocuments() const = 0;
    // The window, whose responder chain takes the top bar's bring-forward and
    // send-backward ("frontLayer:", "backLayer:") to the editor.
    virtual QWidget *mainWindow() const = 0;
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
