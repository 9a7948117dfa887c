#pragma once

#include "app/mainwindow/KLCaptureLayoutContent.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowLayoutHandler.h"
#include "app/mainwindow/KLMainWindowMetrics.h"
#include "app/mainwindow/KLThumbnailBrowser.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/WindowController.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class KLBaseInfoController;
class KLCaptureTray;
class KLDocument;
class KLEditModeController;
class KLMainWindowBrowserEvents;
class KLMainWindowDocumentEvents;
class KLMainWindowFrame;
class KLMainWindowLayoutSwitcher;
class KLMainWindowParts;
class KLMainWindowSelection;
class KLMainWindowSideBars;
class KLSourceList;
class QMenuBar;

// The main application's one main window and its five layouts: the
// organizer (the library's source list and thumbnail browser), the edit
// layout (the edit-mode container's editor and palette over the capture
// tray) and the web, camera and phone capture layouts, with the top bar
// above them, the palette's side bar on the side the user chose and the
// information panel on the other. Registered under "MainLayoutService"
// while it lives.
//
// The controller builds the window and answers what the rest of the program
// asks of it (the layout handler's questions, the routing of commands and
// of the keyboard focus to the active layout); the work is its objects':
// the layout switcher (the layouts and their switches, told by the capture
// layouts' contents when their session ends), the side bars, the
// capture tray, the selection (what the editor and the information panel
// show), the document events (the library's notices) and the frame (sizes,
// full screen, the stored frame). They share the parts of the active layout.
class KLMainWindowController : public platform::WindowController,
                               public KLMainWindowLayoutHandler,
                               public KLMainWindowLayoutTutorialInterface
{
public:
    using Document = std::shared_ptr<KLDocument>;
    // Puts up the save-failure sheet (code -1 the disk is full, -2 any other
    // failure) and calls done when the user has dismissed it.
    using ErrorSheetPresenter = std::function<void(int code, std::function<void()> done)>;

    static constexpr double kCaptureTrayHeight = KLMainWindowMetrics::kCaptureTrayHeight;
    static constexpr double kCaptureTrayLedge = KLMainWindowMetrics::kCaptureTrayLedge;

    // menus fills the window's menu bar (the application's main menu); the
    // layouts' timed steps follow clock.
    explicit KLMainWindowController(std::function<void(QMenuBar *)> menus = {},
                                    platform::Clock &clock = platform::Clock::steady());
    ~KLMainWindowController() override;

    // A new controller, registered under "MainLayoutService", its window built
    // in the organizer layout.
    static std::shared_ptr<KLMainWindowController> make(std::function<void(QMenuBar *)> menus = {},
                                                        platform::Clock &clock = platform::Clock::steady());

    QMainWindow *mainWindow() const override;
    KLMainWindowAreas *areas() const { return mAreas; }
    // Told before each switch, and again 0.4 s after it began.
    void setDelegate(KLMainWindowControllerDelegate *delegate);
    void setErrorSheetPresenter(ErrorSheetPresenter presenter);

    // --- Layouts ------------------------------------------------------------------------
    qint32 activeLayout() const override;
    qint32 cachedLayout() const override;
    void changeLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion) override;
    bool isLayoutSwitchAninationInProgress() const;

    // --- The library ----------------------------------------------------------------------
    void didLoadLibrary();
    bool isLibraryLoaded() const;

    // --- Edit layout, organizer and tray ------------------------------------------------------
    void showEditMode() override;
    void showOnlyWorkbench() override;
    void showHideCaptureTray() override;
    void showOnlyBrowser() override;
    bool isEditorViewOptimizationSupported() const;
    bool isCaptureTrayHidden() const override;
    QRectF captureTrayControlFrame() const override;

    // --- Side bars ------------------------------------------------------------------------------
    void togglePalletteViewDisplay() override;
    bool isPalletShown() const override;
    int toolsPosition() const;
    bool isInfoShown() const override;
    void showInfo(bool show) override;
    void willSwitchLayout() override;

    // --- Parts of the active layout ----------------------------------------------------------------
    KLEditModeController *editModeController() const override;
    KLBaseInfoController *infoController() const override;
    KLThumbnailBrowser *browserController() const override;
    KLSourceList *organizerController() const override;
    KLWebCaptureContent *webController() const override;
    KLDeviceCaptureContent *deviceCaptureController() const;

    // --- Routing -----------------------------------------------------------------------------------------
    platform::Responder *firstResponder() override;
    KLZoomResponder *zoomFirstResponder() const override;
    platform::Responder *responderForAction(quint64 action) override;
    platform::Responder *responderForDocumentContentEditAction(quint64 action) override;
    platform::Responder *responderForDocumentPropertyUpdateAction(quint64 action) override;
    KLMediaEditor *imageEditorViewController() override;
    bool isDirty() const override;
    bool isInCropMode() const override;
    bool isSelectionSupportedInActiveLayout() const override;
    // The top bar's questions.
    void activateEditLayout() override;
    bool shouldEnableEditLayout() const override;
    bool shouldEnableVideoEditLayout() const override;
    qint32 activeDocumentMediaType() const override;
    bool hasSelectedDocuments() const override;
    QStringList sendToDocuments() const override;
    void setKeyViewResopnder() override;

    // --- Top bar ------------------------------------------------------------------------------------------
    void setEnabledToolbar(bool enabled) override;
    void validateToolbar() override;
    bool hasAttachedSheet() const override;
    void didShowToolbarTitleAnimated(bool animated) override;
    void didHideToolbarTitleAnimated(bool animated) override;

    // --- The window and its saved state -----------------------------------------------------------------
    // Shows the window at launch, unless the program was started at login
    // (an "--autostart" argument) and is not a relaunch.
    void showWindow(const QStringList &arguments = {});
    // Activates the program and brings the main window forward.
    void showKelvano();
    void saveData();
    void saveToUserDefaults();
    // The window's sizes, where it opens and full screen (the View menu's);
    // the window is made on first use.
    KLMainWindowFrame &frame() const;

protected:
    void loadWindow() override;

private:
    class WindowEvents;

    std::function<void(QMenuBar *)> mMenus;
    platform::Clock &mClock;
    KLMainWindowControllerDelegate *mDelegate = nullptr;
    ErrorSheetPresenter mErrorSheetPresenter;
    QPointer<KLMainWindowAreas> mAreas;

    std::unique_ptr<KLMainWindowParts> mParts;
    std::unique_ptr<KLMainWindowSideBars> mSideBars;
    std::unique_ptr<KLCaptureTray> mTray;
    std::unique_ptr<KLMainWindowSelection> mSelection;
    std::unique_ptr<KLMainWindowBrowserEvents> mBrowserEvents;
    std::unique_ptr<KLMainWindowLayoutSwitcher> mSwitcher;
    std::unique_ptr<KLMainWindowDocumentEvents> mDocumentEvents;
    std::unique_ptr<KLMainWindowFrame> mFrame;

    std::vector<platform::ObserverToken> mObservers;
    QPointer<QObject> mWindowEvents;
};
