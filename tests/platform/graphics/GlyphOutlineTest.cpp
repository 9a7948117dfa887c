/*
 * Looks up glyph outlines by font and glyph name and checks their shape in units of the em, with y
 * upwards from the baseline. Both arguments accept several spellings. A lookup that fails returns
 * an empty optional, so results are asserted before they are used.
 */
#include "platform/graphics/GlyphOutline.h"

#include <gtest/gtest.h>

using platform::BezierPath;
using platform::PathElement;

namespace {

// Each comparison adds 1 or 0, so the sum is the number of sub-paths that were explicitly closed.
int closedContours(const BezierPath &path)
{
    int closes = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        closes += path.elementAt(i) == PathElement::ClosePath;
    return closes;
}

// DejaVu Sans is installed with the build's packages.
TEST(GlyphOutline, CapitalAStandsOnTheBaselineInEmUnits)
{
    const std::optional<BezierPath> a = platform::glyphOutline("DejaVu Sans", "A");
    ASSERT_TRUE(a);
    const QRectF bounds = a->bounds();
    EXPECT_NEAR(bounds.y(), 0, 1e-9);
    EXPECT_NEAR(bounds.height(), 0.729, 0.002); // the font's cap height
    EXPECT_GT(bounds.width(), 0.6);
    EXPECT_LT(bounds.width(), 0.7);
    EXPECT_EQ(closedContours(*a), 2); // the outline and its counter
    EXPECT_FALSE(a->containsPoint({ bounds.x() + bounds.width() / 2, 0.3 }));
    // The middle near the top is inked at the apex. An upside-down A would be open here, between
    // its legs.
    EXPECT_TRUE(a->containsPoint({ bounds.x() + bounds.width() / 2, 0.7 }));
}

TEST(GlyphOutline, NamesFromTheFontAndFromUnicode)
{
    EXPECT_TRUE(platform::glyphOutline("DejaVu Sans", "ampersand"));
    // The family matches without regard to case, and "uni20AC" names the glyph by its code point.
    // The next line gives a PostScript name as the font.
    EXPECT_TRUE(platform::glyphOutline("dejavu sans", "uni20AC"));
    EXPECT_TRUE(platform::glyphOutline("DejaVuSans-Bold", "zero"));
    const std::optional<BezierPath> euro = platform::glyphOutline("DejaVu Sans", "€");
    ASSERT_TRUE(euro);
    // The character itself and its glyph name must lead to the same outline.
    EXPECT_EQ(*euro, *platform::glyphOutline("DejaVu Sans", "Euro"));
}

TEST(GlyphOutline, UnknownFontsAndGlyphsGiveNothing)
{
    EXPECT_FALSE(platform::glyphOutline("No Such Font Family", "A"));
    EXPECT_FALSE(platform::glyphOutline("DejaVu Sans", "noSuchGlyphName"));
    EXPECT_FALSE(platform::glyphOutline("DejaVu Sans", ""));
}

} // namespace
