/*
 * Runs the source list of collections, a tree view over a KLSourceListModel whose tree rebuild
 * makes from the organizer's collections and the user defaults. Commands that create, duplicate,
 * edit or delete a collection change the database first and rebuild the tree only if that
 * succeeded. Selecting a row activates its collection and emits collectionSelected, while an
 * activation from elsewhere moves the selection with signals blocked, so that the two do not set
 * each other off. Notifications refresh the trash icon and bring in smart collections that were
 * held back while empty. didLoadLibrary makes the first build.
 */
#include "app/library/KLLibraryViewController.h"

#include "KLLibraryDefaultsKeys.h"
#include "KLLibraryStrings.h"
#include "KLSourceListModel.h"
#include "app/library/KLBrowserViewController.h"
#include "app/library/KLCollectionDrop.h"
#include "app/library/KLSmartFolderSheet.h"
#include "app/library/KLSourceListAddButtons.h"
#include "app/library/KLSourceListTree.h"

#include "app/organize/KLTrashDeleteAction.h"
#include "app/organize/KLTrashRestoreAction.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/library/KLActiveCollectionAction.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/StringFormat.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/MenuValidator.h"
#include "platform/ui/ResponderChain.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

const QString kActiveCollectionKeyDefault = QStringLiteral("CollectionKey");
const QString kIsUpdateKey = QStringLiteral("IsUpdate");
const QString kSmartCollectionKeysKey = QStringLiteral("smartCollectionKeys");
const QString kNewCollectionKeysKey = QStringLiteral("newCollectionKeys");
const QString kSmartExpandedKey = QStringLiteral("SmartCollectionIsExpanded");
const QString kNewExpandedKey = QStringLiteral("NewCollectionIsExpanded");
const QString kDeleteCollectionShowMessageKey = QStringLiteral("DeleteCollectionShowMessage");

bool succeeded(int result)
{
    // The database has two result codes for success, so callers go through this test instead of
    // comparing with one of them.
    return result == KLDatabaseInterface::kResultDone || result == KLDatabaseInterface::kResultOk;
}

} // namespace

