/*
 * Runs the media page of the video editor: it lists the movie's assets, previews the selected one,
 * and imports, relinks, duplicates, deletes and drags out media. mAssets holds the rows, one cell
 * per row, and several cells may share one asset; a change to it reaches the screen once setItems
 * is called on the browser view. Selecting a row fires the selection handler, which loads the
 * preview and remembers the asset in mSelectedAsset. setMovie has to come before load, which
 * builds the widgets, fills the list and then starts listening to movie, document and window
 * notifications; unload undoes this.
 */
#include "app/videoeditor/media/KLMediaViewController.h"

#include "app/videoeditor/KLAssetCell.h"
#include "app/videoeditor/KLMediaBrowserView.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"
#include "app/videoeditor/media/KLMediaAssetRemoval.h"
#include "app/videoeditor/media/KLMediaFileTypes.h"
#include "app/videoeditor/media/KLMediaPreview.h"
#include "app/videoeditor/pages/KLImportNotice.h"
#include "app/videoeditor/pages/KLVideoPalettePageStyle.h"
#include "app/videoeditor/pages/KLVideoPalettePagesStrings.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movierender/KLAssetRemoveAction.h"
#include "shared/timeline/KLTimelineActions.h"
#include "shared/timeline/KLTimelineObjectAction.h"
#include "shared/ui/StackWindow.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Dispatch.h"
#include "platform/input/Event.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kImageAnnotationKind = 7;
constexpr int kPreviewHeight = 124;
constexpr int kListMinimumHeight = 140;

QString mediaString(const char *key)
{
    return videoPalettePagesString(QString::fromLatin1(key));
}

// Drops the folder and the last suffix only, so "/clips/take.1.mov" is shown as "take.1".
QString mediaTitle(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

// The title and both button labels are keys that get looked up here, while text must already be
// the finished message. Without a cancel key the alternate button stays empty, which is how the
// plain notices are made; the questions pass "CANCEL" and "Delete".
KLAlertRequest mediaAlert(const char *title, const QString &text, const char *cancel = nullptr, const char *ok = "OK")
{
    return { .messageText = mediaString(title),
             .informativeText = text,
             .defaultButton = mediaString(ok),
             .alternateButton = cancel ? mediaString(cancel) : QString(),
             .otherButton = {},
             .asSheetOnMainWindow = false };
}

// The rows from the highest down, each once.
QList<int> descending(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // std::unique drops only neighbouring equals, so the sort has to come first: {1, 3, 1} becomes
    // {3, 1, 1} and then {3, 1}.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

// Compares two lengths in whole milliseconds, so tiny differences between files do not count:
// 1.0001 and 1.0004 seconds both round to 1000 and match, while 1.0004 and 1.0006 round to 1000
// and 1001 and do not. NaN and infinity are refused first because std::llround has no defined
// result for them.
bool KLMediaViewController::durationsMatch(double assetSeconds, double fileSeconds)
{
    return std::isfinite(assetSeconds) && std::isfinite(fileSeconds) && std::llround(assetSeconds * 1000.0) == std::llround(fileSeconds * 1000.0);
}

// --- The page -------------------------------------------------------------------------------------------

KLMediaViewController::KLMediaViewController() = default;

KLMediaViewController::~KLMediaViewController()
{
    unload();
}

void KLMediaViewController::loadView()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("KLMediaView"));
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    KLVideoPalettePageStyle::apply(*page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    mImportMediaButton = new QPushButton(mediaString("Import Media"), page);
    mImportMediaButton->setObjectName(QStringLiteral("importMediaButton"));
    mImportMediaButton->setToolTip(mediaString("ImportMedia_Tooltip"));
    mImportMediaButton->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(12, 164, 235); color: rgba(255, 255, 255, 178);"
                                                     " border: none; padding: 5px; }"
                                                     "QPushButton:disabled { color: rgba(255, 255, 255, 90); }"));
    // The page is the context object of the connection, so Qt drops the handler when the page is
    // destroyed.
    QObject::connect(mImportMediaButton, &QPushButton::clicked, page, [this] { showOpenPanel(true); });
    layout->addWidget(mImportMediaButton);
    mShadowView = new QWidget(page);
    mShadowView->setObjectName(QStringLiteral("shadowView"));
    mShadowView->setFixedHeight(1);
    mShadowView->setAutoFillBackground(true);
    QPalette shadow = mShadowView->palette();
    shadow.setColor(QPalette::Window, KLValue::contentBackgroundColor().darker(160));
    mShadowView->setPalette(shadow);
    layout->addWidget(mShadowView);
    // The list is created without a parent and gets the page as its parent from this layout. Its
    // stretch of 1 gives it the height left over by the button, the line and the fixed-height
    // preview.
    layout->addWidget(buildList(), 1);
    mPreviewContainerView = new QWidget(page);
    mPreviewContainerView->setObjectName(QStringLiteral("previewContainerView"));
    mPreviewContainerView->setFixedHeight(kPreviewHeight);
    layout->addWidget(mPreviewContainerView);
    mPreview = std::make_unique<KLMediaPreview>(*mPreviewContainerView);
    // Reads the scroll bar of the list and shows or hides the line above it, so both widgets must
    // exist by now.
    updateShadowState();
    mVideoAssetMenu = buildMenu(page, true);
    mImageAssetMenu = buildMenu(page, false);
    setView(page);
}

