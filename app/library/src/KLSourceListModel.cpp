/*
 * Presents a tree of outline nodes, owned through mRoot, as a single-column item model. An index
 * carries a raw pointer to its node, and the invalid index stands for the root, which has no row
 * itself. Because of those pointers, changes of structure happen between the begin and end of a
 * model reset. Renames and document drops are passed to handlers set from outside, while dragging
 * a collection within its group is carried out here by reorder().
 */
#include "KLSourceListModel.h"

#include "app/library/KLLibraryDrag.h"
#include "app/library/KLSourceListTree.h"

#include "shared/database/KLDatabaseKeys.h"
#include "shared/ui/KLInterfaceImages.h"

#include <QFont>
#include <QMimeData>

namespace {

// Smart collections have their own drag type, so a smart collection can't be dropped into the user
// group or the other way round.
QString reorderTypeFor(qint32 collectionType)
{
    return collectionType == kSmartCollectionType ? KLLibraryDrag::kSmartCollectionType : KLLibraryDrag::kNewCollectionType;
}

} // namespace

KLSourceListModel::KLSourceListModel(QObject *parent)
    : QAbstractItemModel(parent), mRoot(std::make_unique<KLOutlineNode>())
{
}

// The old tree is freed inside the reset, when views must no longer use indexes that point into
// it. The new root must not be null, since lookups on an invalid index go straight to it.
void KLSourceListModel::setRoot(std::unique_ptr<KLOutlineNode> root)
{
    beginResetModel();
    mRoot = std::move(root);
    endResetModel();
}

KLOutlineNode *KLSourceListModel::nodeAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<KLOutlineNode *>(index.internalPointer()) : mRoot.get();
}

// Null, the root and a node without a parent all give the invalid index. For other nodes the row
// is their position among their parent's children.
QModelIndex KLSourceListModel::indexOfNode(const KLOutlineNode *node) const
{
    if (!node || node == mRoot.get() || !node->parentNode())
        return {};
    return createIndex(static_cast<int>(node->parentNode()->getTheIndexOfObject(node)), 0,
                       const_cast<KLOutlineNode *>(node));
}

QModelIndex KLSourceListModel::index(int row, int column, const QModelIndex &parent) const
{
    KLOutlineNode *child = column == 0 ? nodeAt(parent)->childAtIndex(row) : nullptr;
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex KLSourceListModel::parent(const QModelIndex &child) const
{
    // For a top-level node the parent is the root, which indexOfNode() turns into the invalid
    // index that Qt expects.
    return child.isValid() ? indexOfNode(nodeAt(child)->parentNode()) : QModelIndex();
}

int KLSourceListModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, following the Qt convention for tree models.
    return parent.column() > 0 ? 0 : static_cast<int>(nodeAt(parent)->numberOfChildren());
}

int KLSourceListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant KLSourceListModel::data(const QModelIndex &index, int role) const
{
    const KLOutlineNode *node = index.isValid() ? nodeAt(index) : nullptr;
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return node->collectionName();
    case Qt::DecorationRole:
        return node->collectionImage().isEmpty() ? QVariant() : QVariant(KLInterfaceImages::iconNamed(node->collectionImage()));
    case Qt::FontRole: {
        QFont font;
        font.setPointSizeF(node->isLeafNode() ? 10 : 9);
        font.setBold(!node->isLeafNode());
        return font;
    }
    case CollectionKeyRole:
        return node->collectionKey();
    case CollectionTypeRole:
        return node->collectionType();
    case IsGroupRole:
        return node->isParentNode();
    default:
        return {};
    }
}

// canDeleteNode() also decides whether a node can be renamed, as it does in flags(). The handler
// gets the key and new name first, and the node changes only if it returns true, so a refused
// rename leaves the old name showing.
bool KLSourceListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    KLOutlineNode *node = index.isValid() ? nodeAt(index) : nullptr;
    if (role != Qt::EditRole || !node || !node->canDeleteNode() || !mRenameHandler)
        return false;
    const QString name = value.toString();
    if (name.isEmpty() || name == node->collectionName() || !mRenameHandler(node->collectionKey(), name))
        return false;
    node->setCollectionName(name);
    Q_EMIT dataChanged(index, index);
    return true;
}

