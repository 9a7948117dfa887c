/*
 * Exercises the image grid over a small data source of coloured squares: the layout of the cells,
 * the place a drop would go to and removal by key. The grid asks the source for the number of
 * items and for each item, and hands it the indexes to remove. The source changes its names, and
 * the grid then shows the new list without the test reloading it. Positions are taken from the
 * laid-out cells, so the fixture shows the window before a test starts.
 */
#include "app/publishing/KLImageBrowserView.h"

#include <QAbstractItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Named, coloured squares; what the view asks of it is done and remembered.
class SquaresSource : public KLImageBrowserDataSource
{
public:
    int numberOfItemsInImageBrowser(const KLImageBrowserView &) const override { return int(names.size()); }
    Item imageBrowserItemAtIndex(const KLImageBrowserView &, int index) const override
    {
        QImage square(64, 64, QImage::Format_RGB32);
        // Indexes 0 to 4 give the hues 0 to 160 in steps of 40, so no two squares look alike.
        square.fill(QColor::fromHsv(index * 40, 200, 220));
        return { names.value(index), square };
    }
    void imageBrowserRemoveItemsAtIndexes(KLImageBrowserView &, const QList<int> &indexes) override
    {
        // Kept so that a test can see exactly which indexes the view handed over.
        removed = indexes;
        // Goes from the highest index down, so the lower ones stay valid. For 1 and 3, four goes
        // first and then two; the other way round, index 3 would already mean five. This relies on
        // ascending indexes.
        for (qsizetype at = indexes.size() - 1; at >= 0; --at)
            names.removeAt(indexes[at]);
    }
    // Moves are refused; the tests ask only where a drop would go.
    bool imageBrowserMoveItemsAtIndexes(KLImageBrowserView &, const QList<int> &, int) override { return false; }

    QStringList names { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four"), QStringLiteral("five") };
    QList<int> removed;
};

class KLImageBrowserViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        browser.setDataSource(&source);
        browser.setCellSize(QSize(100, 100));
        // Three cells a line: five items on two lines.
        browser.resize(330, 260);
        // The source, the cell size and the width are set by now, so the items are laid out in
        // their final places.
        browser.reloadData();
        browser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    }
    QStringList shownTitles() const
    {
        QStringList titles;
        for (int row = 0; row < browser.model()->rowCount(); ++row)
            titles.append(browser.model()->index(row, 0).data().toString());
        return titles;
    }
    QRect cell(int row) const { return browser.visualRect(browser.model()->index(row, 0)); }

    // Declared before the view, which keeps a pointer to it, and so destroyed after it.
    SquaresSource source;
    KLImageBrowserView browser;
};

} // namespace

TEST_F(KLImageBrowserViewTest, ShowsTheItemsInCellsOfTheSetSize)
{
    EXPECT_EQ(shownTitles(), source.names);
    EXPECT_EQ(browser.cellSize(), QSize(100, 100));
    EXPECT_EQ(cell(3).top(), cell(0).top() + 100) << "the fourth item starts the second line";
    EXPECT_FALSE(browser.model()->index(0, 0).data(Qt::DecorationRole).isNull());
}

// A destination is a gap between items, from 0 before the first to 5 after the last. The half of
// the cell the point lies in decides which side of the item is meant. Gap 3 is reached both from
// the end of the first line and from the start of the second.
TEST_F(KLImageBrowserViewTest, ADropGoesBetweenTheItemsNearestThePoint)
{
    struct Case
    {
        const char *name;
        QPoint point;
        int destination;
    };
    // Cells are 100 wide, so 20 to either side of the centre is well inside one half.
    const QList<Case> cases {
        { "left half of the first", cell(0).center() - QPoint(20, 0), 0 },
        { "right half of the first", cell(0).center() + QPoint(20, 0), 1 },
        { "right half of the last on a line", cell(2).center() + QPoint(20, 0), 3 },
        { "beyond the last on a line", QPoint(cell(2).right() + 12, cell(2).center().y()), 3 },
        { "left half of the second line's first", cell(3).center() - QPoint(20, 0), 3 },
        { "beyond the last item", QPoint(cell(4).right() + 40, cell(4).center().y()), 5 },
        { "below every line", QPoint(10, cell(4).bottom() + 30), 5 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(browser.dropIndexAtPoint(c.point), c.destination) << c.name;
}

TEST_F(KLImageBrowserViewTest, DeleteRemovesTheSelectedItemsThroughTheDataSource)
{
    browser.setFocus();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, cell(1).center());
    // Control adds to the selection; a plain click would drop the second item from it.
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::ControlModifier, cell(3).center());
    EXPECT_EQ(browser.selectionIndexes(), (QList<int> { 1, 3 }));
    QTest::keyClick(&browser, Qt::Key_Delete);
    // The source gets both indexes in one call; separate calls would leave only the last one here.
    EXPECT_EQ(source.removed, (QList<int> { 1, 3 }));
    EXPECT_EQ(shownTitles(), (QStringList { QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("five") }));

    // Nothing selected: the key does nothing.
    source.removed.clear();
    browser.clearSelection();
    QTest::keyClick(&browser, Qt::Key_Backspace);
    // The record was cleared above, so an entry here could come only from this key press.
    EXPECT_TRUE(source.removed.isEmpty());
    EXPECT_EQ(shownTitles().size(), 3);
}