QWidget *KLMediaViewController::buildList()
{
    mImageBrowserView = new KLMediaBrowserView;
    mImageBrowserView->setObjectName(QStringLiteral("imageBrowserView"));
    mImageBrowserView->setBrowserDelegate(this);
    mImageBrowserView->setDragEnabled(true);
    mImageBrowserView->setDragDropMode(QAbstractItemView::DragOnly);
    mImageBrowserView->setMinimumHeight(kListMinimumHeight);
    mImageBrowserView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    mImageBrowserView->setStyleSheet(QStringLiteral("QListView { background-color: %1; color: white; border: none; }")
                                         .arg(KLValue::contentBackgroundColor().name()));
    // Drives the preview from the last of the selected rows. An empty selection is ignored and
    // leaves the preview as it is, so code that empties the list has to clear the preview itself.
    // The connection belongs to the present selection model; calling setModel on the view later
    // would install another one and leave this handler behind.
    QObject::connect(mImageBrowserView->selectionModel(), &QItemSelectionModel::selectionChanged, mImageBrowserView, [this] {
        const QList<int> rows = selectedRows();
        if (!rows.isEmpty())
            selectAssetAtIndex(rows.last());
    });
    QScrollBar *scroller = mImageBrowserView->verticalScrollBar();
    QObject::connect(scroller, &QScrollBar::valueChanged, mImageBrowserView, [this] { updateShadowState(); });
    // Adding or removing rows and resizing the view can change the range without moving the scroll
    // position, so valueChanged alone would leave the line in a stale state.
    QObject::connect(scroller, &QScrollBar::rangeChanged, mImageBrowserView, [this] { updateShadowState(); });
    return mImageBrowserView;
}

void KLMediaViewController::updateShadowState()
{
    const QScrollBar *scroller = mImageBrowserView->verticalScrollBar();
    // The line appears only once the list has been scrolled more than 10 pixels: at 10 it is
    // hidden, at 11 it shows. The value counts pixels because buildList asks for ScrollPerPixel.
    mShadowView->setVisible(scroller->maximum() > 0 && scroller->value() > 10);
}

// Builds the menu for videos and sounds or the shorter one for images. Each item carries its
// MenuAction as an integer in its data, and both the enabling code below and cellWasRightClicked
// recognise items by that number, so an item added without it would be taken for the action
// numbered 0.
QMenu *KLMediaViewController::buildMenu(QWidget *page, bool video)
{
    auto *menu = new QMenu(page);
    menu->setObjectName(video ? QStringLiteral("videoAssetMenu") : QStringLiteral("imageAssetMenu"));
    const auto add = [menu](const char *title, MenuAction action, std::function<void()> perform) {
        QAction *item = menu->addAction(mediaString(title));
        item->setData(int(action));
        QObject::connect(item, &QAction::triggered, menu, std::move(perform));
    };
    if (video) {
        add("Add Clip Before Selection", MenuAction::AddClipBeforeSelection, [this] { addClip(kAddClipBeforeSelection); });
        add("Add Clip After Selection", MenuAction::AddClipAfterSelection, [this] { addClip(kAddClipAfterSelection); });
        add("Add Clip At End", MenuAction::AddClipAtEnd, [this] { addClip(kAddClipAtEnd); });
        menu->addSeparator();
        add("Relink", MenuAction::Relink, [this] { showOpenPanel(false); });
    }
    add("Delete", MenuAction::Delete, [this] { deleteItemAtIndices(selectedRows()); });
    add("Duplicate", MenuAction::Duplicate, [this] { duplicateItemAtIndices(selectedRows()); });
    // Enabling is worked out anew each time the menu opens, since it depends on the selection, the
    // files on disk and the delegate at that moment. Separators carry no data and would read as 0,
    // hence the test.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        for (QAction *item : menu->actions())
            if (!item->isSeparator())
                item->setEnabled(isMenuActionEnabled(MenuAction(item->data().toInt())));
    });
    return menu;
}

