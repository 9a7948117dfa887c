/*
 * Checks with tables how a size in points and a scale decide whether a screen counts as Retina or
 * 4K, then asks the same of the main screen.
 */
#include "platform/system/ScreenFacts.h"

#include <gtest/gtest.h>

using platform::ScreenFacts;

TEST(ScreenFacts, RetinaMeansTwoPixelsPerPointOrMore)
{
    // The limit of 2.0 is itself included, and 1.99 is not rounded up to it.
    const std::pair<double, bool> cases[] = { { 1.0, false }, { 1.5, false }, { 1.99, false }, { 2.0, true }, { 3.0, true } };
    for (const auto &[scale, retina] : cases)
        EXPECT_EQ(ScreenFacts::isRetina(scale), retina) << scale;
}

TEST(ScreenFacts, FourKNeedsMoreThanUhdInBothDirections)
{
    // Points times scale gives pixels, and these must exceed 3840 across and 2160 down: 2560 ×
    // 1440 at 2.0 is 5120 × 2880 and passes. Width and height are not swapped for portrait, and a
    // zero scale or size gives false.
    const struct
    {
        QSizeF points;
        double scale;
        bool is4K;
    } cases[] = {
        { { 1920, 1080 }, 2.0, false }, // exactly 3840 × 2160 pixels
        { { 2560, 1440 }, 2.0, true },
        { { 3840, 2160 }, 1.0, false },
        { { 3841, 2161 }, 1.0, true },
        { { 5120, 1440 }, 1.0, false }, // wide but not tall enough
        { { 1440, 2560 }, 2.0, false }, // portrait: 2880 pixels wide
        { { 2560, 1440 }, 0.0, false },
        { { 0, 0 }, 2.0, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScreenFacts::is4K(c.points, c.scale), c.is4K)
            << c.points.width() << "x" << c.points.height() << " @" << c.scale;
}

TEST(ScreenFacts, MainScreenOfTheTestDisplay)
{
    // The offscreen platform gives one screen of ordinary density.
    const std::optional<double> scale = ScreenFacts::mainScreenScale();
    const std::optional<QSizeF> size = ScreenFacts::mainScreenSize();
    // Both values are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(scale && size);
    EXPECT_DOUBLE_EQ(*scale, 1.0);
    EXPECT_GT(size->width(), 0);
    EXPECT_GT(size->height(), 0);
    EXPECT_FALSE(ScreenFacts::isMainScreenRetina());
    // Ties the shortcut to the rule tested above without assuming a screen size.
    EXPECT_EQ(ScreenFacts::isMainScreen4K(), ScreenFacts::is4K(*size, *scale));
}