KLLibraryViewController::KLLibraryViewController(KLOrganizerHandler &organizer, QObject *parent)
    : QObject(parent), mOrganizer(organizer), mModel(std::make_unique<KLSourceListModel>()), mLibraryView(new QTreeView)
{
    setView(mLibraryView);
    mLibraryView->setObjectName(QStringLiteral("KLOutlineView"));
    mLibraryView->setAccessibleName(libraryText("Collections_List"));
    mLibraryView->setModel(mModel.get());
    mLibraryView->setHeaderHidden(true);
    mLibraryView->setRootIsDecorated(true);
    mLibraryView->setIndentation(12);
    // A name is edited with the edit key or by a click on the row that is already selected; a
    // double click is not among the triggers.
    mLibraryView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    mLibraryView->setSelectionMode(QAbstractItemView::SingleSelection);
    mLibraryView->setDragDropMode(QAbstractItemView::DragDrop);
    mLibraryView->setDefaultDropAction(Qt::MoveAction);
    mLibraryView->setDropIndicatorShown(true);
    mLibraryView->setContextMenuPolicy(Qt::CustomContextMenu);
    mLibraryView->setFrameShape(QFrame::NoFrame);
    QPalette colours = mLibraryView->palette();
    colours.setColor(QPalette::Base, KLValue::layoutSidebarBackgroundColor());
    colours.setColor(QPalette::Text, QColor::fromRgbF(0.84375f, 0.84375f, 0.84375f));
    mLibraryView->setPalette(colours);

    auto *addButtons = new KLSourceListAddButtons(*mLibraryView, libraryText("Create_Smart_Collection"),
                                                  libraryText("Create_Collection"));
    connect(addButtons, &KLSourceListAddButtons::createRequested, this, &KLLibraryViewController::createCollectionOfKind);
    // The model reaches the organizer through the handlers set here: a rename answers whether the
    // name was stored, and a drop is judged by canDropDocuments and carried out by dropDocuments.
    mModel->setRenameHandler(
        [this](const QString &key, const QString &name) { return renameCollection(key, name); });
    mModel->setDocumentDrop({ [this](const QStringList &documents, const KLOutlineNode &target) {
                                 return canDropDocuments(documents, target);
                             },
                              [this](const QStringList &documents, const KLOutlineNode &target) {
                                  return dropDocuments(documents, target);
                              } });
    connect(mModel.get(), &KLSourceListModel::groupReordered, this, &KLLibraryViewController::saveOrder);
    connect(mLibraryView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KLLibraryViewController::selectionDidChange);
    connect(mLibraryView, &QTreeView::expanded, this, &KLLibraryViewController::saveExpansion);
    connect(mLibraryView, &QTreeView::collapsed, this, [this](const QModelIndex &group) {
        const QModelIndex selected = mLibraryView->currentIndex();
        // Closing the group of the selected row would hide the selection, so it moves to the first
        // collection of the first group. If there is none, the empty key leaves the choice to
        // selectCollection.
        if (selected.isValid() && selected.parent() == group)
            selectCollection(mModel->root().childAtIndex(0) && mModel->root().childAtIndex(0)->childAtIndex(0)
                                 ? mModel->root().childAtIndex(0)->childAtIndex(0)->collectionKey()
                                 : QString());
        saveExpansion();
    });
    connect(mLibraryView, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        const QModelIndex index = mLibraryView->indexAt(position);
        // The menu's commands work on the selected collection, so a right click selects the row
        // first. A group row is not selected, and the collection selected before stays so.
        if (!index.data(KLSourceListModel::IsGroupRole).toBool())
            mLibraryView->setCurrentIndex(index);
        // popup returns while the menu is still open, so the menu is kept in mMenu and not made on
        // the stack.
        if (QMenu *menu = menuForRow(index))
            menu->popup(mLibraryView->viewport()->mapToGlobal(position));
    });
    declareCollectionActions();

    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const auto onMain = [this](std::function<void()> run) {
        // Runs the work directly if the notification is posted on this object's thread, and queues
        // it to that thread otherwise. With this object as the context, a queued call is dropped
        // once the object is gone.
        return [this, run](const platform::Notification &) { QMetaObject::invokeMethod(this, run, Qt::AutoConnection); };
    };
    // New documents, and documents that got annotations or were shared, may fill a smart collection held back.
    for (const QString &name :
         { kKLDocumentCreationNotification, kKLDocumentUpdateContentNotification, kDocumentSharedByIsUpdatedNotification })
        mObservers.push_back(center.addObserver(name, onMain([this] { showNonEmptySmartCollections(); })));
    // Documents that go to the trash, come back or are created fill or empty it.
    for (const QString &name :
         { kKLDocumentCreationNotification, kKLDocumentDeletionNotification, kKLDocumentAddNotification })
        mObservers.push_back(center.addObserver(name, onMain([this] { updateTrashIcon(); })));
    // The sender is handed on as a bare address, which activeCollectionDidChange only compares
    // with this.
    mObservers.push_back(center.addObserver(
        kKLActiveCollectionChangedNotification,
        [this](const platform::Notification &notification) { activeCollectionDidChange(notification.sender); }));
}

// The outline goes before the model it shows.
KLLibraryViewController::~KLLibraryViewController()
{
    // This has to happen in the body, since members such as mModel are destroyed only after it has
    // ended.
    setView(nullptr);
}

// --- Building ---------------------------------------------------------------------------------------------------

void KLLibraryViewController::didLoadLibrary()
{
    const QString stored = KLUserDefaults::stringForKey(kActiveCollectionKeyDefault);
    // The stored key may be empty or name a collection that is gone; selectCollection then falls
    // back to the library group's first row.
    rebuild(stored);
}