void KLMediaViewController::observeNotifications()
{
    // Drops the earlier registrations first, so that a second load does not leave two sets of
    // handlers in mObservers.
    mObservers.clear();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mObservers.push_back(center.addObserver(kKLMovieAssetsManagerDidUpdatNotification,
                                            [this](const platform::Notification &note) { didUpdateAssetsManager(note); }));
    mObservers.push_back(center.addObserver(kKLDocumentNameChangeNotification, [this](const platform::Notification &) { refreshView(); }));
    mObservers.push_back(center.addObserver(kMainWindowDidHideNotification, [this](const platform::Notification &) { mPreview->stopPlayer(); }));
    mObservers.push_back(center.addObserver(kKLMovieTimeManagerDidUpdatSelectionNotification,
                                            [this](const platform::Notification &note) { didTimelineObjectSelectionChange(note); }));
}

void KLMediaViewController::load()
{
    // Comes first because loadData and the window-hide handler use mImageBrowserView and mPreview
    // without a null check, and loadView is what creates them.
    view();
    loadData();
    observeNotifications();
    if (!mAssets.isEmpty())
        selectRow(0);
}

// Lets go of the movie and everything taken from it. The observers go first so that no handler is
// left to work on a half-emptied page. The preview and the list are tested for null because the
// destructor also ends up here, possibly before loadView has run. The movie is forgotten too, so
// setMovie is needed before the next load can fill the list.
void KLMediaViewController::unload()
{
    mObservers.clear();
    if (mPreview)
        mPreview->unloadPlayer();
    mAssets.clear();
    mSelectedAsset.reset();
    mCorruptedCell.reset();
    if (mImageBrowserView)
        mImageBrowserView->setItems({});
    mMovie.reset();
    mDocument = nullptr;
}

// Disabling unloads the player and blocks the import button but leaves the list usable. Enabling
// again does not bring the preview back by itself; that takes a new load of the preview.
void KLMediaViewController::setEnabled(bool enabled)
{
    view();
    if (!enabled)
        mPreview->unloadPlayer();
    mImportMediaButton->setEnabled(enabled);
}

// Only stores the movie; the list is filled by load. The recording path is kept in cleaned form
// because the delete checks compare it with cleaned asset paths: "/a/../b.mov" and "/b.mov" are
// then equal. An empty path stays empty and so matches no asset that has a path.
void KLMediaViewController::setMovie(const std::shared_ptr<KLMovieInterface> &movie, const QString &recordingPath)
{
    mMovie = movie;
    mRecordingPath = recordingPath.isEmpty() ? QString() : QDir::cleanPath(recordingPath);
}

QString KLMediaViewController::documentPath() const
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie;
    return movie ? movie->assetManager().documentPath() : QString();
}

void KLMediaViewController::markDocumentChanged() const
{
    if (mDocument)
        mDocument->setDocumentSaveState(false);
}

// --- The list -------------------------------------------------------------------------------------------

std::shared_ptr<KLAssetCell> KLMediaViewController::itemFor(const std::shared_ptr<KLAsset> &asset) const
{
    // Makes a new cell on each call, even for an asset that is already listed. Rows are therefore
    // distinct objects, and code looking for an asset must compare item->asset(), not the cells.
    auto item = std::make_shared<KLAssetCell>(asset);
    item->setViewLayer(mImageBrowserView);
    return item;
}

void KLMediaViewController::loadData()
{
    // Rebuilds the rows from the asset manager alone. Rows added by duplicateItemAtIndices live
    // only in mAssets, so they are gone after this.
    mAssets.clear();
    if (const std::shared_ptr<KLMovieInterface> movie = mMovie)
        for (const std::shared_ptr<KLAsset> &asset : movie->assetManager().orderedAssets())
            mAssets.append(itemFor(asset));
    mImageBrowserView->setItems(mAssets);
}

void KLMediaViewController::refreshView()
{
    if (mImageBrowserView)
        mImageBrowserView->reloadData();
}

