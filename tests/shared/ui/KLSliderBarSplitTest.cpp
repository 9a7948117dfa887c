#include "shared/ui/KLSliderBarSplit.h"

#include <gtest/gtest.h>

#include <limits>

TEST(KLSliderBarSplit, SplitsTheBarWhereTheValueLies)
{
    const QRectF bar(4, 2, 100, 6);
    struct Case
    {
        double minimum;
        double maximum;
        double value;
        double filledWidth;
    };
    const Case cases[] = {
        { 0, 1, 0, 0 },     // at the minimum only the remaining part
        { 0, 1, 1, 100 },   // at the maximum only the filled part
        { 10, 20, 15, 50 }, // half way whatever the range
        { -1, 1, 0.5, 75 },
        { 0, 3, 1, 33.333334 }, // the value counts at single precision
        { 0, 1, -2, 0 },        // outside the range: the nearer end
        { 0, 1, 7, 100 },
        { 5, 5, 5, 0 }, // an empty range fills nothing
        { 1, 0, 0.5, 0 },
        { 0, 1, std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const Case &c : cases) {
        const KLSliderBarSplit split = KLSliderBarSplit::split(bar, c.minimum, c.maximum, c.value);
        EXPECT_NEAR(split.filled.width(), c.filledWidth, 1e-4) << c.minimum << " " << c.maximum << " " << c.value;
        EXPECT_EQ(split.filled.topLeft(), bar.topLeft());
        EXPECT_EQ(split.filled.height(), bar.height());
        EXPECT_DOUBLE_EQ(split.remaining.x(), bar.x() + split.filled.width());
        EXPECT_DOUBLE_EQ(split.remaining.width(), bar.width() - split.filled.width());
        EXPECT_EQ(split.remaining.y(), bar.y());
        EXPECT_EQ(split.remaining.height(), bar.height());
    }
}