// Replaces the whole tree, then restores expansion, trash icon and selection in that order. Nodes
// and indexes taken before the call belong to the old tree, so callers pass a key for the row to
// select and look up the index again afterwards.
void KLLibraryViewController::rebuild(const QString &selectKey)
{
    KLSourceListSettings settings;
    settings.isUpdate = KLUserDefaults::objectForKey(kIsUpdateKey).toBool();
    settings.displayedSmartCollections = KLUserDefaults::objectForKey(kDisplayedSmartCollectionsKey).toStringList();
    settings.smartCollectionOrder = KLUserDefaults::objectForKey(kSmartCollectionKeysKey).toStringList();
    settings.newCollectionOrder = KLUserDefaults::objectForKey(kNewCollectionKeysKey).toStringList();
    QList<QVariantMap> collections;
    QStringList uncounted;
    for (const QVariantMap &info : mOrganizer.collectionsManager().collectionListForDisplay()) {
        // Search collections get no row; activeCollectionDidChange passes over them for the same
        // reason.
        if (info.value(kCollectionTypeKey).toLongLong() == kSearchCollectionType)
            continue;
        // Only a collection held back while empty needs its count.
        if (KLSourceListTree::isHeldBackWhileEmpty(info, settings) && !info.contains(kDocumentCountKey))
            uncounted.append(info.value(kCollectionKey).toString());
        collections.append(info);
    }
    // They are counted together, without fetching their lists.
    const QHash<QString, qint64> counts = mOrganizer.collectionsManager().documentCountsOfCollections(uncounted);
    for (QVariantMap &info : collections) {
        const QString key = info.value(kCollectionKey).toString();
        // A key missing from the counts gets 0. Collections that came with a count of their own
        // keep it.
        if (uncounted.contains(key))
            info.insert(kDocumentCountKey, counts.value(key));
    }
    // Filled again by the build below with the collections it holds back, which
    // showNonEmptySmartCollections counts later.
    mEmptyCollectionList.clear();
    // Until this is true again, selectionDidChange ignores what the change of tree does to the
    // selection, so no collection is activated halfway through.
    mAllowSelection = false;
    mModel->setRoot(KLSourceListTree::build(collections, KLDefaultCollectionRecords::fromBundle(), settings,
                                            &mEmptyCollectionList));
    // Each smart collection that has a row is recorded as displayed, and keys without a row stay
    // in the list: a stored A, B with rows for B and C becomes A, B, C.
    QStringList displayed = settings.displayedSmartCollections;
    if (const KLOutlineNode *smart = mModel->root().getNodeOfType(kSmartCollectionType)) {
        for (const QString &key : KLSourceListTree::childKeys(*smart)) {
            if (!displayed.contains(key))
                displayed.append(key);
        }
    }
    KLUserDefaults::setObject(displayed, kDisplayedSmartCollectionsKey);
    restoreExpansion();
    updateTrashIcon();
    // Must come before selectCollection, or the final selection would not activate its collection.
    mAllowSelection = true;
    selectCollection(selectKey);
}

void KLLibraryViewController::updateTrashIcon()
{
    // A notification can still come in when the session is closed, and the collections are not
    // asked then.
    if (mOrganizer.isSessionClosed())
        return;
    const bool holdsDocuments = mOrganizer.collectionsManager().areDocumentsInTrash();
    if (const KLOutlineNode *trash = KLSourceListTree::updateTrashIcon(mModel->root(), holdsDocuments))
        mModel->nodeDidChange(trash);
}

void KLLibraryViewController::showNonEmptySmartCollections()
{
    // With nothing held back there is nothing to count, which spares the database a query at each
    // notification.
    if (mOrganizer.isSessionClosed() || mEmptyCollectionList.isEmpty())
        return;
    const QHash<QString, qint64> counts = mOrganizer.collectionsManager().documentCountsOfCollections(heldBackCollectionKeys());
    // One held-back collection with a document is enough for a rebuild, which keeps the present
    // selection. If all are still empty, the tree is left as it is.
    if (std::any_of(counts.cbegin(), counts.cend(), [](qint64 count) { return count > 0; }))
        rebuild(selectedCollectionKey());
}

