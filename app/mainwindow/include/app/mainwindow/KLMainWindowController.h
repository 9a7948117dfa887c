#pragma once

#include "app/mainwindow/KLCaptureLayoutContent.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowLayoutHandler.h"
#include "app/mainwindow/KLThumbnailBrowser.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/WindowController.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class KLBaseInfoController;
class KLDocument;
class KLEditModeController;
class KLSourceList;
class KLTopBar;
class QMenuBar;

// The main application's one main window and its five layouts: the
// organizer (the library's source list and thumbnail browser), the edit
// layout (the edit-mode container's editor and palette over the capture
// tray) and the web, camera and phone capture layouts, with the top bar
// above them, the palette's side bar on the side the user chose and the
// information panel on the other. Registered under "MainLayoutService"
// while it lives; it is where the library's document notices reach the
// interface.
//
// Layouts switch through one routine: the delegate hears of the switch
// first, the ordinary top bar comes back, the layout's own switch runs, and
// the delegate hears again 0.4 s later. A capture layout remembers the
// layout it was entered from and returns there when its session ends (the
// organizer when it remembers none).
class KLMainWindowController : public platform::WindowController,
                               public KLMainWindowLayoutHandler,
                               public KLMainWindowLayoutTutorialInterface,
                               public KLBrowserViewControllerDelegate,
                               public KLWebCaptureActionHandlerDelegate,
                               public KLExternalDeviceControllerDelegate
{
public:
    using Document = std::shared_ptr<KLDocument>;
    // Puts up the save-failure sheet (code -1 the disk is full, -2 any other
    // failure) and calls done when the user has dismissed it.
    using ErrorSheetPresenter = std::function<void(int code, std::function<void()> done)>;

    static constexpr double kCaptureTrayHeight = 182;
    static constexpr double kCaptureTrayLedge = 31;
    static constexpr int kEditSwitchDuration = 500;
    static constexpr int kDidSwitchDelay = 400;
    static constexpr int kSideBarSlideDuration = 250;
    static constexpr int kInfoRemovalDelay = 300;
    static constexpr int kWebSwitchDuration = 200;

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
    KLMainWindowControllerDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLMainWindowControllerDelegate *delegate) { mDelegate = delegate; }
    void setErrorSheetPresenter(ErrorSheetPresenter presenter) { mErrorSheetPresenter = std::move(presenter); }

    // --- Layouts ------------------------------------------------------------------------
    qint32 activeLayout() const override { return mMainWindowLayout; }
    qint32 cachedLayout() const override { return mCachedWindowLayout; }
    void changeLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion) override;
    void switchActiveLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion);
    void updateLayoutWithInfo(const QVariantMap &info);
    bool isLayoutSwitchAninationInProgress() const { return mLayoutSwitchAnimationInProgress; }
    // KLExternalDeviceControllerDelegate, KLWebCaptureActionHandlerDelegate
    void didEndSession() override;
    void didEndWebCaptureSession() override;

    // --- The library ----------------------------------------------------------------------
    void didLoadLibrary();
    bool isLibraryLoaded() const { return mLibraryLoaded; }

    // --- Edit layout, organizer and tray ------------------------------------------------------
    void showEditMode() override;
    void showOnlyWorkbench() override;
    void showHideCaptureTray() override;
    void showOnlyBrowser() override;
    // Sorting the browser by the menu item's tag.
    void sortByDateOrName(int tag);
    void sortByAscOrDsc(int tag);
    void editLayoutDidChange();
    bool isEditorViewOptimizationSupported() const;
    void hideThumbnailViewBrowserAnimated(bool animated) override;
    bool isThumbnailBrowserHidden() const override { return mThumbnailViewHidden; }
    bool isCaptureTrayHidden() const override { return mThumbnailViewHidden; }
    QRectF captureTrayControlFrame() const override;
    double cachedZoomFactor() const { return mCachedZoomFactor; }

    // --- Side bars ------------------------------------------------------------------------------
    void togglePalletteViewDisplay() override;
    void applyLayoutSidePreference();
    bool isPalletShown() const override { return mPalletteViewHidden; }
    int toolsPosition() const { return mToolsPositionInWindowOption; }
    bool isInfoShown() const override;
    void showInfo(bool show) override;
    void showInfo(bool show, const QList<Document> &documents);
    void unloadInfoUI();
    void willSwitchLayout() override;
    void editTitleOfDocument(const Document &document, const QString &name) override;

    // --- Parts of the active layout ----------------------------------------------------------------
    KLEditModeController *editModeController() const override { return mEditModeController.get(); }
    KLBaseInfoController *infoController() const override { return mInfoController.get(); }
    KLThumbnailBrowser *browserController() const override { return mThumbnailViewController.get(); }
    KLSourceList *organizerController() const override { return mLibraryViewController.get(); }
    KLWebCaptureContent *webController() const override { return mWebCaptureController.get(); }
    KLDeviceCaptureContent *deviceCaptureController() const { return mExternalDeviceCaptureController.get(); }
    KLTopBar *topBarController() const { return mAppTopBarController.get(); }

    // --- Documents and routing -------------------------------------------------------------------------
    void selectDocument(const Document &document);
    void didChangeDocumentSelection(const QStringList &documentKeys, const QVariantMap &userInfo) override;
    void willStartDragAndDrop() override;
    void willExecuteExport() override;
    void didPerformUndo() override;
    void didPerformRedo() override;
    void didEndErrorSheet();
    bool isErrorSheetVisible() const { return mErrorSheetIsVisible; }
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
    QList<qint32> sendToMediaTypes() const override;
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
    QSize defaultWindowSize() const;
    QSize minimumWindowSize() const;
    QSize maximumWindowSize() const;
    // The View menu's full screen: the window's frame is kept first, so the
    // next start opens it where it was before, and leaving full screen gives
    // the window that frame again.
    void toggleFullScreen();

