/*
 * Keeps the documents of the shown collection, their selection and the commands on them in step
 * with the shared engine. Collections and searches alike pass through showCollection(), which
 * fills the model, settles the selection and ends in selectionDidChange(), where the engine and
 * the listeners are told. Notifications from elsewhere reload the rows, redraw a cell or move the
 * selection. While mReloading is set, changes of the selection are not passed on. Copies, cuts,
 * duplicates and imports run as tasks held in members, which a queued call releases after their
 * completion.
 */
#include "app/library/KLBrowserViewController.h"

#include "KLLibraryStrings.h"

#include "app/library/KLBrowserSearch.h"
#include "app/library/KLCollectionDrop.h"
#include "app/library/KLDocumentClipboardTaskHandler.h"
#include "app/library/KLDocumentDragSource.h"
#include "app/library/KLLibraryDrag.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailLoader.h"

#include "app/import/KLImportHandler.h"
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"
#include "app/mainwindow/KLMainWindowKeys.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLImportablePath.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentDeleteAction.h"
#include "shared/capturedocuments/KLDocumentDuplicateTask.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLFileImporter.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"

#include "platform/foundation/StringFormat.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

QStringList droppedPaths(const QMimeData *data)
{
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        // A drag can mix files with web addresses; an address that is not a local file has no path
        // to import.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// Starts a copy or cut of the documents into the slot, which holds it until
// its completion has returned; nothing while one runs or without documents.
void runClipboardTask(QObject &owner, std::shared_ptr<KLDocumentClipboardTaskHandler> &slot, QWidget *window,
                      const QStringList &keys, bool cut)
{
    if (slot || keys.isEmpty())
        return;
    slot = std::make_shared<KLDocumentClipboardTaskHandler>();
    slot->setBaseWindow(window);
    slot->setDocumentKeys(keys);
    slot->setCompletionHandler([context = QPointer(&owner), &slot] {
        // Queued on the owner: no later than the owner and its slot.
        if (context)
            QMetaObject::invokeMethod(
                context, [&slot] { slot.reset(); }, Qt::QueuedConnection);
    });
    // A second owner for the length of the call: should the completion come early and an event
    // loop run inside the task, the queued reset empties the slot while the task is still at work.
    const std::shared_ptr<KLDocumentClipboardTaskHandler> task = slot;
    cut ? task->cutSelectedItems() : task->copySelectedItems();
}

// The import of the paths with its progress sheet over the view's window; the
// handler stays in handlers until its completion has returned. Nothing while
// a sheet is up.
void startImport(QObject &owner, std::vector<std::unique_ptr<KLImportHandler>> &handlers, const QObject *view,
                 const QStringList &paths, KLFileImporter::ImportType type)
{
    // Without a layout service no sheet is known of, and the import goes ahead.
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
    if (paths.isEmpty() || (layout && layout->hasAttachedSheet()))
        return;
    auto handler = std::make_unique<KLImportHandler>();
    KLImportHandler *running = handler.get();
    running->importer().setFileImportType(type);
    if (const auto *widget = qobject_cast<const QWidget *>(view))
        running->setBaseWindow(widget->window());
    // The handler is stored before it starts, since its completion may come before
    // beginImportWithPaths() returns. The raw pointer stays good when the vector grows, because
    // only the unique_ptr moves and not the handler.
    handlers.push_back(std::move(handler));
    running->beginImportWithPaths(paths, [&owner, &handlers, running](int) {
        // The owner is the context of the call, so Qt drops it when the owner is destroyed first
        // and the reference to its handlers is not used afterwards.
        QMetaObject::invokeMethod(
            &owner,
            [&handlers, running] {
                // Found by address, as several imports may be held and an index would shift when
                // another one ends.
                std::erase_if(handlers, [running](const auto &kept) { return kept.get() == running; });
            },
            Qt::QueuedConnection);
    });
}

} // namespace

