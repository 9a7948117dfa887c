#pragma once

#include "app/library/KLOutlineNode.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>

// The source list's tree as an item model: groups and collections by their
// display names, each collection with its picture. User and smart collections are renamed in place; documents
// of this process dropped onto a row go to the document drop; user and smart
// collections are reordered by dragging them within their group.
class KLSourceListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role { CollectionKeyRole = Qt::UserRole + 1,
                CollectionTypeRole,
                IsGroupRole };
    // The document drag (source collection and document keys) onto a row:
    // whether the row takes it, and the drop.
    struct DocumentDrop
    {
        std::function<bool(const QStringList &, const KLOutlineNode &target)> canDrop;
        std::function<bool(const QStringList &, const KLOutlineNode &target)> drop;
    };
    using RenameHandler = std::function<bool(const QString &collectionKey, const QString &name)>;

    explicit KLSourceListModel(QObject *parent = nullptr);

    void setRoot(std::unique_ptr<KLOutlineNode> root);
    KLOutlineNode &root() const { return *mRoot; }
    // Call around changes of the tree.
    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }
    KLOutlineNode *nodeAt(const QModelIndex &index) const;
    QModelIndex indexOfNode(const KLOutlineNode *node) const;
    // The node's name or picture changed: its row is drawn again.
    void nodeDidChange(const KLOutlineNode *node);
    void setDocumentDrop(DocumentDrop drop) { mDocumentDrop = std::move(drop); }
    void setRenameHandler(RenameHandler handler) { mRenameHandler = std::move(handler); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

Q_SIGNALS:
    // A user or smart collection was moved within its group.
    void groupReordered(qint32 groupType);

private:
    bool reorder(const QMimeData *data, int row, const QModelIndex &parent);

    std::unique_ptr<KLOutlineNode> mRoot;
    DocumentDrop mDocumentDrop;
    RenameHandler mRenameHandler;
};