QList<int> KLMediaViewController::selectedRows() const
{
    return mImageBrowserView ? mImageBrowserView->selectedRows() : QList<int>();
}

void KLMediaViewController::selectRow(int row)
{
    const QModelIndex index = mImageBrowserView->model()->index(row, 0);
    // Replaces the whole selection by this one row. The resulting change signal is what loads the
    // preview, so callers need not call selectAssetAtIndex themselves.
    mImageBrowserView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    mImageBrowserView->setCurrentIndex(index);
    mImageBrowserView->scrollTo(index);
}

void KLMediaViewController::didUpdateAssetsList()
{
    // Meant for rows that were appended: the view must receive them before the last one can be
    // selected, as selectRow asks the view's model for the index.
    mImageBrowserView->setItems(mAssets);
    if (!mAssets.isEmpty())
        selectRow(int(mAssets.size() - 1));
}

// New media of the movie are appended; media that left it (an undo of an
// import, a redo of a deletion) leave the list.
void KLMediaViewController::didUpdateAssetsManager(const platform::Notification &notification)
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie;
    if (!movie || !mImageBrowserView)
        return;
    const QList<std::shared_ptr<KLAsset>> registered = movie->assetManager().orderedAssets();
    // The row count before the removal is kept so that a pure removal can be told from no change
    // further down.
    const qsizetype before = mAssets.size();
    mAssets.removeIf([&registered](const std::shared_ptr<KLAssetCell> &item) { return !registered.contains(item->asset()); });
    bool added = false;
    for (const QVariant &value : notification.userInfo.value(kKLUpdatedAssetsKey).toList()) {
        const auto asset = value.value<std::shared_ptr<KLAsset>>();
        // importURLs appends its rows before it posts this same notification, so its assets are
        // found here and do not get a second row.
        const bool listed = std::any_of(mAssets.cbegin(), mAssets.cend(), [&asset](const auto &item) { return item->asset() == asset; });
        // A value that does not hold an asset converts to a null pointer and is skipped, as is an
        // asset the manager no longer has.
        if (asset && registered.contains(asset) && !listed) {
            mAssets.append(itemFor(asset));
            added = true;
        }
    }
    // Additions are tested before the count, because one row removed and one added leave the size
    // unchanged: 3 rows, minus 1, plus 1, is 3 again. Only the first branch moves the selection to
    // the newest row.
    if (added)
        didUpdateAssetsList();
    else if (mAssets.size() != before)
        mImageBrowserView->setItems(mAssets);
    else
        refreshView();
}

void KLMediaViewController::didTimelineObjectSelectionChange(const platform::Notification &notification)
{
    const KLTimelineObjectList objects = notification.userInfo.value(kSelectedObjs).value<KLTimelineObjectList>();
    // Only the first selected object counts, and only if it is a movie clip; the cast yields null
    // for other objects and the list selection then stays as it is.
    const auto clip = objects.isEmpty() ? nullptr : std::dynamic_pointer_cast<KLMovieClip>(objects.first());
    if (!clip || mAssets.isEmpty() || !mImageBrowserView)
        return;
    int row = 0;
    // Searches from the bottom, so with rows A, B, A a clip of A selects row 2. If no row holds
    // the clip's asset, row keeps its starting value 0.
    for (int index = int(mAssets.size()) - 1; index >= 0; --index)
        if (mAssets.at(index)->asset() == clip->asset()) {
            row = index;
            break;
        }
    const QList<int> selected = selectedRows();
    // Leaves the selection alone if its last row is already the right one, which preserves a
    // selection of several rows.
    if (selected.isEmpty() || selected.last() != row)
        selectRow(row);
}

// --- The preview ----------------------------------------------------------------------------------------

void KLMediaViewController::selectAssetAtIndex(int row)
{
    if (!mPreviewContainerView)
        return;
    if (row < 0 || row >= mAssets.size()) {
        mPreview->cleanupPreview();
        return;
    }
    const std::shared_ptr<KLAsset> asset = mAssets.at(row)->asset();
    // Moving between two rows of the same asset does not restart the preview. Code that needs a
    // reload for an unchanged asset must reset mSelectedAsset first, as deleteItemAtIndices does,
    // or load the preview directly, as relinkURL does.
    if (asset == mSelectedAsset)
        return;
    const quint64 previousType = mSelectedAsset ? mSelectedAsset->type() : KLAsset::kVideoAsset;
    // Set before the file is checked, so an asset whose file is missing still counts as selected.
    // relinkURL relies on this to show the preview once the asset has a new file.
    mSelectedAsset = asset;
    if (!asset || !QFileInfo(asset->path()).isFile()) {
        mPreview->cleanupPreview();
        return;
    }
    // The preview is torn down only when the kind of asset changes; for two assets of one kind in
    // a row it is reused. With nothing selected before, the previous kind is taken to be video.
    if (previousType != asset->type())
        mPreview->cleanupPreview();
    mPreview->loadPreviewForAsset(asset, documentPath());
}

