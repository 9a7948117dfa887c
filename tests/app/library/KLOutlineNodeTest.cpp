/*
 * Builds small trees of outline nodes in memory and checks how they own, order and find their
 * children. Nodes go in as unique_ptr, so a parent owns its children and the raw pointers used for
 * lookups and moves only borrow them. Both tests work on bare nodes, without a view or a database.
 */
#include "app/library/KLOutlineNode.h"

#include "shared/database/KLDatabaseKeys.h"

#include <gtest/gtest.h>

namespace {

// Returns a detached node that the caller owns until it is handed to a parent. Key and name are
// the same string, so lookups by either one can use it.
std::unique_ptr<KLOutlineNode> leaf(const QString &key, qint32 type)
{
    auto node = std::make_unique<KLOutlineNode>();
    node->setCollectionInfo({ { kCollectionKey, key } });
    node->setCollectionName(key);
    node->setCollectionType(type);
    node->setIsLeafNode(true);
    return node;
}

QStringList keys(const KLOutlineNode &parent)
{
    QStringList out;
    for (qsizetype i = 0; i < parent.numberOfChildren(); ++i)
        out << parent.childAtIndex(i)->collectionKey();
    return out;
}

TEST(KLOutlineNode, InsertClampsAndReorderMovesWithinTheChildren)
{
    KLOutlineNode group;
    group.addTheNodeAsChild(leaf(QStringLiteral("a"), 8));
    // Index 99 is past the end and appends; -4 is below zero and goes to the front: a, then a b,
    // then c a b.
    group.insertChildNode(leaf(QStringLiteral("b"), 8), 99);
    group.insertChildNode(leaf(QStringLiteral("c"), 8), -4);
    EXPECT_EQ(keys(group), QStringList({ "c", "a", "b" }));
    EXPECT_EQ(group.childAtIndex(0)->parentNode(), &group);

    KLOutlineNode *a = group.getNodeWithKey(QStringLiteral("a"));
    group.reorderChildNode(a, 1); // its own index
    EXPECT_EQ(keys(group), QStringList({ "c", "a", "b" }));
    group.reorderChildNode(a, 7);
    EXPECT_EQ(keys(group), QStringList({ "c", "b", "a" }));
    group.reorderChildNode(a, 0);
    EXPECT_EQ(keys(group), QStringList({ "a", "c", "b" }));

    // Removal hands ownership back to the caller and clears the parent pointer.
    std::unique_ptr<KLOutlineNode> removed = group.removeChildNode(group.getNodeWithKey(QStringLiteral("c")));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->parentNode(), nullptr);
    EXPECT_EQ(keys(group), QStringList({ "a", "b" }));
    KLOutlineNode stranger;
    // The stranger lives on the stack, so a removal that wrapped it in a unique_ptr would delete
    // it wrongly; a node that is not a child must give null.
    EXPECT_FALSE(group.removeChildNode(&stranger));
    EXPECT_EQ(group.getTheIndexOfObject(&stranger), -1);
}

TEST(KLOutlineNode, LookupsAndWhatCanBeDeleted)
{
    KLOutlineNode root;
    KLOutlineNode *library = root.addTheNodeAsChild(std::make_unique<KLOutlineNode>());
    library->setCollectionType(32);
    KLOutlineNode *images = library->addTheNodeAsChild(leaf(QStringLiteral("img"), 1));
    images->setCollectionCategory(0);
    library->addTheNodeAsChild(leaf(QStringLiteral("trash"), 2));
    KLOutlineNode *collections = root.addTheNodeAsChild(std::make_unique<KLOutlineNode>());
    KLOutlineNode *mine = collections->addTheNodeAsChild(leaf(QStringLiteral("mine"), 8));
    KLOutlineNode *smart = collections->addTheNodeAsChild(leaf(QStringLiteral("smart"), 4));

    EXPECT_EQ(root.getNodeOfType(32), library);
    EXPECT_EQ(library->getNodeOfCategory(0), images);
    EXPECT_EQ(root.getNodeWithKeyRecursively(QStringLiteral("mine")), mine);
    // The plain lookup sees direct children only, and this node is a grandchild of root.
    EXPECT_EQ(root.getNodeWithKey(QStringLiteral("mine")), nullptr);
    EXPECT_EQ(collections->getNodeWithName(QStringLiteral("smart")), smart);
    EXPECT_EQ(collections->getAllOutlineNodesOfCollection(8).size(), 1U);

    EXPECT_TRUE(mine->canDeleteNode());
    EXPECT_TRUE(smart->canDeleteNode());
    EXPECT_FALSE(images->canDeleteNode());
    EXPECT_FALSE(library->getNodeOfType(2)->canDeleteNode());
    EXPECT_FALSE(library->canDeleteNode());

    mine->setCollectionName(QStringLiteral("Renamed"));
    EXPECT_EQ(mine->collectionInfo().value(kCollectionNameKey).toString(), QStringLiteral("Renamed"));
}

} // namespace
