#include "app/library/KLLibraryViewController.h"

#include "KLSourceListModel.h"
#include "app/library/KLLibraryOrganizerAdapter.h"
#include "app/library/KLSmartFolderSheet.h"
#include "app/library/KLSourceListTree.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/library/KLActiveCollectionAction.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

namespace {

const QString kActiveCollectionKeyDefault = QStringLiteral("CollectionKey");
const QString kIsUpdateKey = QStringLiteral("IsUpdate");
const QString kDisplayedSmartCollectionsKey = QStringLiteral("DisplayedSmartCollections");
const QString kSmartCollectionKeysKey = QStringLiteral("smartCollectionKeys");
const QString kNewCollectionKeysKey = QStringLiteral("newCollectionKeys");
const QString kSmartExpandedKey = QStringLiteral("SmartCollectionIsExpanded");
const QString kNewExpandedKey = QStringLiteral("NewCollectionIsExpanded");
const QString kDeleteCollectionShowMessageKey = QStringLiteral("DeleteCollectionShowMessage");

QString text(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key), {}, QStringLiteral("Library"));
}

bool succeeded(int result)
{
    return result == KLDatabaseInterface::kResultDone || result == KLDatabaseInterface::kResultOk;
}

} // namespace

KLLibraryViewController::KLLibraryViewController(KLOrganizerHandler &organizer, QObject *parent)
    : QObject(parent), mOrganizer(organizer), mModel(std::make_unique<KLSourceListModel>()), mView(std::make_unique<QTreeView>())
{
    mLibraryView = static_cast<QTreeView *>(mView.get());
    mLibraryView->setObjectName(QStringLiteral("KLOutlineView"));
    mLibraryView->setModel(mModel.get());
    mLibraryView->setHeaderHidden(true);
    mLibraryView->setRootIsDecorated(true);
    mLibraryView->setIndentation(12);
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

    mModel->setRenameHandler(
        [this](const QString &key, const QString &name) { return renameCollection(key, name); });
    connect(mModel.get(), &KLSourceListModel::groupReordered, this, &KLLibraryViewController::saveOrder);
    connect(mLibraryView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KLLibraryViewController::selectionDidChange);
    connect(mLibraryView, &QTreeView::expanded, this, &KLLibraryViewController::saveExpansion);
    connect(mLibraryView, &QTreeView::collapsed, this, [this](const QModelIndex &group) {
        const QModelIndex selected = mLibraryView->currentIndex();
        if (selected.isValid() && selected.parent() == group)
            selectCollection(mModel->root().childAtIndex(0) && mModel->root().childAtIndex(0)->childAtIndex(0)
                                 ? mModel->root().childAtIndex(0)->childAtIndex(0)->collectionKey()
                                 : QString());
        saveExpansion();
    });
    connect(mLibraryView, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        const QModelIndex index = mLibraryView->indexAt(position);
        const QString key = index.data(KLSourceListModel::CollectionKeyRole).toString();
        if (index.data(KLSourceListModel::IsGroupRole).toBool() || key.isEmpty())
            return;
        if (QMenu *menu = menuForCollection(key)) {
            mLibraryView->setCurrentIndex(index);
            menu->popup(mLibraryView->viewport()->mapToGlobal(position));
        }
    });

    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const auto onMain = [this](std::function<void()> run) {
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
    mObservers.push_back(center.addObserver(
        kKLActiveCollectionChangedNotification,
        [this](const platform::Notification &notification) { activeCollectionDidChange(notification.sender); }));
}

KLLibraryViewController::~KLLibraryViewController() = default;

QWidget *KLLibraryViewController::view() const
{
    return mView.get();
}

void KLLibraryViewController::setDocumentDropHandler(DocumentDropHandler handler)
{
    mModel->setDocumentDropHandler(std::move(handler));
}

// --- Building ---------------------------------------------------------------------------------------------------

void KLLibraryViewController::didLoadLibrary()
{
    const QString stored = KLUserDefaults::stringForKey(kActiveCollectionKeyDefault);
    rebuild(stored);
}