QStringList KLLibraryViewController::heldBackCollectionKeys() const
{
    QStringList keys;
    for (const QVariantMap &info : mEmptyCollectionList)
        keys.append(info.value(kCollectionKey).toString());
    return keys;
}

void KLLibraryViewController::saveOrder(qint32 groupType)
{
    // The order is stored as the list of the group's child keys, which rebuild hands to the tree
    // builder. Any group type other than the smart one is stored under the key for user
    // collections.
    if (const KLOutlineNode *group = mModel->root().getNodeOfType(groupType))
        KLUserDefaults::setObject(KLSourceListTree::childKeys(*group),
                                  groupType == kSmartCollectionType ? kSmartCollectionKeysKey : kNewCollectionKeysKey);
    restoreExpansion();
}

void KLLibraryViewController::saveExpansion()
{
    for (const auto &[type, key] : { std::pair { kSmartCollectionType, kSmartExpandedKey },
                                     std::pair { kUserCollectionType, kNewExpandedKey } }) {
        // A group that is not in the tree keeps the value stored earlier.
        if (const KLOutlineNode *group = mModel->root().getNodeOfType(static_cast<qint32>(type)))
            KLUserDefaults::setBool(mLibraryView->isExpanded(mModel->indexOfNode(group)), key);
    }
}

void KLLibraryViewController::restoreExpansion()
{
    // The view's expanded and collapsed signals lead to saveExpansion, which stores both groups at
    // once. Unblocked, opening the first group would store the second one's state before it had
    // been restored.
    const QSignalBlocker blocker(mLibraryView);
    // The library group is opened every time; its state is not stored.
    if (const KLOutlineNode *library = mModel->root().getNodeOfType(kLibraryGroupType))
        mLibraryView->expand(mModel->indexOfNode(library));
    for (const auto &[type, key] : { std::pair { kSmartCollectionType, kSmartExpandedKey },
                                     std::pair { kUserCollectionType, kNewExpandedKey } }) {
        const KLOutlineNode *group = mModel->root().getNodeOfType(static_cast<qint32>(type));
        const QVariant expanded = KLUserDefaults::objectForKey(key);
        // A group with nothing stored yet is opened; after that the stored flag decides.
        if (group)
            mLibraryView->setExpanded(mModel->indexOfNode(group), !expanded.isValid() || expanded.toBool());
    }
}

// --- Selection --------------------------------------------------------------------------------------------------

void KLLibraryViewController::selectCollection(const QString &collectionKey)
{
    const qint64 type = mOrganizer.collectionTypeForKey(collectionKey);
    const KLOutlineNode *node = KLSourceListTree::nodeForCollection(mModel->root(), collectionKey, type);
    // A key without a row, such as an empty one or that of a deleted collection, leads to the
    // first row of the library group. If that is missing too, the selection is left alone.
    if (!node) {
        const KLOutlineNode *library = mModel->root().getNodeOfType(kLibraryGroupType);
        node = library ? library->childAtIndex(0) : nullptr;
    }
    if (!node)
        return;
    const QModelIndex index = mModel->indexOfNode(node);
    // Setting an index that is already current and selected sends no selectionChanged, so the
    // handler is called directly. The collection is thus activated in both cases.
    if (mLibraryView->currentIndex() == index && mLibraryView->selectionModel()->isSelected(index))
        selectionDidChange();
    else
        mLibraryView->setCurrentIndex(index);
}

QString KLLibraryViewController::selectedCollectionKey() const
{
    const QModelIndexList selected = mLibraryView->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.first().data(KLSourceListModel::CollectionKeyRole).toString();
}

qint32 KLLibraryViewController::activeCollectionMediaType() const
{
    const QModelIndexList selected = mLibraryView->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? 2 : mModel->nodeAt(selected.first())->collectionCategory();
}

void KLLibraryViewController::selectionDidChange()
{
    if (!mAllowSelection)
        return;
    const QString key = selectedCollectionKey();
    // An empty selection or a row without a key leaves the active collection as it is.
    if (key.isEmpty())
        return;
    // Passing this as the sender lets activeCollectionDidChange recognise and skip the change made
    // here.
    KLActiveCollectionAction::executeActivateCollection(key, this);
    Q_EMIT collectionSelected(key);
}

