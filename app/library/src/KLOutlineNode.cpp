/*
 * Keeps a tree of outline nodes in which each parent owns its children through unique_ptr and each
 * child holds a plain pointer back to its parent. Insertion and removal set both sides together,
 * and reordering is built from those two. The single-result lookups by type, category, key and
 * name share one first-match search over the direct children. Raw pointers handed out are borrowed
 * and last only as long as the node stays alive in the tree.
 */
#include "app/library/KLOutlineNode.h"

#include "shared/database/KLDatabaseKeys.h"

#include <algorithm>

void KLOutlineNode::setCollectionName(const QString &name)
{
    // The name lives both in the member and in the info map, so both are written together; an
    // equal name leaves both untouched.
    if (name == mCollectionName)
        return;
    mCollectionName = name;
    mCollectionInfo.insert(kCollectionNameKey, name);
}

QString KLOutlineNode::collectionKey() const
{
    // An entry that is absent reads as an empty string, so looking up an empty key matches the
    // first child without one.
    return mCollectionInfo.value(kCollectionKey).toString();
}

KLOutlineNode *KLOutlineNode::childAtIndex(qsizetype index) const
{
    // The check must come before the cast, since -1 would turn into a huge unsigned index.
    if (index < 0 || index >= numberOfChildren())
        return nullptr;
    return mChildNodes[static_cast<size_t>(index)].get();
}

KLOutlineNode *KLOutlineNode::addTheNodeAsChild(std::unique_ptr<KLOutlineNode> child)
{
    return insertChildNode(std::move(child), numberOfChildren());
}

KLOutlineNode *KLOutlineNode::insertChildNode(std::unique_ptr<KLOutlineNode> child, qsizetype index)
{
    if (!child)
        return nullptr;
    // Set before the move below, after which child is empty.
    child->mParentNode = this;
    // Out-of-range positions are pulled in rather than refused: with three children, -5 inserts at
    // 0 and 99 appends at 3.
    const qsizetype at = std::clamp<qsizetype>(index, 0, numberOfChildren());
    return mChildNodes.insert(mChildNodes.begin() + at, std::move(child))->get();
}

std::unique_ptr<KLOutlineNode> KLOutlineNode::removeChildNode(const KLOutlineNode *child)
{
    const qsizetype index = getTheIndexOfObject(child);
    if (index < 0)
        return nullptr;
    // Ownership is taken out before the erase, which would otherwise destroy the node. A caller
    // that ignores the result destroys it, with its subtree.
    std::unique_ptr<KLOutlineNode> removed = std::move(mChildNodes[static_cast<size_t>(index)]);
    mChildNodes.erase(mChildNodes.begin() + index);
    removed->mParentNode = nullptr;
    return removed;
}

// The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D. A
// node that is not a direct child changes nothing.
void KLOutlineNode::reorderChildNode(const KLOutlineNode *child, qsizetype index)
{
    if (std::unique_ptr<KLOutlineNode> removed = removeChildNode(child))
        insertChildNode(std::move(removed), index);
}

template<typename Test>
KLOutlineNode *KLOutlineNode::firstChild(Test test) const
{
    // Dereferencing without a null check relies on insertChildNode refusing null children.
    const auto found = std::find_if(mChildNodes.begin(), mChildNodes.end(),
                                    [&](const std::unique_ptr<KLOutlineNode> &node) { return test(*node); });
    return found == mChildNodes.end() ? nullptr : found->get();
}

KLOutlineNode *KLOutlineNode::getNodeOfType(qint32 type) const
{
    return firstChild([type](const KLOutlineNode &node) { return node.collectionType() == type; });
}

KLOutlineNode *KLOutlineNode::getNodeOfCategory(qint32 category) const
{
    return firstChild([category](const KLOutlineNode &node) { return node.collectionCategory() == category; });
}

KLOutlineNode *KLOutlineNode::getNodeWithKey(const QString &key) const
{
    return firstChild([&key](const KLOutlineNode &node) { return node.collectionKey() == key; });
}

KLOutlineNode *KLOutlineNode::getNodeWithName(const QString &name) const
{
    return firstChild([&name](const KLOutlineNode &node) { return node.collectionName() == name; });
}

KLOutlineNode *KLOutlineNode::getNodeWithKeyRecursively(const QString &key) const
{
    for (const std::unique_ptr<KLOutlineNode> &child : mChildNodes) {
        if (KLOutlineNode *found = child->getNodeWithKey(key))
            return found;
    }
    return nullptr;
}

std::vector<KLOutlineNode *> KLOutlineNode::getAllOutlineNodesOfCollection(qint32 type) const
{
    std::vector<KLOutlineNode *> nodes;
    for (const std::unique_ptr<KLOutlineNode> &child : mChildNodes) {
        if (child->collectionType() == type)
            nodes.push_back(child.get());
    }
    return nodes;
}

// Compares addresses, not contents, and gives -1 for null or for a node that is not a direct
// child.
qsizetype KLOutlineNode::getTheIndexOfObject(const KLOutlineNode *child) const
{
    for (size_t i = 0; i < mChildNodes.size(); ++i) {
        if (mChildNodes[i].get() == child)
            return static_cast<qsizetype>(i);
    }
    return -1;
}

bool KLOutlineNode::canDeleteNode() const
{
    return mIsLeafNode && (mCollectionType == kUserCollectionType || mCollectionType == kSmartCollectionType);
}