// --- Import and relink ----------------------------------------------------------------------------------

void KLMediaViewController::showOpenPanel(bool import)
{
    if (import)
        KLImportNotice::showUnlessSuppressed(view()->window());
    QStringList patterns;
    for (const QString &type : KLMediaFileTypes::supportedTypes())
        patterns.append(QStringLiteral("*.") + type);
    // open() returns at once, so the panel must outlive this method: it lives on the heap, deletes
    // itself on closing and reports the choice through filesSelected. Cancelling emits no such
    // signal and changes nothing.
    auto *panel = new QFileDialog(view()->window());
    panel->setObjectName(QStringLiteral("mediaOpenPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(import ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    panel->setNameFilter(mediaString("Media Files").arg(patterns.join(QLatin1Char(' '))));
    panel->setWindowModality(Qt::WindowModal);
    QObject::connect(panel, &QFileDialog::filesSelected, view(), [this, import](const QStringList &paths) {
        if (import)
            importURLs(paths);
        else if (!paths.isEmpty())
            relinkURL(paths.first());
    });
    panel->open();
}

void KLMediaViewController::importURLs(const QStringList &paths)
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie;
    if (!movie)
        return;
    KLAssetsManager &assets = movie->assetManager();
    QStringList present;
    bool refresh = false;
    QVariantList added;
    for (const QString &path : paths) {
        const std::shared_ptr<KLAsset> existing = assets.assetWithPath(path);
        // Sorts the picked files into three groups. A known path is reported as present if its
        // source is there or if it is not a video; a known video without its source only needs a
        // redraw; an unknown path becomes a new asset.
        if (existing && (existing->hasAssetSource() || !KLMediaFileTypes::isVideo(path))) {
            present.append(mediaTitle(path));
            continue;
        }
        if (existing) {
            refresh = true; // a missing movie picked again: its file is back
            continue;
        }
        // Sound is tested first, then image, and whatever is left is registered as video, so a
        // type that neither test recognises ends up as a video asset.
        const quint64 type = KLMediaFileTypes::isAudio(path) ? KLAsset::kAudioAsset : KLMediaFileTypes::isImage(path) ? KLAsset::kImageAsset
                                                                                                                      : KLAsset::kVideoAsset;
        const std::shared_ptr<KLAsset> asset = assets.addAssetWithPath(path, type);
        // Used where it lies: never a file of the document's own.
        asset->setIsRelativePath(false);
        asset->setRelativePath(path);
        mAssets.append(itemFor(asset));
        added.append(QVariant::fromValue(asset));
    }
    if (!present.isEmpty()) {
        const QString names = present.join(QLatin1Char(','));
        // The names are captured by value, so the block does not depend on the locals of this
        // method. All files already present share one alert, with their titles joined by commas.
        platform::dispatchMain([names] {
            KLAlertPresenter::show(mediaAlert("Media Tab Alert Item Exist Title", mediaString("Media Tab Alert Item Exist Message").arg(names)));
        });
    }
    if (!added.isEmpty()) {
        // Must precede the notification below: the rows are then in place, and this page's own
        // handler finds nothing to add.
        didUpdateAssetsList();
        // The other views of the movie's media (the background music's list) follow.
        platform::NotificationCenter::defaultCenter().post(kKLMovieAssetsManagerDidUpdatNotification, this, { { kKLUpdatedAssetsKey, added } });
    } else if (refresh) {
        refreshView();
    }
    markDocumentChanged();
}

void KLMediaViewController::relinkURL(const QString &path)
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie;
    // The asset to relink is the one last right-clicked, not the selected one. The cell is held by
    // a shared pointer, so it survives changes to the list while the file panel is open.
    const std::shared_ptr<KLAsset> asset = mCorruptedCell ? mCorruptedCell->asset() : nullptr;
    if (!movie || !asset)
        return;
    KLAssetsManager &assets = movie->assetManager();
    if (const std::shared_ptr<KLAsset> existing = assets.assetWithPath(path); existing && (existing->hasAssetSource() || !KLMediaFileTypes::isVideo(path))) {
        KLAlertPresenter::show(mediaAlert("Media Tab Alert Item Exist Title", mediaString("Media Tab Alert Item Exist Message").arg(mediaTitle(path))));
        return;
    }
    // A temporary asset is built just to measure the new file. A replacement of another length is
    // refused, which keeps clips cut from the old file valid in time.
    if (!durationsMatch(asset->originalAssetDuration(), KLAsset(path, KLAsset::kVideoAsset).duration())) {
        KLAlertPresenter::show(mediaAlert("Media duration error title",
                                          mediaString("Media duration error message").arg(QFileInfo(asset->path()).fileName())));
        return;
    }
    assets.renameAsset(asset, path);
    // Runs after the rename and works on the new path. If the file lies in the document's folder,
    // the path within it is stored and flagged relative; otherwise the full path is stored with
    // the flag off, the same form importURLs uses.
    const std::optional<QString> inside = KLAsset::pathInsideFolder(path, assets.documentPath());
    asset->setIsRelativePath(inside.has_value());
    asset->setRelativePath(inside.value_or(path));
    // The asset object is unchanged by a relink, so selecting it again would return early in
    // selectAssetAtIndex; the preview is reloaded here instead.
    if (mSelectedAsset == asset) {
        mPreview->cleanupPreview();
        mPreview->loadPreviewForAsset(asset, documentPath());
    }
    platform::NotificationCenter::defaultCenter().post(kMovieAssetsPathChanged, asset.get());
    refreshView();
    markDocumentChanged();
}

