#pragma once

#include "app/export/KLPrintInfo.h"
#include "app/shell/KLMenuValidation.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Responder.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <vector>

class KLClipboardImportAction;
class KLDocumentExportAction;
class KLDocumentPrintAction;
class KLExportAsPdfAction;
class QAction;
class KLKelvanoDBMigrateAction;
class KLQueuedImports;
class QMenu;
class QMenuBar;
class QWidget;

// The main menu below the application's own menu: file, edit, image, view,
// capture, share, window and help. Its items target it: the capture and
// record items go to the capture services, the preferences, help and
// community items are its own, the view items go to the main window
// controller, and the editing, image, zoom and collection items go to the
// responder the main window names for them (KLMenuResponders: the browser,
// the editor, the source list), which validates them too. Each item
// is enabled by KLMenuValidation; items whose subsystem this build lacks are
// shown disabled and say so in their tooltip. Menus are brought up to date
// as they open. Main thread only.
class KLMainMenu : public platform::Responder
{
public:
    // mainWindow gives the window whose responder chain the items travel.
    KLMainMenu(std::function<QWidget *()> mainWindow, KLQueuedImports &imports);
    ~KLMainMenu() override;

    void fillMenuBar(QMenuBar &menuBar);

    // The state the table reads now, for the item's action (and the item
    // itself: its tag and represented object go to the responder that answers).
    KLMenuState currentState(const QString &action) const;
    KLMenuState currentState(const QString &action, const QAction &item) const;
    bool validateMenuItem(QAction &item) override;

    qint32 currentViewOption() const { return mCurrentViewOption; }
    // The main window switches to the layout: the view option follows.
    void willSwitchToMode(qint32 layout);

    // The menus that are prepared as they open; null before fillMenuBar().
    QMenu *viewMenu() const { return mViewMenu; }
    QMenu *layerMenu() const { return mLayerMenu; }
    QMenu *captureMenu() const { return mCaptureMenu; }
    QMenu *shareMenu() const { return mShareMenu; }
    QAction *bringTopmostItem() const { return mBringTopmost; }
    // Shown while a library of the earlier product is known to be on the disk.
    QAction *importKelvanoLibraryMenuItem() const { return mImportKelvanoLibraryItem; }
    // The import of the earlier library's documents while it runs.
    KLKelvanoDBMigrateAction *dbMigrateAction() const { return mDbMigrateAction.get(); }

private:
    void declareActions();
    // The layout, information, full-screen and sort items: the main window's own.
    void declareWindowActions();
    // Whether the responder enables the item, asked under the name its action travels by.
    static bool validatesForChain(platform::Responder &responder, const QString &action, const QAction &item);
    QMenu *addMenu(QMenuBar &menuBar, const QString &titleKey);
    QAction *addItem(QMenu *menu, const QString &titleKey, const QString &action, qint64 tag = 0);
    void buildFileMenu(QMenuBar &menuBar);
    void buildEditMenu(QMenuBar &menuBar);
    void buildLayerMenu(QMenuBar &menuBar);
    void buildViewMenu(QMenuBar &menuBar);
    void buildCaptureMenu(QMenuBar &menuBar);
    void buildShareMenu(QMenuBar &menuBar);
    void buildWindowMenu(QMenuBar &menuBar);
    void buildHelpMenu(QMenuBar &menuBar);

    // The earlier library's import is offered while such a library is known.
    void showKelvanoLibraryImport();
    // Also the export item's title: the video editor's range, or the video.
    void fileMenuWillOpen();
    // Save As and Export Video: the range marked on the video editor's
    // timeline is exported by the editor, anything else by an export command
    // in the mode.
    void runExport(quint64 mode);
    // Whether the export items have something to export now.
    bool canExport() const;
    void importKelvanoLibrary();
    // The import panel: the pictures, movies and document bundles chosen go
    // into the library.
    void openImportPanel();
    void layerMenuWillOpen();
    // The lock item follows the selection and its locks: "Unlock" (tag
    // 3011) while the editor would unlock it, "Lock" (3010) otherwise.
    void updateLockMenu();
    void viewMenuWillOpen();
    // The sort items of the organizer's sort field and order are chosen.
    void markSortItems();
    void captureMenuWillOpen();
    // The capture items' shortcuts and the hot keys they show, from the
    // stored table, again whenever it changed (the checks of a first launch,
    // the preferences): the menu names and answers the keys the helper holds.
    void showHotKeys();
    void shareMenuWillOpen();
    void forwardToChain(const QString &action, QObject *sender);
    void tellAFriend();

    std::function<QWidget *()> mMainWindow;
    // The files the import command chose join the program's queue.
    KLQueuedImports &mImports;
    qint32 mCurrentViewOption = KLMenuValidation::kBrowserOnly;
    QPointer<QMenu> mViewMenu;
    QPointer<QMenu> mLayerMenu;
    QPointer<QMenu> mAlignMenu;
    QPointer<QMenu> mCaptureMenu;
    QPointer<QMenu> mShareMenu;
    QPointer<QMenu> mSendToMenu;
    QList<QAction *> mShareAccountItems; // the accounts the share menu shows now
    QPointer<QAction> mBringTopmost;     // held: taken off the layer menu for images
    QPointer<QAction> mLockItem;
    std::vector<platform::ObserverToken> mLockObservers;
    QPointer<QAction> mShowInfoViewMenuItem;
    QPointer<QAction> mCaptureTrayItem;
    QPointer<QMenu> mSortMenu;
    QPointer<QAction> mEnterFullScreenMenuItem;
    QPointer<QAction> mTimedCaptureItem;
    QList<std::pair<QPointer<QAction>, QString>> mHotKeyItems; // with their actions' names
    QVariantMap mShownHotKeys;
    platform::ObserverToken mDefaultsObserver;
    QPointer<QAction> mPauseOrResumeRecord;
    QPointer<QAction> mImportKelvanoLibraryItem;
    QPointer<QAction> mExportVideoItem;
    std::unique_ptr<KLKelvanoDBMigrateAction> mDbMigrateAction;
    std::unique_ptr<KLClipboardImportAction> mClipboardImport;
    // The export and print commands while they run.
    std::shared_ptr<KLDocumentExportAction> mExportAction;
    std::shared_ptr<KLDocumentPrintAction> mPrintAction;
    // The print settings, kept from one print to the next.
    KLPrintInfo mPrintInfo;
    std::shared_ptr<KLExportAsPdfAction> mPdfExportAction;
};