KLBrowserViewController::KLBrowserViewController(KLOrganizerHandler &organizer, QObject *parent)
    : QObject(parent), mOrganizer(organizer), mLoader(std::make_unique<KLThumbnailLoader>()), mModel(std::make_unique<KLThumbnailListModel>(organizer, *mLoader)), mSelectionModel(std::make_unique<QItemSelectionModel>(mModel.get())), mSearch(std::make_unique<KLBrowserSearch>(organizer)), mDragSource(std::make_unique<KLDocumentDragSource>())
{
    // One document key per collection key: selectRemembered() reads the map and
    // saveDataToUserDefaults() writes it back.
    const QVariantMap remembered = KLUserDefaults::objectForKey(kSelectedDocumentListKey).toMap();
    for (auto it = remembered.begin(); it != remembered.end(); ++it)
        mSelectedDocumentKeys.insert(it.key(), it.value().toString());

    connect(mSelectionModel.get(), &QItemSelectionModel::selectionChanged, this,
            &KLBrowserViewController::selectionDidChange);
    mModel->setMimeDataProvider([this](const QStringList &keys) { return mimeDataForDocuments(keys); });
    connect(mModel.get(), &KLThumbnailListModel::renameRefused, this, &KLBrowserViewController::renameRefused);

    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // AutoConnection runs the reload at once when the notification is posted on this object's
    // thread and queues it there when it comes from another one. The model and the selection are
    // thus changed on one thread.
    const auto refreshOnMain = [this](const platform::Notification &) {
        QMetaObject::invokeMethod(
            this, [this] { reloadKeepingSelection(); }, Qt::AutoConnection);
    };
    // These can change which rows there are or their order, so the whole list is loaded again. A
    // change of the sort order made in this class arrives here too, as the history notification.
    for (const QString &name : { kKLDocumentDeletionNotification, kKLDocumentAddNotification,
                                 kKLDocumentCreationNotification, kHistoryUpdatedNotification })
        mObservers.push_back(center.addObserver(name, refreshOnMain));
    // A new name changes one cell; the grid keeps its rows (and an editor open on them).
    mObservers.push_back(center.addObserver(kKLDocumentNameChangeNotification, [this](const platform::Notification &n) {
        // The cast checks nothing: whoever posts this notification must pass a KLDocument as its
        // sender.
        if (const auto *document = static_cast<const KLDocument *>(n.sender))
            mModel->documentDidChange(document->documentKey());
    }));
    mObservers.push_back(center.addObserver(kDocumentSaveNotification, [this](const platform::Notification &n) {
        const auto *document = static_cast<const KLDocument *>(n.sender);
        // A missing state reads as false, so a post without one leaves the thumbnail as it is.
        if (!document || !n.userInfo.value(kDocumentSaveStateKey).toBool())
            return;
        // The key is copied out here, so a queued call does not need the document to be there
        // still.
        QMetaObject::invokeMethod(
            this, [this, key = document->documentKey()] { mModel->thumbnailDidChange(key); }, Qt::AutoConnection);
    }));
    mObservers.push_back(center.addObserver(kActiveDocumentChangedNotification, [this](const platform::Notification &) {
        QMetaObject::invokeMethod(
            this, [this] { mirrorActiveDocument(); }, Qt::AutoConnection);
    }));
    mObservers.push_back(center.addObserver(kKLDocumentSelectionNotification, [this](const platform::Notification &n) {
        QStringList keys;
        for (const QVariant &document : n.userInfo.value(kKLDocumentSelectionListKey).toList()) {
            // Entries that hold no document are passed over. The keys are gathered before the
            // change of thread, and the queued call carries plain strings.
            if (const auto listed = document.value<std::shared_ptr<KLDocument>>())
                keys.append(listed->documentKey());
        }
        QMetaObject::invokeMethod(
            this, [this, keys] { selectShownDocuments(keys); }, Qt::AutoConnection);
    }));
    mObservers.push_back(center.addObserver(kRefreshBrowserNotification, [this](const platform::Notification &) {
        QMetaObject::invokeMethod(
            this, [this] { refreshBrowser(); }, Qt::AutoConnection);
    }));
    // The flag is used up by the next refreshBrowser(), which then leaves selection and scroll
    // position alone.
    mObservers.push_back(center.addObserver(kCaptureCancelledNotification, [this](const platform::Notification &) {
        QMetaObject::invokeMethod(
            this, [this] { mCaptureCancelled = true; }, Qt::AutoConnection);
    }));
}