void KLSourceListModel::nodeDidChange(const KLOutlineNode *node)
{
    const QModelIndex index = indexOfNode(node);
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

Qt::ItemFlags KLSourceListModel::flags(const QModelIndex &index) const
{
    const KLOutlineNode *node = index.isValid() ? nodeAt(index) : nullptr;
    if (!node)
        return Qt::NoItemFlags;
    // Groups can't be selected or dragged, but they accept drops because collections are reordered
    // on them.
    if (node->isParentNode())
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (node->canDeleteNode())
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return flags;
}

QStringList KLSourceListModel::mimeTypes() const
{
    return { KLLibraryDrag::mimeType(KLLibraryDrag::kDocumentsType),
             KLLibraryDrag::mimeType(KLLibraryDrag::kSmartCollectionType),
             KLLibraryDrag::mimeType(KLLibraryDrag::kNewCollectionType) };
}

QMimeData *KLSourceListModel::mimeData(const QModelIndexList &indexes) const
{
    // Returning null keeps the view from starting a drag, here for several rows at once or for a
    // node that can't be deleted.
    if (indexes.size() != 1 || !nodeAt(indexes.first())->canDeleteNode())
        return nullptr;
    const KLOutlineNode *node = nodeAt(indexes.first());
    auto *data = new QMimeData;
    KLLibraryDrag::write(*data, reorderTypeFor(node->collectionType()), { node->collectionKey() });
    return data;
}

bool KLSourceListModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                        const QModelIndex &parent) const
{
    const KLOutlineNode *target = nodeAt(parent);
    // Documents are looked for first. They must land on a row: a row number below 0 means on the
    // parent item, while 0 or more means between its children.
    if (const QStringList documents = KLLibraryDrag::read(data, KLLibraryDrag::kDocumentsType); !documents.isEmpty())
        return row < 0 && parent.isValid() && mDocumentDrop.canDrop && mDocumentDrop.canDrop(documents, *target);
    // A reorder needs a group as its target, and -1 marks that there is none. The drag must also
    // hold the type that belongs to this group.
    const qint32 type = target->isParentNode() ? target->collectionType() : -1;
    return (type == kSmartCollectionType || type == kUserCollectionType)
        && !KLLibraryDrag::read(data, reorderTypeFor(type)).isEmpty();
}

bool KLSourceListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                     const QModelIndex &parent)
{
    // Repeats the check, so reorder() is reached only with a user or smart group as parent.
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const QStringList documents = KLLibraryDrag::read(data, KLLibraryDrag::kDocumentsType);
    if (!documents.isEmpty())
        return mDocumentDrop.drop && mDocumentDrop.drop(documents, *nodeAt(parent));
    return reorder(data, row, parent);
}

bool KLSourceListModel::reorder(const QMimeData *data, int row, const QModelIndex &parent)
{
    KLOutlineNode *group = nodeAt(parent);
    const QStringList keys = KLLibraryDrag::read(data, reorderTypeFor(group->collectionType()));
    // The key is searched for in the target group, and a drag whose key isn't found there changes
    // nothing.
    KLOutlineNode *moved = keys.isEmpty() ? nullptr : group->getNodeWithKey(keys.first());
    if (!moved)
        return false;
    const qsizetype from = group->getTheIndexOfObject(moved);
    // A drop on the group itself, with a negative row, moves the collection to the end.
    qsizetype to = row < 0 ? group->numberOfChildren() : row;
    // Rows count the moved node at its old place, so a target further down shifts by one once it
    // is taken out. Moving from 1 to row 3 gives 2, while moving from 3 to row 1 stays 1.
    if (to > from)
        --to;
    beginResetModel();
    group->reorderChildNode(moved, to);
    endResetModel();
    // Sent after the reset has ended, so receivers already see the new order.
    Q_EMIT groupReordered(group->collectionType());
    return true;
}