// --- Menus ----------------------------------------------------------------------------------------------

void KLMediaViewController::cellWasRightClicked(int row, const QPoint &globalPosition)
{
    if (row < 0 || row >= mAssets.size())
        return;
    mCorruptedCell = mAssets.at(row);
    const std::shared_ptr<KLAsset> asset = mCorruptedCell->asset();
    if (!asset)
        return;
    // A right click within the selection keeps all of it, so the menu acts on several rows; a
    // click outside replaces the selection by the clicked row. Sounds share the menu of the
    // videos.
    if (!selectedRows().contains(row))
        selectRow(row);
    QMenu *menu = asset->type() == KLAsset::kImageAsset ? mImageAssetMenu : mVideoAssetMenu;
    // Relink is offered only if the asset's source or its file is missing.
    for (QAction *item : menu->actions())
        if (MenuAction(item->data().toInt()) == MenuAction::Relink && !item->isSeparator())
            item->setVisible(!(asset->hasAssetSource() && QFileInfo(asset->path()).isFile()));
    menu->popup(globalPosition);
}

bool KLMediaViewController::isMenuActionEnabled(MenuAction action) const
{
    if (QApplication::activeModalWidget())
        return false;
    const QList<int> rows = selectedRows();
    // True as soon as one selected row passes the test. QList::value gives a null cell for a row
    // out of range, so a selection that is out of step with mAssets is skipped without a crash.
    const auto anySelected = [this, &rows](const std::function<bool(const KLAsset &)> &test) {
        return std::any_of(rows.cbegin(), rows.cend(), [&](int row) {
            const std::shared_ptr<KLAsset> asset = mAssets.value(row) ? mAssets.value(row)->asset() : nullptr;
            return asset && test(*asset);
        });
    };
    const QString recording = mRecordingPath;
    switch (action) {
    case MenuAction::Delete:
        // One row other than the recording is enough: with the recording and an image selected,
        // Delete is enabled, and deleteVideoOrSound later turns down the recording on its own.
        return anySelected([&recording](const KLAsset &asset) { return QDir::cleanPath(asset.path()) != recording; });
    case MenuAction::Import:
    case MenuAction::Relink:
        return !rows.isEmpty();
    case MenuAction::Duplicate:
        return anySelected([](const KLAsset &asset) { return QFileInfo(asset.path()).isFile(); });
    case MenuAction::AddClipBeforeSelection:
        return !rows.isEmpty() && mDelegate && mDelegate->validateAction(kAddClipBeforeSelection);
    case MenuAction::AddClipAfterSelection:
        return !rows.isEmpty() && mDelegate && mDelegate->validateAction(kAddClipAfterSelection);
    case MenuAction::AddClipAtEnd:
        return !rows.isEmpty() && mDelegate && mDelegate->validateAction(kAddClipAtEnd);
    }
    return false;
}