// Defined where the headers of the owned classes are included, because unique_ptr needs the
// complete type to delete its object.
KLBrowserViewController::~KLBrowserViewController() = default;

// --- Collections ------------------------------------------------------------------------------------------------

void KLBrowserViewController::loadInputCollection(const QString &collectionKey)
{
    // The search must end before the collection is shown, since showCollection() treats a running
    // search differently. The key handed back is not needed, as another collection follows at
    // once.
    mSearch->cancelSearch();
    // The input collection is the one under which saveDataToUserDefaults() files the active
    // document; loadSelectedCollection() leaves it unchanged.
    mInputCollectionKey = collectionKey;
    showCollection(collectionKey);
}

void KLBrowserViewController::loadSelectedCollection(const QString &collectionKey)
{
    mSearch->cancelSearch();
    showCollection(collectionKey);
}

void KLBrowserViewController::showCollection(const QString &collectionKey)
{
    // Compared before the key is overwritten, because the choice of the selection further down
    // needs the answer too.
    const bool sameCollection = collectionKey == mDatasourceCollectionKey;
    if (!sameCollection) {
        // The selection is filed under the key of the collection still shown, so this has to come
        // before the key changes.
        rememberSelection();
        mDatasourceCollectionKey = collectionKey;
        // A search collection does not become the engine's active one. During a search the engine
        // goes on naming the collection searched, which deleteItems() gives as the source of the
        // documents.
        if (!mSearch->isSearching())
            KLEngine::sharedEngine().setActiveCollectionKey(collectionKey);
    }
    // Replacing the rows can change the selection on the way; with the flag set,
    // selectionDidChange() returns at once and the engine does not see these passing states.
    mReloading = true;
    mModel->loadCollection(collectionKey);
    mReloading = false;
    // The rows of the collection already shown stay with their selection;
    // every new search text selects the first document found.
    if (mEnableActiveDocumentChange)
        mirrorActiveDocument();
    else if (!sameCollection || mSearch->isSearching())
        selectRemembered();
    // Called directly, because the selection may be the same as before or may have been changed
    // under the flag, and then no signal has brought the engine and the count line up to date.
    selectionDidChange();
    Q_EMIT collectionLoaded(collectionKey);
}

void KLBrowserViewController::rememberSelection()
{
    // The selection of a search is not kept: one search collection serves changing texts, so a
    // document remembered for it would belong to an earlier result.
    if (mDatasourceCollectionKey.isEmpty()
        || mOrganizer.collectionTypeForKey(mDatasourceCollectionKey) == kSearchCollectionType)
        return;
    // The topmost document stands for the whole selection: with rows 2 and 5 selected, the one at
    // row 2 is kept. An empty selection removes the entry, and the collection opens at its first
    // document next time.
    const QStringList selected = selectedDocumentKeys();
    if (selected.isEmpty())
        mSelectedDocumentKeys.remove(mDatasourceCollectionKey);
    else
        mSelectedDocumentKeys.insert(mDatasourceCollectionKey, selected.first());
}

void KLBrowserViewController::selectRemembered()
{
    if (mModel->documentCount() == 0) {
        selectDocuments({});
        return;
    }
    const QString remembered = mSelectedDocumentKeys.value(mDatasourceCollectionKey);
    const int row = mModel->rowOfDocument(remembered);
    // A remembered document that is no longer listed gives a negative row, which max() turns into
    // 0, the first document.
    selectDocuments({ mModel->documentKeyAt(std::max(row, 0)) });
}

void KLBrowserViewController::saveDataToUserDefaults()
{
    if (!mInputCollectionKey.isEmpty()) {
        if (const KLEngine::Document active = KLEngine::sharedEngine().activeDocument())
            mSelectedDocumentKeys.insert(mInputCollectionKey, active->documentKey());
    }
    // This comes after the active document was filed. If the input collection is also the one
    // shown, its selection therefore has the last word and replaces or removes that entry.
    rememberSelection();
    QVariantMap stored;
    for (auto it = mSelectedDocumentKeys.begin(); it != mSelectedDocumentKeys.end(); ++it)
        stored.insert(it.key(), it.value());
    KLUserDefaults::setObject(stored, kSelectedDocumentListKey);
}