void KLLibraryViewController::rebuild(const QString &selectKey)
{
    QList<QVariantMap> collections;
    for (QVariantMap info : mOrganizer.collectionsManager().collectionListForDisplay()) {
        const qint64 type = info.value(kCollectionTypeKey).toLongLong();
        if (type == kSearchCollectionType)
            continue;
        if (type == kSmartCollectionType && !info.contains(kDocumentCountKey))
            info.insert(kDocumentCountKey, mOrganizer.collectionsManager().numberOfDocumentsFromCollectionForKey(info.value(kCollectionKey).toString()));
        collections.append(info);
    }
    KLSourceListSettings settings;
    settings.isUpdate = KLUserDefaults::objectForKey(kIsUpdateKey).toBool();
    settings.displayedSmartCollections = KLUserDefaults::objectForKey(kDisplayedSmartCollectionsKey).toStringList();
    settings.smartCollectionOrder = KLUserDefaults::objectForKey(kSmartCollectionKeysKey).toStringList();
    settings.newCollectionOrder = KLUserDefaults::objectForKey(kNewCollectionKeysKey).toStringList();
    mEmptyCollectionList.clear();
    mAllowSelection = false;
    mModel->setRoot(KLSourceListTree::build(collections, KLDefaultCollectionRecords::fromBundle(), settings,
                                            &mEmptyCollectionList));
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
    mAllowSelection = true;
    selectCollection(selectKey);
}

void KLLibraryViewController::updateTrashIcon()
{
    if (mOrganizer.isSessionClosed())
        return;
    const bool holdsDocuments = mOrganizer.collectionsManager().areDocumentsInTrash();
    if (const KLOutlineNode *trash = KLSourceListTree::updateTrashIcon(mModel->root(), holdsDocuments))
        mModel->nodeDidChange(trash);
}

void KLLibraryViewController::showNonEmptySmartCollections()
{
    if (mOrganizer.isSessionClosed() || mEmptyCollectionList.isEmpty())
        return;
    for (const QVariantMap &info : std::as_const(mEmptyCollectionList)) {
        if (mOrganizer.collectionsManager().numberOfDocumentsFromCollectionForKey(info.value(kCollectionKey).toString())
            > 0) {
            rebuild(selectedCollectionKey());
            return;
        }
    }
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
    if (const KLOutlineNode *group = mModel->root().getNodeOfType(groupType))
        KLUserDefaults::setObject(KLSourceListTree::childKeys(*group),
                                  groupType == kSmartCollectionType ? kSmartCollectionKeysKey : kNewCollectionKeysKey);
    restoreExpansion();
}

void KLLibraryViewController::saveExpansion()
{
    for (const auto &[type, key] : { std::pair { kSmartCollectionType, kSmartExpandedKey },
                                     std::pair { kUserCollectionType, kNewExpandedKey } }) {
        if (const KLOutlineNode *group = mModel->root().getNodeOfType(static_cast<qint32>(type)))
            KLUserDefaults::setBool(mLibraryView->isExpanded(mModel->indexOfNode(group)), key);
    }
}

void KLLibraryViewController::restoreExpansion()
{
    const QSignalBlocker blocker(mLibraryView);
    if (const KLOutlineNode *library = mModel->root().getNodeOfType(kLibraryGroupType))
        mLibraryView->expand(mModel->indexOfNode(library));
    for (const auto &[type, key] : { std::pair { kSmartCollectionType, kSmartExpandedKey },
                                     std::pair { kUserCollectionType, kNewExpandedKey } }) {
        const KLOutlineNode *group = mModel->root().getNodeOfType(static_cast<qint32>(type));
        const QVariant expanded = KLUserDefaults::objectForKey(key);
        if (group)
            mLibraryView->setExpanded(mModel->indexOfNode(group), !expanded.isValid() || expanded.toBool());
    }
}

// --- Selection --------------------------------------------------------------------------------------------------

void KLLibraryViewController::selectCollection(const QString &collectionKey)
{
    const qint64 type = mOrganizer.collectionTypeForKey(collectionKey);
    const KLOutlineNode *node = KLSourceListTree::nodeForCollection(mModel->root(), collectionKey, type);
    if (!node) {
        const KLOutlineNode *library = mModel->root().getNodeOfType(kLibraryGroupType);
        node = library ? library->childAtIndex(0) : nullptr;
    }
    if (!node)
        return;
    const QModelIndex index = mModel->indexOfNode(node);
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
    if (key.isEmpty())
        return;
    KLActiveCollectionAction::executeActivateCollection(key, this);
    Q_EMIT collectionSelected(key);
}

void KLLibraryViewController::activeCollectionDidChange(const void *sender)
{
    if (sender == this)
        return;
    const QString key = KLEngine::sharedEngine().activeCollectionKey();
    const qint64 type = mOrganizer.collectionTypeForKey(key);
    if (type == 0 || type == kSearchCollectionType)
        return;
    if (const KLOutlineNode *node = KLSourceListTree::nodeForCollection(mModel->root(), key, type)) {
        const QSignalBlocker blocker(mLibraryView->selectionModel());
        mLibraryView->setCurrentIndex(mModel->indexOfNode(node));
        mLibraryView->viewport()->update();
    }
}

