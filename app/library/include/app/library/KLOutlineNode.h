#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

// One row of the library's source list: the root, a group or a collection,
// with the collection's info dictionary. A node owns its children.
class KLOutlineNode
{
public:
    KLOutlineNode() = default;
    KLOutlineNode(const KLOutlineNode &) = delete;
    KLOutlineNode &operator=(const KLOutlineNode &) = delete;

    const QVariantMap &collectionInfo() const { return mCollectionInfo; }
    void setCollectionInfo(const QVariantMap &info) { mCollectionInfo = info; }
    // The name of the row's picture among the interface's pictures.
    const QString &collectionImage() const { return mCollectionImage; }
    void setCollectionImage(const QString &imageName) { mCollectionImage = imageName; }
    KLOutlineNode *parentNode() const { return mParentNode; }
    qint32 collectionType() const { return mCollectionType; }
    void setCollectionType(qint32 type) { mCollectionType = type; }
    const QString &collectionName() const { return mCollectionName; }
    // A different name is written into the info as well.
    void setCollectionName(const QString &name);
    bool isLeafNode() const { return mIsLeafNode; }
    void setIsLeafNode(bool leaf) { mIsLeafNode = leaf; }
    bool isParentNode() const { return !mIsLeafNode; }
    // 0 images, 1 videos for a built-in collection; 2 for every other node.
    qint32 collectionCategory() const { return mCollectionCategory; }
    void setCollectionCategory(qint32 category) { mCollectionCategory = category; }
    qint32 collectionOrder() const { return mCollectionOrder; }
    void setCollectionOrder(qint32 order) { mCollectionOrder = order; }
    QString collectionKey() const;

    qsizetype numberOfChildren() const { return static_cast<qsizetype>(mChildNodes.size()); }
    KLOutlineNode *childAtIndex(qsizetype index) const;
    KLOutlineNode *addTheNodeAsChild(std::unique_ptr<KLOutlineNode> child);
    // Clamped to the number of children.
    KLOutlineNode *insertChildNode(std::unique_ptr<KLOutlineNode> child, qsizetype index);
    // The child, out of the tree; nullptr when it is none of ours.
    std::unique_ptr<KLOutlineNode> removeChildNode(const KLOutlineNode *child);
    // Out and in again at the index (clamped to the children left).
    void reorderChildNode(const KLOutlineNode *child, qsizetype index);
    void removeAllChildren() { mChildNodes.clear(); }

    KLOutlineNode *getNodeOfType(qint32 type) const;
    KLOutlineNode *getNodeOfCategory(qint32 category) const;
    KLOutlineNode *getNodeWithKey(const QString &key) const;
    KLOutlineNode *getNodeWithName(const QString &name) const;
    // Among the children of every child.
    KLOutlineNode *getNodeWithKeyRecursively(const QString &key) const;
    std::vector<KLOutlineNode *> getAllOutlineNodesOfCollection(qint32 type) const;
    // -1 when it is none of ours.
    qsizetype getTheIndexOfObject(const KLOutlineNode *child) const;
    // Only user and smart collections can be deleted or renamed.
    bool canDeleteNode() const;

private:
    template<typename Test>
    KLOutlineNode *firstChild(Test test) const;

    QVariantMap mCollectionInfo;
    QString mCollectionImage;
    std::vector<std::unique_ptr<KLOutlineNode>> mChildNodes;
    KLOutlineNode *mParentNode = nullptr;
    qint32 mCollectionType = 0;
    QString mCollectionName;
    bool mIsLeafNode = false;
    qint32 mCollectionCategory = 2;
    qint32 mCollectionOrder = 0;
};
