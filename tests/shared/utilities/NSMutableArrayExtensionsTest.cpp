/*
 * Checks a filter that drops items whose ResourceName names a hidden file, and a reversal that
 * changes the list itself.
 */
#include "shared/utilities/NSMutableArrayExtensions.h"

#include <gtest/gtest.h>

namespace {

QVariantMap named(const QString &name)
{
    return { { QStringLiteral("ResourceName"), name } };
}

TEST(ArrayExtensions, VisibleItemsDropHiddenResources)
{
    const QVariantMap unnamed { { QStringLiteral("Title"), QStringLiteral("x") } };
    // Only the last path component decides, so "b.png" stays although its folder starts with a
    // dot. An item without a ResourceName stays too.
    const QVariantList items { named(QStringLiteral("/lib/a.png")), named(QStringLiteral("/lib/.DS_Store")),
                               named(QStringLiteral(".hidden")), unnamed, named(QStringLiteral("/lib/.folder/b.png")) };
    const auto visible = NSMutableArrayExtensions::visibleItems(items);
    ASSERT_TRUE(visible);
    EXPECT_EQ(*visible, (QVariantList { items[0], items[3], items[4] }));
    // An empty input gives no list, not an empty one.
    EXPECT_EQ(NSMutableArrayExtensions::visibleItems({}), std::nullopt);
}

TEST(ArrayExtensions, ReverseInPlace)
{
    QVariantList items { 1, 2, 3 };
    NSMutableArrayExtensions::reverse(items);
    EXPECT_EQ(items, (QVariantList { 3, 2, 1 }));
}

} // namespace