protected:
    void loadWindow() override;

private:
    class WindowEvents;

    void loadLayout();
    void loadToolbar();
    void switchToToolBar();
    void switchToBrowserMode();
    void exitWebCaptureMode();
    void exitExternalDeviceSessionMode();
    void exitEditMode();
    void exitAppContentMode();
    void preparePlaceholderViewsForLayout(qint32 layout);
    void returnFromCaptureLayout();
    void completeSwitch(const std::function<void()> &completion);

    // The edit layout.
    void switchToEditLayout(const QVariantMap &info, std::function<void()> completion);
    void finishEditLayoutSwitch(const std::function<void()> &completion);
    void activateFirstSelectedDocument();
    void arrangeEditLayout(bool showPalette);

    // The organizer and the tray.
    void switchToOrganizerLayout(const QVariantMap &info, std::function<void()> completion);
    void addLibraryViewAnimated(bool animated, std::function<void()> completion);
    void showThumbnailBrowserAnimated(bool animated, std::function<void()> completion);
    void finishOrganizerLayoutSwitch(const std::function<void()> &completion);
    void setImageForToggleButton(bool collapsed);
    void setCaptureTrayCollapseButtonVisible(bool visible);
    void setZoomFactor();
    void setZoomFactorToBrowserView();

    // The capture layouts.
    void switchToWebBrowserMode(const QVariantMap &info, std::function<void()> completion);
    void switchToExternalDeviceMode(qint32 layout, int deviceType, std::function<void()> completion);
    void enterCaptureLayout(qint32 layout);
    void addCaptureContentView(QWidget *view);

    // Side bars.
    QWidget *toolSideBar() const;
    void slideInfoPanel(bool show);

    // Document notices.
    void observeDocuments();
    void didCreateNewDocument(const platform::Notification &notification);
    void didDeleteDocument(const platform::Notification &notification);
    void didSaveDocument(const platform::Notification &notification);
    void didSaveDocumentWithError(const platform::Error &error);
    void didChangeActiveCollection(const platform::Notification &notification);
    void didChangeActiveDocument();
    void didLoadDocument(const platform::Notification &notification);
    void willSelectDocument(const Document &document);
    void didSelectDocument(const Document &document, const platform::Error &error);
    bool isDocumentLoaded(const Document &document) const;
    QList<Document> selectedDocumentsListInTheDocumentTray() const;
    void setToolsPosition(const platform::Notification &notification);
    void setDisabledImage();
    void setEnabledImage();
    void appWindowDidResize();
    void storeWindowFrame();
    // In full screen the window may be neither smaller nor larger than its
    // screen; outside it the size rules hold.
    void applySizeLimits(bool fullScreen);
    // However the window enters or leaves full screen (the View menu, the
    // window manager, a capture): the size rules of the new state, and on
    // leaving the frame the View menu kept before.
    void windowStateDidChange(Qt::WindowStates oldState);
    // The cause of a failed write, when known, is the sheet's message.
    void showDefaultErrorSheet(int code, const QString &reason, std::function<void()> done);

    std::function<void(QMenuBar *)> mMenus;
    platform::Clock &mClock;
    KLMainWindowControllerDelegate *mDelegate = nullptr;
    ErrorSheetPresenter mErrorSheetPresenter;
    QPointer<KLMainWindowAreas> mAreas;

    qint32 mMainWindowLayout = kNoLayout;
    qint32 mCachedWindowLayout = kNoLayout;
    qint32 mCachedWindowLayoutForZoomFactor = 0;
    double mCachedZoomFactor = 0.3;
    int mToolsPositionInWindowOption = 0;
    bool mAttemptedToSave = false;
    double mThumbnailviewConstant = 0;
    bool mThumbnailViewHidden = false;
    bool mPalletteViewHidden = false;
    bool mErrorSheetIsVisible = false;
    bool mViewMenu = false;
    bool mLibraryLoaded = false;
    bool mLayoutSwitchAnimationInProgress = false;
    bool mToolbarEnabled = true;

    std::unique_ptr<KLTopBar> mAppTopBarController;
    std::unique_ptr<KLSourceList> mLibraryViewController;
    std::unique_ptr<KLThumbnailBrowser> mThumbnailViewController;
    std::unique_ptr<KLWebCaptureContent> mWebCaptureController;
    std::unique_ptr<KLDeviceCaptureContent> mExternalDeviceCaptureController;
    std::unique_ptr<KLBaseInfoController> mInfoController;
    std::unique_ptr<KLEditModeController> mEditModeController;

    std::vector<platform::ObserverToken> mObservers;
    QPointer<QObject> mWindowEvents;
    // The window's frame before full screen (`QWidget::saveGeometry()`);
    // empty outside full screen.
    QByteArray mFrameBeforeFullScreen;
};