QStringList KLBrowserViewController::selectedDocumentKeys() const
{
    QModelIndexList rows = mSelectionModel->selectedIndexes();
    // The selection model gives its indexes in no promised order. Callers take first() as the
    // topmost document, so the rows are sorted.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList keys;
    for (const QModelIndex &index : rows) {
        const QString key = mModel->documentKeyAt(index.row());
        // A row without a document key is left out, so the list can be shorter than the number of
        // selected rows.
        if (!key.isEmpty())
            keys.append(key);
    }
    return keys;
}

void KLBrowserViewController::selectDocuments(const QStringList &documentKeys)
{
    QItemSelection selection;
    for (const QString &key : documentKeys) {
        const int row = mModel->rowOfDocument(key);
        // Keys that are not listed are skipped. If none is listed, the selection ends up empty,
        // which selectShownDocuments() avoids by asking first.
        if (row >= 0)
            selection.select(mModel->index(row), mModel->index(row));
    }
    // The whole set goes in with one call, so listeners hear of one change and not of one per
    // document.
    mSelectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
    // The current index moves to the first document selected; NoUpdate keeps this from touching
    // the selection just made.
    if (!selection.isEmpty())
        mSelectionModel->setCurrentIndex(selection.first().topLeft(), QItemSelectionModel::NoUpdate);
}

void KLBrowserViewController::selectShownDocuments(const QStringList &documentKeys)
{
    const bool anyShown = std::any_of(documentKeys.begin(), documentKeys.end(),
                                      [this](const QString &key) { return mModel->rowOfDocument(key) >= 0; });
    // A selection made elsewhere may concern another collection, and then the one here stays. Of
    // keys A and B with B alone listed, B is selected.
    if (anyShown)
        selectDocuments(documentKeys);
}

void KLBrowserViewController::selectionDidChange()
{
    if (mReloading)
        return;
    const QStringList keys = selectedDocumentKeys();
    KLEngine::sharedEngine().setSelectedDocuments(keys);
    // Read through the rows, which registers it: whatever opens the selected
    // document later by its key finds this object.
    const KLOrganizerHandler::Document first = keys.isEmpty() ? nullptr : mModel->document(keys.first());
    // With several documents selected, the topmost one becomes the active document. Where
    // following the active document is switched off, a selection leaves it unchanged.
    if (mEnableActiveDocumentChange && KLEditLayoutActivateAtcion::canEditDocument(first))
        KLDocumentActiveAction::executeActivateDocument(first);
    // The signals come after the engine has been told, so a listener that asks it finds the new
    // selection.
    Q_EMIT countLineChanged(countLineText());
    Q_EMIT selectionChanged(keys);
}

QString KLBrowserViewController::countLineText() const
{
    const qsizetype total = mModel->documentCount();
    if (total == 0)
        return libraryText(QStringLiteral("NO_ITEMS"));
    // The number selected comes first and the total second: two of ten documents pass as 2, 10.
    return platform::formatString(libraryText(QStringLiteral("FILE_SELECTED")),
                                  { qint64(selectedDocumentKeys().size()), qint64(total) });
}

void KLBrowserViewController::refresh()
{
    reloadKeepingSelection();
    scrollIndexToVisible();
}

void KLBrowserViewController::reloadKeepingSelection()
{
    const QStringList selected = selectedDocumentKeys();
    // The rows are looked up before the reload, since a document that has vanished has no row
    // afterwards.
    int lastRow = -1;
    for (const QString &key : selected)
        lastRow = std::max(lastRow, mModel->rowOfDocument(key));
    mReloading = true;
    mModel->reload();
    mReloading = false;
    QStringList kept;
    for (const QString &key : selected) {
        if (mModel->rowOfDocument(key) >= 0)
            kept.append(key);
    }
    // When the whole selection has vanished, a neighbour takes its place. Of five rows with 3 and
    // 4 deleted, lastRow is 4 and three remain, so min(4, 2) selects row 2. With row 1 deleted,
    // min(1, 3) selects the document that moved up. If nothing was selected, lastRow is -1 and
    // nothing gets selected.
    if (kept.isEmpty() && mModel->documentCount() > 0 && lastRow >= 0)
        kept.append(mModel->documentKeyAt(std::min<int>(lastRow, static_cast<int>(mModel->documentCount()) - 1)));
    selectDocuments(kept);
    // The selected keys may be the same while the total has changed, and then the selection model
    // sends no signal for the count line.
    selectionDidChange();
}

