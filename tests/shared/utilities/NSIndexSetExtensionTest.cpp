/*
 * Checks lookups between positions and values in an ordered set of integers, including positions
 * outside it.
 */
#include "shared/utilities/NSIndexSetExtension.h"

#include <gtest/gtest.h>

namespace {

using Set = NSIndexSetExtension::IndexSet;

TEST(IndexSet, PositionsAndValues)
{
    const Set set { 2, 5, 9 };
    EXPECT_EQ(NSIndexSetExtension::valueAtIndex(set, 1), 5);
    EXPECT_EQ(NSIndexSetExtension::valueAtIndex(set, -3), 2);
    EXPECT_EQ(NSIndexSetExtension::valueAtIndex(set, 3), NSIndexSetExtension::kNotFound);
    EXPECT_EQ(NSIndexSetExtension::indexOfValue(set, 9), 2);
    EXPECT_EQ(NSIndexSetExtension::indexOfValue(set, 3), -1);
    // The range counts positions, not values: starting at position 1 gives 5 and 9, while values
    // from 1 to 5 would be 2 and 5.
    EXPECT_EQ(NSIndexSetExtension::valuesInRange(set, 1, 5), (Set { 5, 9 }));
    EXPECT_EQ(NSIndexSetExtension::valuesInRange(set, 7, 2), Set {});
    EXPECT_EQ(NSIndexSetExtension::valueAtIndex(Set {}, 0), NSIndexSetExtension::kNotFound);
}

} // namespace
