/*
 * Checks the tab control, table cells and matrices by clicking them, rendering them and calling
 * their geometry methods. For the tab control, a click leads to a question to TabDelegate, whose
 * answer may come at once or later, and only a yes moves the selection and is reported back. The
 * table views are drawn over red, so a fill, a cleared area and an untouched one can be told
 * apart. The matrix tests cover which clicks may move the selection and how one background colour
 * reaches the cells.
 */
#include "ControlTesting.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/BrowserCell.h"
#include "shared/ui/CustomMatrix.h"
#include "shared/ui/KLBorderedMatrix.h"
#include "shared/ui/KLCustomCell.h"
#include "shared/ui/KLCustomTableHeaderCell.h"
#include "shared/ui/KLCustomizedTableCellView.h"
#include "shared/ui/KLCustomizedTableRowView.h"
#include "shared/ui/KLTabViewControl.h"
#include "shared/ui/KLTabViewControlDelegate.h"
#include "shared/values/KLValue.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace controltest;

namespace {

// Answers the control's question now, later (kept), or no.
class TabDelegate : public KLTabViewControlDelegate
{
public:
    enum Answer { Yes,
                  No,
                  Later };

    // Records the question first, so a test can see that it was asked even when the answer is no.
    // In Later mode the callback is kept and nothing is answered until the test calls pending
    // itself, while the control still exists.
    void willSelectSegment(int segment, std::function<void(bool)> answer) override
    {
        asked.append(segment);
        if (mode == Later)
            pending = std::move(answer);
        else
            answer(mode == Yes);
    }
    void didSelectSegment(int segment) override { selected.append(segment); }

    Answer mode = Yes;
    QList<int> asked;
    QList<int> selected;
    std::function<void(bool)> pending;
};

struct Tabs
{
    // The control is handed the address of a member, so the delegate must stay in this same object
    // for as long as the control may ask it. A width of 200 gives two segments of 100: x 50 hits
    // segment 0 and x 150 segment 1.
    Tabs()
    {
        control.resize(200, 24);
        control.setDelegate(&delegate);
    }
    void click(int x)
    {
        QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(x, 12));
    }
    KLTabViewControl control;
    TabDelegate delegate;
};

} // namespace

TEST(KLTabViewControl, SwitchesOnlyWhenTheDelegateAgrees)
{
    Tabs yes;
    yes.click(150);
    EXPECT_EQ(yes.delegate.asked, QList<int> { 1 });
    EXPECT_EQ(yes.control.selectedSegment(), 1);
    EXPECT_EQ(yes.delegate.selected, QList<int> { 1 });

    Tabs no;
    no.delegate.mode = TabDelegate::No;
    no.click(150);
    EXPECT_EQ(no.delegate.asked, QList<int> { 1 });
    // A refusal leaves the initial selection, segment 0, and didSelectSegment is not called.
    EXPECT_EQ(no.control.selectedSegment(), 0);
    EXPECT_TRUE(no.delegate.selected.isEmpty());

    Tabs later;
    later.delegate.mode = TabDelegate::Later;
    later.click(150);
    EXPECT_EQ(later.control.selectedSegment(), 0);
    // The late yes has the same effect as an immediate one: the selection moves and the delegate
    // is told once.
    later.delegate.pending(true);
    EXPECT_EQ(later.control.selectedSegment(), 1);
    EXPECT_EQ(later.delegate.selected, QList<int> { 1 });
}

TEST(KLTabViewControl, ClickingTheSelectedSegmentAsksNothing)
{
    Tabs tabs;
    // Segment 0 is selected from the start, so this click has nothing to switch to; it must still
    // leave no segment marked as pressed.
    tabs.click(50);
    EXPECT_TRUE(tabs.delegate.asked.isEmpty());
    EXPECT_EQ(tabs.control.pressedSegment(), -1);
}