void KLMediaViewController::addClip(qint32 action)
{
    if (!mDelegate)
        return;
    // The selection is read once before the first call, so changes the delegate makes to it
    // meanwhile have no effect on the loop. The lowest row on screen goes first: with rows 0 and 2
    // selected, the asset of row 2 is handed over before that of row 0.
    for (const int row : descending(selectedRows()))
        if (const std::shared_ptr<KLAsset> asset = mAssets.value(row) ? mAssets.value(row)->asset() : nullptr)
            mDelegate->handleAction(action, { { kKLVideoClipAddActionAsset, asset->path() } });
}

// --- Dragging out ---------------------------------------------------------------------------------------

QMimeData *KLMediaViewController::writeItemsAtIndexes(const QList<int> &rows)
{
    QList<QUrl> files;
    bool missing = false;
    for (const int row : rows) {
        const std::shared_ptr<KLAsset> asset = mAssets.value(row) ? mAssets.value(row)->asset() : nullptr;
        if (!asset)
            continue;
        // Only videos are checked for a missing file; images and sounds are passed on by path as
        // they are. Missing videos are left out and share one alert after the loop, while the rest
        // can still be dragged.
        if (asset->type() != KLAsset::kVideoAsset || QFileInfo(asset->path()).isFile())
            files.append(QUrl::fromLocalFile(asset->path()));
        else
            missing = true;
    }
    if (missing)
        KLAlertPresenter::show(mediaAlert("Media missing Title", mediaString("Media missing message")));
    // The caller must cope with null, which means there is nothing to drag. Otherwise the data has
    // no parent and passes to the caller.
    if (files.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setUrls(files);
    return data;
}

// --- Deleting and duplicating ------------------------------------------------------------------------------

void KLMediaViewController::deleteItemAtIndices(QList<int> rows)
{
    if (rows.isEmpty())
        return;
    const int lastGiven = *std::max_element(rows.cbegin(), rows.cend());
    bool changed = false;
    for (const int row : descending(rows))
        changed = deleteItem(row) || changed;
    mImageBrowserView->setItems(mAssets);
    if (!mAssets.isEmpty()) {
        // Keeps the selection near the deleted place: with 5 rows and rows 3 and 4 deleted, 3
        // remain and min(4, 2) selects row 2.
        const int row = std::min(lastGiven, int(mAssets.size()) - 1);
        // Forgets the old asset so that the preview loads even if the row selected next shows the
        // same one.
        mSelectedAsset.reset();
        selectRow(row);
    } else {
        mSelectedAsset.reset();
        mPreview->cleanupPreview();
    }
    if (changed)
        markDocumentChanged();
}

bool KLMediaViewController::deleteItem(int row)
{
    if (row < 0 || row >= mAssets.size())
        return false;
    const std::shared_ptr<KLAsset> asset = mAssets.at(row)->asset();
    if (asset && asset->type() == KLAsset::kImageAsset) {
        deleteImage(asset, row);
        return true;
    }
    // If the movie keeps the asset, its rows stay too. An entry without an asset has nothing to
    // remove from the movie and goes straight to the clean-up of the list.
    if (asset && !deleteVideoOrSound(asset))
        return false;
    // Every entry of the asset goes: its duplicates too.
    mAssets.removeIf([&asset](const std::shared_ptr<KLAssetCell> &item) { return item->asset() == asset; });
    return true;
}

// Removes a video or sound from the movie and returns whether that happened; the rows are the
// caller's business. It answers false without changing the movie if there is no time manager or
// container, for the original recording, when the user cancels, and when no clip would be left.
bool KLMediaViewController::deleteVideoOrSound(const std::shared_ptr<KLAsset> &asset)
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie;
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    if (!manager || !mContainer)
        return false;
    if (asset->type() == KLAsset::kVideoAsset && QDir::cleanPath(asset->path()) == mRecordingPath) {
        KLAlertPresenter::show(mediaAlert("Original_Video-Delete_Text", mediaString("Original_Video-Delete_Body")));
        return false;
    }
    KLMediaAssetRemoval removal(movie, *mContainer);
    const KLTimelineObjectList users = removal.usersOf(*asset);
    if (!users.isEmpty()) {
        const char *question = asset->type() == KLAsset::kAudioAsset ? "Sound Media in use Message" : "Media in use Message";
        // Answer 0 is the default button, here "Delete"; anything else keeps the asset and returns
        // the keyboard focus to the list. The question appears only if something in the movie uses
        // the asset.
        if (KLAlertPresenter::ask(mediaAlert("Media in use Title", mediaString(question).arg(mediaTitle(asset->path())), "CANCEL", "Delete")) != 0) {
            mImageBrowserView->setFocus();
            return false;
        }
        // A movie keeps at least one clip.
        const KLClipList clips = manager->queries().movieClips();
        // Refuses if each clip of the movie is among the users: two clips that both show this
        // asset stop the deletion, while a third clip of another asset lets it go on.
        if (std::all_of(clips.cbegin(), clips.cend(), [&users](const std::shared_ptr<KLMovieClip> &clip) { return users.contains(clip); })) {
            KLAlertPresenter::show(mediaAlert("Video-Delete_Limitation_Alert_Title", mediaString("Video-Delete_Limitation_Alert_Message")));
            return false;
        }
    }
    return removal.remove(asset);
}