void KLBrowserViewController::refreshBrowser()
{
    // Reading the flag also clears it: one cancelled capture swallows one refresh, and the next
    // works as usual.
    if (std::exchange(mCaptureCancelled, false))
        return;
    const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
    if (active && mModel->rowOfDocument(active->documentKey()) >= 0)
        selectDocuments({ active->documentKey() });
    scrollIndexToVisible();
}

void KLBrowserViewController::mirrorActiveDocument()
{
    if (!mEnableActiveDocumentChange)
        return;
    const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
    if (!active || mModel->rowOfDocument(active->documentKey()) < 0)
        return;
    // The document is active already, so the selection is made under the flag to keep
    // selectionDidChange() from activating it once more.
    mReloading = true;
    selectDocuments({ active->documentKey() });
    mReloading = false;
}

// --- Search and sort --------------------------------------------------------------------------------------------

void KLBrowserViewController::searchDocument(const QString &text)
{
    // An emptied search field ends the search and brings back the collection searched.
    if (text.isEmpty()) {
        cancelSearch();
        return;
    }
    // During a search the shown collection is the search collection itself, so the parent comes
    // from the search; otherwise the search would look in its own result.
    const QString parent = mSearch->isSearching() ? mSearch->parentCollectionKey() : mDatasourceCollectionKey;
    showCollection(mSearch->searchDocumentFromCollection(text, parent));
}

void KLBrowserViewController::cancelSearch()
{
    const QString previous = mSearch->cancelSearch();
    // An empty key means that no search was running, and the rows shown stay as they are.
    if (!previous.isEmpty())
        showCollection(previous);
}

bool KLBrowserViewController::isSearching() const
{
    return mSearch->isSearching();
}

void KLBrowserViewController::setSearchMenuOptionTag(qint32 tag, const QString &currentText)
{
    mSearch->setSearchMenuOptionTag(tag);
    // With a text in the field the new option takes effect at once; otherwise it waits for the
    // next search.
    if (!currentText.isEmpty())
        searchDocument(currentText);
}

void KLBrowserViewController::sortByField(qint64 tag)
{
    KLCollectionsManager &collections = mOrganizer.collectionsManager();
    // Choosing the current field again changes nothing and costs no reload.
    if (collections.sortCriteriaInfo().value(kSortFieldKey).toLongLong() == tag)
        return;
    collections.updateFieldInfoForTag(tag);
    // This browser observes the same notification, so its own rows are reloaded through the post,
    // as are those of other observers of it.
    platform::NotificationCenter::defaultCenter().post(kHistoryUpdatedNotification, this);
}

void KLBrowserViewController::sortByOrder(qint64 tag)
{
    KLCollectionsManager &collections = mOrganizer.collectionsManager();
    if (collections.sortCriteriaInfo().value(kSortOrderKey).toLongLong() == tag)
        return;
    collections.updateOrderInfoForTag(tag);
    platform::NotificationCenter::defaultCenter().post(kHistoryUpdatedNotification, this);
}

// --- Commands ---------------------------------------------------------------------------------------------------