void KLLibraryViewController::activeCollectionDidChange(const void *sender)
{
    // The row is already selected when the change began in this list.
    if (sender == this)
        return;
    const QString key = KLEngine::sharedEngine().activeCollectionKey();
    const qint64 type = mOrganizer.collectionTypeForKey(key);
    if (type == 0 || type == kSearchCollectionType)
        return;
    // An active collection that has no row, for instance one held back while empty, leaves the
    // selection where it was.
    if (const KLOutlineNode *node = KLSourceListTree::nodeForCollection(mModel->root(), key, type)) {
        // Without the block, selectionDidChange would activate the same collection again and emit
        // collectionSelected. The view does not hear of the change either, which is why it is
        // repainted by hand below.
        const QSignalBlocker blocker(mLibraryView->selectionModel());
        mLibraryView->setCurrentIndex(mModel->indexOfNode(node));
        mLibraryView->viewport()->update();
    }
}

// --- Editing ----------------------------------------------------------------------------------------------------

QString KLLibraryViewController::createCollection()
{
    QVariantMap info { { kCollectionTypeKey, kUserCollectionType } };
    // The call puts the new collection's key into info, from which it is read below.
    if (!succeeded(mOrganizer.collectionsManager().createCollectionWithInfo(info)))
        return {};
    const QString key = info.value(kCollectionKey).toString();
    rebuild(key);
    // Works on the new row because rebuild has just made it the current one.
    mLibraryView->edit(mLibraryView->currentIndex());
    return key;
}

QString KLLibraryViewController::createSmartCollection(const QVariantMap &info)
{
    QVariantMap copy = info;
    // A name left empty gets the default one.
    if (copy.value(kCollectionNameKey).toString().trimmed().isEmpty())
        copy.remove(kCollectionNameKey);
    if (!succeeded(mOrganizer.collectionsManager().createCollectionWithInfo(copy)))
        return {};
    const QString key = copy.value(kCollectionKey).toString();
    // The key is added to the displayed list before rebuild reads that list, so the tree is built
    // with the new collection known as displayed.
    QStringList displayed = KLUserDefaults::objectForKey(kDisplayedSmartCollectionsKey).toStringList();
    displayed.append(key);
    KLUserDefaults::setObject(displayed, kDisplayedSmartCollectionsKey);
    // restoreExpansion reads this during rebuild, so the group is open and the new row can be
    // seen.
    KLUserDefaults::setBool(true, kSmartExpandedKey);
    rebuild(key);
    return key;
}

void KLLibraryViewController::editSmartCollection(const QString &collectionKey, const QVariantMap &info)
{
    QVariantMap edited = info;
    edited.insert(kCollectionKey, collectionKey);
    // A blank name keeps the collection's present one, where createSmartCollection would let it
    // fall back to the default.
    if (edited.value(kCollectionNameKey).toString().trimmed().isEmpty()) {
        const KLCollection *collection = mOrganizer.collectionsManager().collectionForKey(collectionKey);
        edited.insert(kCollectionNameKey, collection ? collection->collectionName() : QString());
    }
    if (!succeeded(mOrganizer.collectionsManager().smartCollectionIsEditedWithInfo(edited)))
        return;
    rebuild(collectionKey);
    // The browser shows what the new rules select.
    platform::NotificationCenter::defaultCenter().post(kHistoryUpdatedNotification, nullptr, {});
}