void KLMediaViewController::deleteImage(const std::shared_ptr<KLAsset> &asset, int row)
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie;
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    if (!manager)
        return;
    const QString path = asset->path();
    // An image counts as used if an image annotation shows the same path. Other drawables fail the
    // cast and do not match.
    const auto shows = [&path](const std::shared_ptr<KLDrawableObject> &drawable) {
        const auto image = std::dynamic_pointer_cast<KLImageObject>(drawable);
        return image && image->imagePath() == path;
    };
    const auto images = manager->annotationOrder().movieAnnotationsOfType(kImageAnnotationKind);
    // The use test stands before the question, so an image that is not in use is deleted without
    // asking.
    if (std::any_of(images.cbegin(), images.cend(), shows)
        && KLAlertPresenter::ask(mediaAlert("Media in use Title", mediaString("Image Media in use messege").arg(mediaTitle(path)), "CANCEL", "Delete")) != 0)
        return;
    const KLAssetRemoveAction::Outcome outcome = KLAssetRemoveAction().executeRemoveAssetWithPaths({ path }, movie->assetManager());
    // The remove action reports paths it did not remove together with the reason. The reason is
    // shown and the row stays, so the list keeps agreeing with the movie.
    if (outcome.kept.contains(path)) {
        KLAlertPresenter::show(mediaAlert("Media in use Title", outcome.kept.value(path).localizedDescription()));
        return;
    }
    mAssets.removeAt(row);
}

// The item of the background music goes with the music.
void KLMediaViewController::didTriggerDeleteAction()
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie;
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    const QList<std::shared_ptr<KLBackGroundAudioTrack>> music = manager ? manager->queries().bgAudioTracks() : QList<std::shared_ptr<KLBackGroundAudioTrack>>();
    if (music.isEmpty() || !mContainer)
        return;
    const std::shared_ptr<KLAsset> asset = movie->assetManager().assetWithPath(music.first()->assetPath());
    KLMediaAssetRemoval removal(movie, *mContainer);
    // The rows go only if the asset is registered, nothing uses it and its removal succeeds. If
    // one of these fails, the asset stays listed and the container is asked to drop just the
    // music.
    if (asset && removal.usersOf(*asset).isEmpty() && removal.remove(asset))
        mAssets.removeIf([&asset](const std::shared_ptr<KLAssetCell> &item) { return item->asset() == asset; });
    else
        mContainer->removeBackgroundMusic();
    mImageBrowserView->setItems(mAssets);
    markDocumentChanged();
}

void KLMediaViewController::duplicateItemAtIndices(QList<int> rows)
{
    // Copies are appended, so the rows still to be handled do not move: rows 0 and 2 of A, B, C
    // give A, B, C, C, A. Each copy is a new cell on the same asset; the manager is not told, and
    // no file is copied.
    for (const int row : descending(rows))
        if (row >= 0 && row < mAssets.size())
            mAssets.append(itemFor(mAssets.at(row)->asset()));
    mImageBrowserView->setItems(mAssets);
}

// --- Keys -----------------------------------------------------------------------------------------------

void KLMediaViewController::keyDown(QKeyEvent &event)
{
    const platform::Event key = platform::Event::fromKeyEvent(event, *mImageBrowserView);
    // The delegate is asked first whether it wants the key; a key it declines, or one pressed
    // without a delegate, has no effect here.
    if (mDelegate && mDelegate->handlesKeyEvent(key))
        mDelegate->handleKeyEvent(key);
}
