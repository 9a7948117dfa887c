/*
 * Checks the layout arithmetic of the thumbnail browser without building a widget: item sizes,
 * zoom conversion, section insets, the create-new cell and the overlay button. The expected values
 * are exact numbers worked out from a view size, so a changed margin or gap shows up as a wrong
 * figure here. Cases that share a check sit in a table and print their name when they fail.
 */
#include "app/library/KLThumbnailLayout.h"

#include "shared/database/KLDatabaseKeys.h"

#include <gtest/gtest.h>

namespace {

using Layout = KLBrowserLayout;

TEST(KLThumbnailLayout, ItemSizeGrowsWithTheZoomAppliedTwiceInTheGrid)
{
    // The width is 50 plus the zoomed side and the height is 20 more. At zoom 50 the side is 250 ·
    // 0.5 = 125, which gives 175 by 195; at zoom 0 just the 50 by 70 remain.
    const QSizeF view(890, 651); // W0 = 800, H0 = 651 - 35 - 26 - 90 = 500
    EXPECT_EQ(KLThumbnailLayout::itemSize(Layout::Organizer, view, 0), QSizeF(50, 70));
    // z = 1: the smaller reduced side, 500.
    EXPECT_EQ(KLThumbnailLayout::itemSize(Layout::Organizer, view, 100), QSizeF(550, 570));
    // z = 0.5: min(400, 250) · 0.5.
    EXPECT_EQ(KLThumbnailLayout::itemSize(Layout::Organizer, view, 50), QSizeF(175, 195));
}

TEST(KLThumbnailLayout, EditStripItemsIgnoreTheZoom)
{
    // 182 - 4 - 35 - 26 - 20 = 97 high, 77 wide.
    for (double zoom : { 1.0, 30.0, 100.0 })
        EXPECT_EQ(KLThumbnailLayout::itemSize(Layout::Edit, QSizeF(1000, 200), zoom), QSizeF(77, 97));
    // The same factor becomes 70 on the grid's scale of 0 to 100, but 1.0 in the strip.
    EXPECT_EQ(KLThumbnailLayout::zoomValueForFactor(0.7, Layout::Edit), 1.0);
    EXPECT_EQ(KLThumbnailLayout::zoomValueForFactor(0.7, Layout::Organizer), 70.0);
}

TEST(KLThumbnailLayout, ZoomButtonsGoToTheEnds)
{
    EXPECT_EQ(KLThumbnailLayout::zoomFactorForButtonTag(1), 1.0);
    EXPECT_EQ(KLThumbnailLayout::zoomFactorForButtonTag(0), 0.0);
    // A tag that belongs to neither button falls to the lower end.
    EXPECT_EQ(KLThumbnailLayout::zoomFactorForButtonTag(7), 0.0);
}

TEST(KLThumbnailLayout, SectionInsetsCentreTheColumns)
{
    struct Case
    {
        const char *name;
        Layout layout;
        double itemWidth;
        double viewWidth;
        // A is the view width less 20. What the columns and the gaps of 10 between them leave over
        // is shared among n + 1 spaces, so one column gets (110 - 50) / 2 = 30 on either side.
        QMarginsF expected; // left, top, right, bottom
    } cases[] = {
        // A = 320, n = 5, e = (320 - 250 - 40) / 6 = 5.
        { "five columns", Layout::Organizer, 50, 340, { 5, 10, 5, 10 } },
        // n = 0: the flow layout's inset.
        { "narrower than a column", Layout::Organizer, 200, 100, { 10, 10, 10, 10 } },
        // A = 110, n = 1, e = 30.
        { "one column", Layout::Organizer, 50, 130, { 30, 10, 30, 10 } },
        { "edit strip", Layout::Edit, 77, 900, { 10, 4, 10, 4 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLThumbnailLayout::sectionInsets(c.layout, c.itemWidth, c.viewWidth), c.expected) << c.name;
}

TEST(KLThumbnailLayout, CreateNewCellStandsOnlyInTheEditStripOfImageCollections)
{
    using Facts = KLThumbnailLayout::EmptyCellFacts;
    struct Case
    {
        const char *name;
        Facts facts;
        qsizetype expectedItems;
        // Three documents go in, so 4 means the extra cell is counted. Both answers must agree, or
        // the view would ask for a row too many or too few.
        bool cellAtEnd;
    } cases[] = {
        { "user collection", { true, Layout::Edit, kUserCollectionType, false, false }, 4, true },
        { "all images", { true, Layout::Edit, kLibraryCollectionType, true, false }, 4, true },
        { "all videos", { true, Layout::Edit, kLibraryCollectionType, false, true }, 3, false },
        { "organizer grid", { true, Layout::Organizer, kUserCollectionType, false, false }, 3, false },
        { "creation off", { false, Layout::Edit, kUserCollectionType, false, false }, 3, false },
        { "smart collection", { true, Layout::Edit, kSmartCollectionType, false, false }, 3, false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLThumbnailLayout::numberOfItems(c.facts, 3), c.expectedItems) << c.name;
        EXPECT_EQ(KLThumbnailLayout::showsEmptyDocumentCell(c.facts), c.cellAtEnd) << c.name;
    }
}

TEST(KLThumbnailLayout, OverlayButtonStandsInWhileTheStripOverflows)
{
    const KLThumbnailLayout::EmptyCellFacts facts { true, Layout::Edit, kUserCollectionType, false, false };
    // Each item takes its 77 plus a gap of 10: four take 348 of the 400, six take 522.
    EXPECT_FALSE(KLThumbnailLayout::shouldEnableOverlayView(facts, 4, 77, 400)); // 348 fits
    EXPECT_TRUE(KLThumbnailLayout::shouldEnableOverlayView(facts, 6, 77, 400));  // 522 does not
    KLThumbnailLayout::EmptyCellFacts grid = facts;
    grid.layout = Layout::Organizer;
    EXPECT_FALSE(KLThumbnailLayout::shouldEnableOverlayView(grid, 60, 77, 400));
}

} // namespace