void KLLibraryViewController::openSmartCollectionSheet(bool editing)
{
    // The sheet is made at first use and kept, so it must be prepared anew each time before it
    // opens.
    if (!mSmartFolderHandler)
        mSmartFolderHandler = new KLSmartFolderSheet(mLibraryView->window());
    // Copied into the accept handler, which does not look at the selection again.
    const QString key = selectedCollectionKey();
    if (editing) {
        QVariantMap info;
        for (const QVariantMap &candidate : mOrganizer.collectionsManager().collectionListForDisplay()) {
            if (candidate.value(kCollectionKey).toString() == key)
                info = candidate;
        }
        mSmartFolderHandler->prepareForEditing(info);
    } else {
        mSmartFolderHandler->prepareForNewCollection();
    }
    connect(
        mSmartFolderHandler, &QDialog::accepted, this,
        [this, editing, key] {
            if (editing)
                editSmartCollection(key, mSmartFolderHandler->info());
            else
                createSmartCollection(mSmartFolderHandler->info());
        },
        Qt::SingleShotConnection);
    mSmartFolderHandler->open();
}

bool KLLibraryViewController::renameCollection(const QString &collectionKey, const QString &name)
{
    const qint64 type = mOrganizer.collectionTypeForKey(collectionKey);
    // Only user and smart collections can be renamed, and an empty name is refused. There is no
    // rebuild here, unlike in the other edits, as the call comes from the model's own rename
    // handler.
    if (name.isEmpty() || (type != kUserCollectionType && type != kSmartCollectionType))
        return false;
    return succeeded(mOrganizer.collectionsManager().renameCollectionWithInfo(
        { { kCollectionKey, collectionKey }, { kCollectionNameKey, name } }));
}

QString KLLibraryViewController::duplicateCollection(const QString &collectionKey)
{
    // The map goes in with the key of the source and comes back with that of the copy, so the key
    // is read again after the call.
    QVariantMap info { { kCollectionKey, collectionKey } };
    if (!succeeded(mOrganizer.collectionsManager().duplicateCollectionWithInfo(info)))
        return {};
    const QString key = info.value(kCollectionKey).toString();
    rebuild(key);
    return key;
}

void KLLibraryViewController::deleteCollection(const QString &collectionKey)
{
    KLCollection *collection = mOrganizer.collectionsManager().collectionForKey(collectionKey);
    // Collections of other types, such as the trash, cannot be deleted.
    if (!collection || (collection->collectionType() != kUserCollectionType && collection->collectionType() != kSmartCollectionType))
        return;
    const bool empty = mOrganizer.collectionsManager().numberOfDocumentsFromCollectionForKey(collectionKey) == 0;
    // An empty collection is removed without a question, and so is any other once the stored flag
    // is 1.
    if (empty || KLUserDefaults::objectForKey(kDeleteCollectionShowMessageKey).toInt() == 1) {
        removeCollection(collectionKey);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QString(),
                    platform::formatString(libraryText("Collection_Delete_Confirm"), { collection->collectionName() }),
                    QMessageBox::Ok | QMessageBox::Cancel, mLibraryView->window());
    box.setWindowModality(Qt::WindowModal);
    auto *suppress = new QCheckBox(libraryText("Do_Not_Ask"), &box);
    box.setCheckBox(suppress);
    if (box.exec() != QMessageBox::Ok)
        return;
    // Stored only after OK, so ticking the box and then cancelling leaves the question in place.
    KLUserDefaults::setInteger(suppress->isChecked() ? 1 : 0, kDeleteCollectionShowMessageKey);
    removeCollection(collectionKey);
}

void KLLibraryViewController::removeCollection(const QString &collectionKey)
{
    // Noted before the deletion and the rebuild, after which the row is gone. If the deleted
    // collection was selected, the empty key leads to the library group's first row; otherwise the
    // selection stays.
    const bool wasSelected = selectedCollectionKey() == collectionKey;
    if (!succeeded(mOrganizer.collectionsManager().deleteCollectionForKey(collectionKey)))
        return;
    rebuild(wasSelected ? QString() : selectedCollectionKey());
}

