#pragma once

#include "app/library/KLBrowserViewController.h"
#include "app/library/KLThumbnailLayout.h"

#include <QPointer>

class KLBrowserPlaceholder;
class KLEditStripFolderOptions;
class KLOverlayView;
class KLQuickPreviewPopover;
class QAction;
class KLThumbnailCollectionView;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QToolButton;
class QWidget;

// The library's thumbnail browser: the controller of KLBrowserViewController
// with its views — the search field and its options, the sort pop-up, the
// thumbnail grid (or the edit strip), the count line and the zoom controls —
// the context menus, the quick preview and the create-new cell. The main
// window creates one, places view() and configures the placement.
class KLThumbnailViewController : public KLBrowserViewController
{
    Q_OBJECT

public:
    explicit KLThumbnailViewController(KLOrganizerHandler &organizer, QObject *parent = nullptr);
    ~KLThumbnailViewController() override;

    // The browser's whole view, made on creation; the caller places it.
    QWidget *view() const;
    KLThumbnailCollectionView *collectionView() const { return mCollectionView; }
    QLineEdit *searchField() const { return mSearchField; }

    // The organizer grid (zoom controls, vertical scrolling) or the edit
    // strip (a horizontal row, the create-new cell, selections activate).
    void setPlacement(KLBrowserLayout layout);
    KLBrowserLayout placement() const { return mLayout; }
    void setEmptyDocumentCreationEnabled(bool enabled);
    // 0 to 1; the main window keeps it for the organizer grid.
    void setZoomFactor(double factor);
    double zoomFactor() const;
    double zoomValue() const { return mZoomValue; }
    void setHiddenZoomControls(bool hidden);

    // --- Collections: a collection shown anew also empties the search field
    // and tells whether the trash is shown.
    void loadInputCollection(const QString &collectionKey) override;
    void loadSelectedCollection(const QString &collectionKey) override;
    // The window leaves its layout: a search ends, the collection searched is shown.
    void unload();
    // The trash, or a search in it, is shown: its documents are neither
    // renamed nor opened, and the empty-trash button shows.
    bool isTrashSelected() const { return mTrashSelected; }
    bool isEditable() const { return !mTrashSelected; }
    QToolButton *emptyTrashButton() const { return mEmptyTrashButton; }
    // The main window shows or hides the capture tray's browser.
    void setBrowserShown(bool shown);
    // The edit strip's floating create-new button: it stands in for the
    // create-new cell while the strip overflows its view and the last
    // document is out of view; never in the organizer grid or a hidden tray.
    KLOverlayView *overlayView() const { return mOverlayView; }
    bool shouldEnableOverlayView() const;
    void hideOrShowOverlayView();

    // The invitation of a first start, shown over the grid while it holds no document.
    void showPlaceholder(bool show);
    const KLBrowserPlaceholder *placeholder() const { return mPlaceholder; }

    // --- Scrolling
    bool scrollIndexToVisible() override;
    // Scrolls the last selected document into view.
    void scrollToSelectedDocument();
    // A double-click on a row: the strip makes its selected document the
    // active one, the grid opens it in the edit layout (never from the
    // trash); the collection shown becomes the input collection. The
    // create-new cell asks for its blank document on the first click only.
    void didDoubleClick(int row);
    // The File menu's Open in Editor (the grid's "openDocument:"): the first
    // chosen document, opened as a double-click opens it.
    void openChosenDocument();

    // --- The edit strip's folder options: the collection pop-up and the
    // previous and next buttons, shown together.
    void setFolderOptionsMenu(bool show);
    KLEditStripFolderOptions &folderOptions() const { return *mFolderOptions; }

    void showQuickPreview();
    void closeQuickPreview();
    KLQuickPreviewPopover *quickPreview() const { return mQuickPreview; }
    // The menu a right click on the row shows (-1: the background).
    QMenu *contextMenuForRow(int row);
    // The document's folder in the file manager.
    void revealSelectedInFileManager();

Q_SIGNALS:
    // A document was opened (double-click).
    void documentOpenRequested(const QString &documentKey);
    // The create-new cell was clicked: a blank canvas document is wanted.
    void createBlankDocumentRequested();
    // The selected recordings to add as clips to the open movie: 112 before
    // the selection, 113 after it, 114 at the end.
    void addClipsRequested(const QStringList &documentKeys, int actionCode);

private:
    void openDocumentLater(const QString &key);
    void buildView();
    QWidget *buildTopBar();
    QWidget *buildSearchField(QWidget *bar);
    QWidget *buildBottomBar();
    void buildSortMenu();
    // The menus' document commands, performed by the grid while it has the focus.
    void declareGridCommands();
    void updateItemSize();
    KLThumbnailLayout::EmptyCellFacts emptyCellFacts() const;
    void updateEmptyCell();
    bool isLastDocumentVisible() const;
    void updateSortChecks();
    void visibleDocumentsChanged();
    void addTrashActions(QMenu *menu);
    void addItemActions(QMenu *menu, bool video);
    void confirmTrashDeletion(const std::function<void()> &action);
    void doTrashRelatedChanges(const QString &collectionKey);
    void updateEmptyTrashButton();
    void updatePlaceholder();
    // Scrolls the row into view; true when the view scrolled.
    bool scrollToRow(int row);

    std::unique_ptr<QWidget> mView;
    KLThumbnailCollectionView *mCollectionView = nullptr;
    QLineEdit *mSearchField = nullptr;
    QToolButton *mEmptyTrashButton = nullptr;
    KLBrowserPlaceholder *mPlaceholder = nullptr;
    KLOverlayView *mOverlayView = nullptr;
    bool mBrowserShown = true;
    bool mPlaceholderWanted = false;
    bool mTrashSelected = false;
    QToolButton *mSortPopUp = nullptr;
    QMenu *mSortMenu = nullptr;
    QLabel *mFileCount = nullptr;
    QSlider *mZoomSlider = nullptr;
    QWidget *mZoomControls = nullptr;
    QHBoxLayout *mTopBarLayout = nullptr;
    KLQuickPreviewPopover *mQuickPreview = nullptr;
    QPointer<QMenu> mContextMenu;
    KLBrowserLayout mLayout = KLBrowserLayout::Organizer;
    bool mEmptyDocumentCreation = false;
    double mZoomValue = 30;
    // Its views are mView's: it goes first.
    std::unique_ptr<KLEditStripFolderOptions> mFolderOptions;
};