KLBrowserCommandFacts KLBrowserViewController::commandFacts() const
{
    KLBrowserCommandFacts facts;
    facts.collectionType = mOrganizer.collectionTypeForKey(mDatasourceCollectionKey);
    facts.collectionKey = mDatasourceCollectionKey;
    facts.parentCollectionKey = mOrganizer.parentCollectionKeyForCollectionKey(mDatasourceCollectionKey);
    // For a collection without a parent the type keeps its initial value.
    if (!facts.parentCollectionKey.isEmpty())
        facts.parentCollectionType = mOrganizer.collectionTypeForKey(facts.parentCollectionKey);
    facts.defaultImageCollectionKey = mOrganizer.collectionsManager().defaultCollectionKey();
    facts.documentCount = mModel->documentCount();
    facts.selectedCount = selectedDocumentKeys().size();
    // A record without a media type reads as 0 and is then weighed like the others of that type.
    for (const QVariant &record : KLPasteboard::pasteboard().propertyListForType(kKelvanoDocumentType))
        facts.pasteboardMediaTypes.append(record.toMap().value(kDocumentMediaTypeRecordKey).toInt());
    facts.canDelete = KLDocumentDeleteAction::shouldDeleteEnabled();
    KLUndoManager &undo = mOrganizer.undoManager();
    facts.canUndo = undo.isUndoEnabled() && undo.canUndo();
    facts.canRedo = undo.isUndoEnabled() && undo.canRedo();
    const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
    // Any media type other than 0 counts as a movie here, which switches redo off.
    facts.activeDocumentIsMovie = active && active->documentMediaType() != 0;
    facts.trashHasDocuments = mOrganizer.collectionsManager().areDocumentsInTrash();
    // The task is held until its queued release, so cut and copy stay disabled for that long.
    facts.clipboardTaskRuns = bool(mClipboardTask);
    return facts;
}

bool KLBrowserViewController::isCommandEnabled(KLBrowserCommand command) const
{
    return KLBrowserCommandEnabling::isEnabled(command, commandFacts());
}

void KLBrowserViewController::deleteItems(bool optionKeyPress)
{
    // The documents and their collection are taken from the engine, which selectionDidChange()
    // keeps up to date, and not from the rows.
    const QVariantMap info { { kDocumentDeleteSourceListKey, KLEngine::sharedEngine().selectedDocuments() },
                             { kDocumentDeleteSourceCollectionKey, KLEngine::sharedEngine().activeCollectionKey() } };
    KLDocumentDeleteAction().executeActionWithInfo(info, optionKeyPress);
}

void KLBrowserViewController::copyItems()
{
    const auto *view = qobject_cast<const QWidget *>(mBrowserView);
    runClipboardTask(*this, mClipboardTask, view ? view->window() : nullptr, selectedDocumentKeys(), false);
}

void KLBrowserViewController::cutItems()
{
    const auto *view = qobject_cast<const QWidget *>(mBrowserView);
    runClipboardTask(*this, mClipboardTask, view ? view->window() : nullptr, selectedDocumentKeys(), true);
}

void KLBrowserViewController::pasteItems()
{
    QStringList paths;
    for (const QVariant &record : KLPasteboard::pasteboard().propertyListForType(kKelvanoDocumentType)) {
        const QString path = record.toMap().value(kDocumentPathRecordKey).toString();
        // Files that have gone since they were copied are skipped. If none is left, startImport()
        // does nothing.
        if (!path.isEmpty() && QFileInfo::exists(path))
            paths.append(path);
    }
    startImport(*this, mImportHandlers, mBrowserView, paths, KLFileImporter::PasteImport);
}

void KLBrowserViewController::duplicateItems()
{
    // The member doubles as the sign that a task runs; a second request is ignored until the
    // queued reset has emptied it.
    if (mDuplicateTask)
        return;
    const auto *view = qobject_cast<const QWidget *>(mBrowserView);
    mDuplicateTask = std::make_shared<KLDocumentDuplicateTask>(
        selectedDocumentKeys(), KLProgressUIController::sheetsForWindow(view ? view->window() : nullptr),
        [browser = QPointer(this)](const QStringList &, const platform::Error &) {
            // The task is let go once its completion has returned.
            if (browser)
                QMetaObject::invokeMethod(
                    browser, [browser] { browser->mDuplicateTask.reset(); }, Qt::QueuedConnection);
        });
    // The task starts after the member holds it, so the reset queued by its completion finds it
    // there.
    mDuplicateTask->executeTask();
}

void KLBrowserViewController::selectAllItems()
{
    selectDocuments(mModel->documentKeys());
}