// --- Editing ----------------------------------------------------------------------------------------------------

QString KLLibraryViewController::createCollection()
{
    QVariantMap info { { kCollectionTypeKey, kUserCollectionType } };
    if (!succeeded(mOrganizer.collectionsManager().createCollectionWithInfo(info)))
        return {};
    const QString key = info.value(kCollectionKey).toString();
    rebuild(key);
    mLibraryView->edit(mLibraryView->currentIndex());
    return key;
}

QString KLLibraryViewController::createSmartCollection(const QVariantMap &info)
{
    QVariantMap copy = info;
    if (!succeeded(mOrganizer.collectionsManager().createCollectionWithInfo(copy)))
        return {};
    const QString key = copy.value(kCollectionKey).toString();
    QStringList displayed = KLUserDefaults::objectForKey(kDisplayedSmartCollectionsKey).toStringList();
    displayed.append(key);
    KLUserDefaults::setObject(displayed, kDisplayedSmartCollectionsKey);
    KLUserDefaults::setBool(true, kSmartExpandedKey);
    rebuild(key);
    return key;
}

void KLLibraryViewController::editSmartCollection(const QString &collectionKey, const QVariantMap &info)
{
    if (!succeeded(KLLibraryOrganizerAdapter(mOrganizer).smartCollectionIsEditedWithInfo(collectionKey, info)))
        return;
    rebuild(collectionKey);
}

void KLLibraryViewController::openSmartCollectionSheet(bool editing)
{
    if (!mSmartFolderHandler)
        mSmartFolderHandler = new KLSmartFolderSheet(mView->window());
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
    if (name.isEmpty() || (type != kUserCollectionType && type != kSmartCollectionType))
        return false;
    return succeeded(mOrganizer.collectionsManager().renameCollectionWithInfo(
        { { kCollectionKey, collectionKey }, { kCollectionNameKey, name } }));
}

QString KLLibraryViewController::duplicateCollection(const QString &collectionKey)
{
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
    if (!collection || (collection->collectionType() != kUserCollectionType && collection->collectionType() != kSmartCollectionType))
        return;
    const bool empty = mOrganizer.collectionsManager().numberOfDocumentsFromCollectionForKey(collectionKey) == 0;
    if (empty || KLUserDefaults::objectForKey(kDeleteCollectionShowMessageKey).toInt() == 1) {
        removeCollection(collectionKey);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QString(),
                    platform::formatString(text("Collection_Delete_Confirm"), { collection->collectionName() }),
                    QMessageBox::Ok | QMessageBox::Cancel, mView->window());
    box.setWindowModality(Qt::WindowModal);
    auto *suppress = new QCheckBox(text("Do_Not_Ask"), &box);
    box.setCheckBox(suppress);
    if (box.exec() != QMessageBox::Ok)
        return;
    KLUserDefaults::setInteger(suppress->isChecked() ? 1 : 0, kDeleteCollectionShowMessageKey);
    removeCollection(collectionKey);
}

void KLLibraryViewController::removeCollection(const QString &collectionKey)
{
    const bool wasSelected = selectedCollectionKey() == collectionKey;
    if (!succeeded(mOrganizer.collectionsManager().deleteCollectionForKey(collectionKey)))
        return;
    rebuild(wasSelected ? QString() : selectedCollectionKey());
}

QMenu *KLLibraryViewController::menuForCollection(const QString &collectionKey)
{
    const qint64 type = mOrganizer.collectionTypeForKey(collectionKey);
    if (type != kUserCollectionType && type != kSmartCollectionType && type != kTrashCollectionType)
        return nullptr;
    delete mMenu;
    mMenu = new QMenu(mView.get());
    const auto add = [this](const char *key, std::function<void()> run, bool enabled = true) {
        QAction *action = mMenu->addAction(text(key));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, std::move(run));
    };
    if (type == kTrashCollectionType) {
        add(
            "Menu_EmptyTrash", [this] { mOrganizer.emptyTrash(); }, mOrganizer.collectionsManager().areDocumentsInTrash());
        return mMenu;
    }
    if (type == kSmartCollectionType)
        add("Menu_EditSmartCollection", [this] { openSmartCollectionSheet(true); });
    add("Menu_RenameCollection", [this] { mLibraryView->edit(mLibraryView->currentIndex()); });
    add("Menu_DuplicateCollection", [this, collectionKey] { duplicateCollection(collectionKey); });
    add("Menu_DeleteCollection", [this, collectionKey] { deleteCollection(collectionKey); });
    return mMenu;
}