QString KLLibraryViewController::createCollectionWithDocuments(const QStringList &sourceAndDocuments)
{
    KLCollectionDrop drop(mOrganizer);
    // Checked before anything is created, so a refused drop leaves no empty collection behind. The
    // first string is the key of the collection the documents come from, and the rest are the
    // documents' keys.
    if (!drop.canDropIntoNewCollection(sourceAndDocuments))
        return {};
    QVariantMap info { { kCollectionTypeKey, kUserCollectionType } };
    if (!succeeded(mOrganizer.collectionsManager().createCollectionWithInfo(info)))
        return {};
    const QString key = info.value(kCollectionKey).toString();
    // The documents go in before the rebuild, which selects and so activates the new collection.
    drop.drop(sourceAndDocuments, key);
    rebuild(key);
    mLibraryView->edit(mLibraryView->currentIndex());
    return key;
}

bool KLLibraryViewController::canDropDocuments(const QStringList &sourceAndDocuments, const KLOutlineNode &target) const
{
    KLCollectionDrop drop(mOrganizer);
    // A drop on a group row means a new collection, which only the group of user collections
    // offers. On any other row the collection itself is the target.
    if (target.isParentNode())
        return target.collectionType() == kUserCollectionType && drop.canDropIntoNewCollection(sourceAndDocuments);
    return drop.canDrop(sourceAndDocuments, target.collectionKey());
}

bool KLLibraryViewController::dropDocuments(const QStringList &sourceAndDocuments, const KLOutlineNode &target)
{
    if (target.isParentNode()) {
        // Asked again here because the answer is given before the collection is made.
        if (!canDropDocuments(sourceAndDocuments, target))
            return false;
        // Once the drop has ended in the outline, the new row is selected and its name edited.
        QTimer::singleShot(0, this, [this, sourceAndDocuments] { createCollectionWithDocuments(sourceAndDocuments); });
        // The drop counts as taken, though the collection is made only when control is back in the
        // event loop.
        return true;
    }
    const QString key = target.collectionKey();
    if (!KLCollectionDrop(mOrganizer).drop(sourceAndDocuments, key))
        return false;
    // Done after the documents have moved, as the drop may have taken the last ones out of the
    // trash.
    updateTrashIcon();
    // Documents back from the trash leave what it shows.
    if (mOrganizer.collectionTypeForKey(sourceAndDocuments.first()) == kTrashCollectionType)
        reactivateSelection();
    return true;
}

// --- Actions ----------------------------------------------------------------------------------------------------

void KLLibraryViewController::declareCollectionActions()
{
    // The names must match those that menuForRow gives its items. The sender's tag tells which
    // kind of collection to create.
    declareAction(QStringLiteral("createCollection:"),
                  [this](QObject *sender) { createCollectionOfKind(platform::ActionItem::tag(sender)); });
    declareAction(QStringLiteral("renameCollection:"),
                  [this](QObject *) { mLibraryView->edit(mLibraryView->currentIndex()); });
    declareAction(QStringLiteral("duplicateCollection:"),
                  [this](QObject *) { duplicateCollection(selectedCollectionKey()); });
    declareAction(QStringLiteral("editSmartCollection:"), [this](QObject *) { openSmartCollectionSheet(true); });
    declareAction(QStringLiteral("deleteCollection:"), [this](QObject *) { deleteCollection(selectedCollectionKey()); });
    // Both names lead to performTrashAction, so each handler carries its own copy of the name.
    for (const QString &action : { QStringLiteral("emptyTrash:"), QStringLiteral("restoreToOriginal:") })
        declareAction(action, [this, action](QObject *) { performTrashAction(action); });
}

void KLLibraryViewController::createCollectionOfKind(qint64 tag)
{
    // A smart collection needs rules first, so the sheet opens; any other tag creates a user
    // collection at once.
    if (tag == KLSourceListValidation::kSmartCollectionTag)
        openSmartCollectionSheet(false);
    else
        createCollection();
}

void KLLibraryViewController::performTrashAction(const QString &action)
{
    // The action may finish after this controller is gone, and the QPointer is then null. An
    // action that reports false changes nothing in the list.
    const auto finished = [self = QPointer<KLLibraryViewController>(this)](bool done) {
        if (!self || !done)
            return;
        self->updateTrashIcon();
        self->reactivateSelection();
    };
    if (action == QStringLiteral("emptyTrash:"))
        std::make_shared<KLTrashDeleteAction>()->executeEmptyTrashActionWithCompletionHandler(finished);
    else
        std::make_shared<KLTrashRestoreAction>()->executeActionWithCompletionHandler(finished);
}