void KLBrowserViewController::invertSelectionItems()
{
    const QStringList selected = selectedDocumentKeys();
    QStringList inverted;
    // Going through the listed keys gives the result in row order. The search in the selected ones
    // is linear, so the time grows with the product of both counts.
    for (const QString &key : mModel->documentKeys()) {
        if (!selected.contains(key))
            inverted.append(key);
    }
    selectDocuments(inverted);
}

void KLBrowserViewController::performUndo()
{
    KLUndoManager &undo = mOrganizer.undoManager();
    if (undo.canUndo())
        undo.undo();
    // The signal goes out even if there was nothing to undo, so it is no proof of a change;
    // performRedo() does the same.
    Q_EMIT undoPerformed();
}

void KLBrowserViewController::performRedo()
{
    KLUndoManager &undo = mOrganizer.undoManager();
    if (undo.canRedo())
        undo.redo();
    Q_EMIT redoPerformed();
}

void KLBrowserViewController::restoreSelectedFromTrash()
{
    mOrganizer.restoreSelectedDocumentsWithKeys(selectedDocumentKeys());
    // The documents restored leave the trash, and the reload selects a neighbour of the last one
    // in their place.
    reloadKeepingSelection();
}

void KLBrowserViewController::deleteSelectedFromTrash()
{
    mOrganizer.deleteSelectedDocuments(selectedDocumentKeys());
    reloadKeepingSelection();
}

void KLBrowserViewController::emptyTrash()
{
    mOrganizer.emptyTrash();
    reloadKeepingSelection();
}

// --- Drags and drops --------------------------------------------------------------------------------------------

QMimeData *KLBrowserViewController::mimeDataForDocuments(const QStringList &documentKeys)
{
    // Listeners are told before the data is gathered. An empty list starts no drag and sends no
    // signal.
    if (!documentKeys.isEmpty())
        Q_EMIT dragWillStart();
    QMimeData *data = documentKeys.isEmpty() ? new QMimeData : mDragSource->newDragData(mOrganizer.documentsForKeys(documentKeys));
    // The key of the source collection goes first and the documents follow: A and B dragged out of
    // C are written as C, A, B. The readers of the list rely on this order.
    KLLibraryDrag::write(*data, KLLibraryDrag::kDocumentsType, QStringList { mDatasourceCollectionKey } + documentKeys);
    return data;
}

QStringList KLBrowserViewController::documentsFromMimeData(const QMimeData *data)
{
    const QStringList documents = KLLibraryDrag::read(data, KLLibraryDrag::kDocumentsType);
    // Fewer than two entries means a source without a document, as is written for an empty drag,
    // and is read as nothing.
    return documents.size() >= 2 ? documents : QStringList();
}

bool KLBrowserViewController::dropDocuments(const QStringList &sourceAndDocuments, const QString &targetCollectionKey)
{
    const bool added = KLCollectionDrop(mOrganizer).drop(sourceAndDocuments, targetCollectionKey);
    // A drop on another collection does not reload the rows here.
    if (added && targetCollectionKey == mDatasourceCollectionKey)
        reloadKeepingSelection();
    return added;
}

// --- Files dropped from other programs --------------------------------------------------------------------------

bool KLBrowserViewController::canAcceptFileDrop(const QMimeData *data, const QObject *source) const
{
    // A drag that began in this browser is refused even if it carries files, since an import would
    // add the library's own documents a second time.
    if (!data || (source && (source == mBrowserView || source == this)))
        return false;
    const QStringList paths = droppedPaths(data);
    // One importable file is enough to accept the drop; performFileDrop() then leaves out the
    // others, so of three files with one importable, one is imported.
    return std::any_of(paths.cbegin(), paths.cend(), &isImportablePath);
}

bool KLBrowserViewController::performFileDrop(const QMimeData *data, Qt::DropActions actions, const QObject *source)
{
    // A source that only lets its files be moved gives nothing: the library
    // keeps copies.
    if (!canAcceptFileDrop(data, source) || !(actions & Qt::CopyAction))
        return false;
    QStringList importable = droppedPaths(data);
    importable.removeIf([](const QString &path) { return !isImportablePath(path); });
    startImport(*this, mImportHandlers, mBrowserView, importable, KLFileImporter::FileImport);
    return true;
}