TEST(KLTabViewControl, AReleaseOverTheOtherSegmentClearsThePress)
{
    Tabs tabs;
    // Press and release are sent apart so that the pressed state can be read in between. Releasing
    // over segment 0 gives up the press on segment 1 without a question.
    QTest::mousePress(&tabs.control, Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_EQ(tabs.control.pressedSegment(), 1);
    QTest::mouseRelease(&tabs.control, Qt::LeftButton, {}, QPoint(50, 12));
    EXPECT_EQ(tabs.control.pressedSegment(), -1);
    EXPECT_TRUE(tabs.delegate.asked.isEmpty());
}

TEST(KLTabViewControl, TheHitTestSplitsTheVisibleWidthInTwo)
{
    KLTabViewControl control;
    control.resize(200, 24);
    // The dividing point itself belongs to the right half: 99.9 gives 0, 100 gives 1. At width 1
    // the half-way point 0.5 is expected in segment 0 instead.
    EXPECT_EQ(control.imageIndexAtPoint(QPointF(99.9, 5)), 0);
    EXPECT_EQ(control.imageIndexAtPoint(QPointF(100, 5)), 1);
    control.resize(1, 24);
    EXPECT_EQ(control.imageIndexAtPoint(QPointF(0.5, 5)), 0);
}

TEST(KLTabViewControl, ColoursItsSegmentsBySelectionPressAndAppearance)
{
    struct Case
    {
        bool deactive;
        bool pressOther;
        QColor selected;
        QColor other;
    };
    // Each row changes one thing from the first. The inactive look changes both segments, while a
    // press on the other segment lightens only that one, from 0.09765625 to 0.2.
    const Case cases[] = {
        { false, false, KLValue::layoutSidebarBackgroundColor(), grey(0.09765625) },
        { true, false, KLValue::layoutSidebarDeactiveBackgroundColor(), grey(0.3) },
        { false, true, KLValue::layoutSidebarBackgroundColor(), grey(0.2) },
    };
    for (const Case &c : cases) {
        Tabs tabs;
        tabs.control.setDeactiveAppearance(c.deactive);
        // No release follows, so the segment is still held down while it is rendered.
        if (c.pressOther)
            QTest::mousePress(&tabs.control, Qt::LeftButton, {}, QPoint(150, 12));
        for (qreal scale : { 1.0, 2.0 }) {
            const QImage image = render(tabs.control, scale);
            // Low in each segment, under its title.
            EXPECT_TRUE(near(pixelAt(image, QPointF(10, 22)), c.selected, 2)) << c.deactive << c.pressOther << scale;
            EXPECT_TRUE(near(pixelAt(image, QPointF(110, 22)), c.other, 2)) << c.deactive << c.pressOther << scale;
            // Rounded at the top only.
            EXPECT_EQ(pixelAt(image, QPointF(0.3, 0.3)).alpha(), 0);
            EXPECT_GT(pixelAt(image, QPointF(0.3, 23.7)).alpha(), 200);
        }
    }
}

TEST(KLCustomTableHeaderCell, DrawsAFlatDarkCellWithALightBottomLine)
{
    KLCustomTableHeaderCell cell(QStringLiteral("Name"), QPointF(6, 3));
    for (bool highlighted : { false, true }) {
        QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // drawWithFrame receives no context and so depends on the current one, which the scope
            // sets. The inner block ends both before the pixels are read.
            platform::GraphicsContext context(&image, true);
            const platform::GraphicsContext::Scope current(context);
            cell.drawWithFrame(QRectF(0, 0, 100, 20), highlighted);
        }
        // Highlighting darkens the fill by a tenth, 0.1875 × 0.9 = 0.16875, or about 43 instead of
        // 48 out of 255. The bottom line at y 19 keeps its 0.8 either way.
        const double rest = highlighted ? 0.1875 * 0.9 : 0.1875;
        EXPECT_TRUE(near(image.pixelColor(90, 10), grey(rest), 2)) << highlighted;
        EXPECT_TRUE(near(image.pixelColor(90, 19), grey(0.8), 2)) << highlighted;
        // The title in white at 60 percent somewhere near its point.
        int brightest = 0;
        // Where the strokes of the letters fall depends on the font, so the brightest pixel of the
        // area is taken. Full coverage would give 0.6 + 0.4 × 0.1875 = 0.675, about 172; the limit
        // of 130 leaves room for smoothed edges.
        for (int y = 3; y < 16; ++y)
            for (int x = 6; x < 40; ++x)
                brightest = std::max(brightest, image.pixelColor(x, y).red());
        EXPECT_GT(brightest, 130) << highlighted;
    }
}

TEST(KLCustomCell, PlacesItsTextFromAFixedX)
{
    const QRectF text = KLCustomCell::textRect(QRectF(100, 20, 200, 30));
    // The x of 38 does not follow from the frame's x of 100. The width does follow the frame, 200
    // - 12 = 188, and the text is centred on it vertically: 20 + 30 / 2 = 35.
    EXPECT_EQ(text.x(), 38);
    EXPECT_EQ(text.width(), 200 - 2 - 10);
    EXPECT_NEAR(text.center().y(), 35, 0.5);
    // The editor moves in by 3 and down by 6 and is 7 narrower than the cell; its height is the 22
    // passed in, not the cell's 18.
    EXPECT_EQ(KLCustomCell::editingRect(QRectF(40, 20, 100, 18), 22), QRectF(43, 26, 93, 22));
}