void KLLibraryViewController::reactivateSelection()
{
    // The selection itself is not touched: this is the notification that editSmartCollection posts
    // to have the browser show the collection's new content.
    platform::NotificationCenter::defaultCenter().post(kHistoryUpdatedNotification, nullptr, {});
}

KLSourceListFacts KLLibraryViewController::currentFacts() const
{
    KLSourceListFacts facts;
    const QModelIndexList selected = mLibraryView->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        const KLOutlineNode *node = mModel->nodeAt(selected.first());
        facts.selectedType = node->collectionType();
        facts.selectedIsCollection = node->isLeafNode();
        // While a row's name is being edited, indexWidget returns the open editor, so a widget
        // here means an edit in progress.
        facts.editingSelected = mLibraryView->indexWidget(selected.first()) != nullptr;
    }
    // The session is tested first, so a closed one is not asked about its trash.
    facts.trashHoldsDocuments = !mOrganizer.isSessionClosed() && mOrganizer.collectionsManager().areDocumentsInTrash();
    return facts;
}

bool KLLibraryViewController::validateMenuItem(QAction &item)
{
    // The facts are gathered anew for each item, so the answer fits the selection and the trash as
    // they are at that moment.
    return KLSourceListValidation::isEnabled(platform::ActionItem::action(&item), currentFacts());
}

QAction *KLLibraryViewController::addMenuItem(const char *titleKey, const QString &action, qint64 tag)
{
    // Needs mMenu to exist, so menuForRow creates it before the first call. The item carries only
    // the action's name and this object as its target.
    QAction *item = mMenu->addAction(libraryText(titleKey));
    platform::ActionItem::setAction(item, action, this);
    platform::ActionItem::setTag(item, tag);
    return item;
}

QMenu *KLLibraryViewController::menuForRow(const QModelIndex &index)
{
    const KLOutlineNode *node = index.isValid() ? mModel->nodeAt(index) : nullptr;
    if (!node)
        return nullptr;
    const qint32 type = node->collectionType();
    // Rows of other types have no menu, and null tells the caller to show nothing.
    if (type != kUserCollectionType && type != kSmartCollectionType && type != kTrashCollectionType)
        return nullptr;
    // The last menu is deleted only now, since it had to outlive the call that opened it. At most
    // one exists at a time.
    delete mMenu;
    mMenu = new QMenu(mLibraryView);
    platform::MenuValidator::attach(mMenu);
    // A group row offers only the creation of a collection of its own kind, as there is no single
    // collection to act on.
    if (node->isParentNode()) {
        if (type == kSmartCollectionType)
            addMenuItem("Menu_NewSmartCollection", QStringLiteral("createCollection:"),
                        KLSourceListValidation::kSmartCollectionTag);
        else
            addMenuItem("Menu_NewCollection", QStringLiteral("createCollection:"), KLSourceListValidation::kUserCollectionTag);
        return mMenu;
    }
    if (type == kTrashCollectionType) {
        addMenuItem("Menu_EmptyTrash", QStringLiteral("emptyTrash:"));
        addMenuItem("Menu_RestoreTrash", QStringLiteral("restoreToOriginal:"));
        return mMenu;
    }
    // Smart collections get these two items on top of the rename and delete items they share with
    // user collections.
    if (type == kSmartCollectionType) {
        addMenuItem("Menu_EditSmartCollection", QStringLiteral("editSmartCollection:"));
        addMenuItem("Menu_DuplicateCollection", QStringLiteral("duplicateCollection:"));
    }
    addMenuItem("Menu_RenameCollection", QStringLiteral("renameCollection:"));
    addMenuItem("Menu_DeleteCollection", QStringLiteral("deleteCollection:"));
    return mMenu;
}