TEST(KLCustomizedTableViews, FillByTheirState)
{
    struct Case
    {
        qint64 state;
        std::optional<QColor> cell; // none: the red behind shows, transparent: cleared
        std::optional<QColor> row;
    };
    const QColor cleared = Qt::transparent;
    // The two views differ only in state 2, where the cell clears its area and the row fills it
    // with the sidebar colour. In state 5 neither paints, so the red must still be there.
    const Case cases[] = {
        { 0, KLValue::defaultColor(), KLValue::defaultColor() },
        { 1, grey(1 / 3.0), grey(1 / 3.0) },
        { 2, cleared, KLValue::layoutSidebarBackgroundColor() },
        { 3, cleared, cleared },
        { 5, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        KLCustomizedTableCellView cell;
        cell.resize(50, 20);
        cell.setState(c.state);
        KLCustomizedTableRowView row;
        row.resize(50, 20);
        row.setState(c.state);
        for (qreal scale : { 1.0, 2.0 }) {
            const QColor cellColour = pixelAt(render(cell, scale, Qt::red), QPointF(25, 10));
            const QColor rowColour = pixelAt(render(row, scale, Qt::red), QPointF(25, 10));
            EXPECT_TRUE(near(cellColour, c.cell.value_or(QColor(Qt::red)), 2)) << c.state << scale;
            EXPECT_TRUE(near(rowColour, c.row.value_or(QColor(Qt::red)), 2)) << c.state << scale;
        }
    }
    KLCustomizedTableRowView row;
    row.resize(50, 20);
    // A new row starts in state 2, not 0.
    EXPECT_EQ(row.state(), 2);
    row.setState(0);
    // State 0 alone would fill the row, as the table above shows; being a drop target suppresses
    // that fill and the red stays visible.
    row.setTargetForDropOperation(true);
    EXPECT_EQ(pixelAt(render(row, 1, Qt::red), QPointF(25, 10)), QColor(Qt::red));
}

TEST(CustomMatrix, AClickOnALeafChangesNothing)
{
    CustomMatrix matrix;
    matrix.resize(120, 63);
    auto *folder = new platform::BrowserCell(QStringLiteral("Collections"));
    auto *leaf = new platform::BrowserCell(QStringLiteral("Capture 1"));
    leaf->setLeaf(true);
    auto *other = new platform::BrowserCell(QStringLiteral("Videos"));
    // Each inner list is one row, so this is a single column. With rows of 20, the clicks at y 5,
    // 26 and 47 land in rows 0, 1 and 2.
    matrix.setCells({ { folder }, { leaf }, { other } });
    matrix.setCellSize(QSizeF(120, 20));
    QTest::mouseClick(&matrix, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(matrix.selectedRow(), 0);
    EXPECT_FALSE(matrix.allowsEmptySelection());
    QTest::mouseClick(&matrix, Qt::LeftButton, {}, QPoint(10, 26));
    // The click on the leaf neither selects it nor clears the selection of the folder.
    EXPECT_EQ(matrix.selectedRow(), 0);
    QTest::mouseClick(&matrix, Qt::LeftButton, {}, QPoint(10, 47));
    EXPECT_EQ(matrix.selectedRow(), 2);
    // Below the cells the selection stays.
    matrix.resize(120, 100);
    QTest::mouseClick(&matrix, Qt::LeftButton, {}, QPoint(10, 90));
    EXPECT_EQ(matrix.selectedRow(), 2);
}

TEST(KLBorderedMatrix, SharesOneBackgroundColourInsideRoundedCorners)
{
    KLBorderedMatrix matrix;
    matrix.setCells({ { new QWidget, new QWidget } });
    matrix.setCellSize(QSizeF(40, 30));
    // Two cells of 40 side by side, and one point over.
    matrix.resize(81, 30);
    EXPECT_TRUE(matrix.showBorder());
    for (QWidget *cell : matrix.cells())
        EXPECT_EQ(cell->palette().color(QPalette::Window), KLValue::matrixBackgroundColor());
    // The colour must reach cells that are already in the matrix, not just those added later.
    matrix.setBackgroundColor(Qt::blue);
    for (QWidget *cell : matrix.cells())
        EXPECT_EQ(cell->palette().color(QPalette::Window), QColor(Qt::blue));
    const QImage image = render(matrix, 2);
    EXPECT_EQ(pixelAt(image, QPointF(20, 15)), QColor(Qt::blue));
    EXPECT_EQ(pixelAt(image, QPointF(0.3, 0.3)).alpha(), 0);
}
