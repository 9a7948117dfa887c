/*
 * Checks how overlapping cells on one timeline row are gathered into unions, and what a union
 * shows, hides and offers. Row builds the cells and hands raw pointers to a KLUnionCellBehavior,
 * which forms the unions on update(); the tests then change frames, selection or membership and
 * read the result back through groups() and first(). To move a cell they set its frame first and
 * then call cellFrameDidUpdate() with the object the cell represents. One test fills a
 * KLTimelineUnionCell by hand instead, and the last looks only at the image names of stack
 * entries.
 */
#include "MovieTestSupport.h"

#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLTimelineUnionCell.h"
#include "app/timeline/KLUnionCellBehavior.h"
#include "app/timeline/QFTimelineStackElement.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/ui/QFStackWindowController.h"

#include <gtest/gtest.h>

namespace {

constexpr double kRowY = 10;
constexpr double kRowHeight = 20;

// Annotation cells on one row, each laid from x to x + width.
struct Row
{
    explicit Row(std::initializer_list<std::pair<double, double>> spans)
    {
        for (const auto &[x, width] : spans) {
            // Ten points stand for one second, so the span { 40, 50 } becomes an annotation that
            // starts at 4 s and lasts 5 s, and the frame set below agrees with its times.
            auto cell = std::make_unique<KLMovieAnnotationCell>(movietest::annotationOf(x / 10, width / 10));
            cell->setFrame(QRectF(x, kRowY, width, kRowHeight));
            cells.push_back(std::move(cell));
        }
        behaviour.setCellHeight(kRowHeight);
        // The handler captures this, so a Row has to stay where it was constructed.
        behaviour.setSelectionHandler([this](KLMovieTimelineCell &cell) { chosen = &cell; });
        std::vector<KLMovieTimelineCell *> pointers;
        for (const auto &cell : cells)
            pointers.push_back(cell.get());
        behaviour.setCells(pointers);
        behaviour.update();
    }
    KLMovieTimelineCell *at(std::size_t index) const { return cells.at(index).get(); }
    // The members of every union, by their indexes in the row.
    std::vector<std::vector<quint64>> groups() const
    {
        std::vector<std::vector<quint64>> result;
        for (const auto &cell : behaviour.unionCells()) {
            std::vector<quint64> orders;
            for (const auto &[order, member] : cell->orderedCells())
                orders.push_back(order);
            result.push_back(orders);
        }
        return result;
    }
    // Needs at least one union. The reference is not const even for a const Row, because it is
    // reached through a pointer.
    KLTimelineUnionCell &first() const { return *behaviour.unionCells().front(); }

    // Declared before the behaviour, which holds raw pointers to these cells: members are
    // destroyed in reverse order, so the behaviour goes first, while the cells still exist.
    std::vector<std::unique_ptr<KLMovieTimelineCell>> cells;
    KLUnionCellBehavior behaviour;
    // The last cell passed to the selection handler; null until the handler has been called.
    KLMovieTimelineCell *chosen = nullptr;
};

using Groups = std::vector<std::vector<quint64>>;

TEST(TimelineUnionCells, UnionsGroupCellsWhoseFramesShareAnArea)
{
    const struct
    {
        const char *what;
        // The numbers behind this list live as long as the cases array, since the array is
        // initialised from braces in place. A copied entry would not prolong their life, so the
        // loop takes entries by reference.
        std::initializer_list<std::pair<double, double>> spans;
        Groups groups;
    } cases[] = {
        { "only the first two overlap", { { 0, 50 }, { 40, 50 }, { 200, 30 } }, { { 0, 1 }, { 2 } } },
        { "a chain, each meeting only the next", { { 0, 50 }, { 40, 50 }, { 80, 50 }, { 120, 50 } }, { { 0, 1, 2, 3 } } },
        { "touching is not overlapping", { { 0, 50 }, { 50, 50 } }, { { 0 }, { 1 } } },
        { "a later cell that bridges two groups", { { 0, 30 }, { 100, 30 }, { 20, 90 } }, { { 0, 1, 2 } } },
        { "three over one another", { { 0, 100 }, { 10, 20 }, { 50, 20 } }, { { 0, 1, 2 } } },
    };
    for (const auto &c : cases) {
        // In the bridging case the first two cells cover 0–30 and 100–130 and have nothing in
        // common; the third covers 20–110, meets both, and so draws them into one union although
        // it comes last.
        const Row row(c.spans);
        EXPECT_EQ(row.groups(), c.groups) << c.what;
        const auto &unions = row.behaviour.unionCells();
        // Compares each pair of unions once. QRectF::intersects() needs a common area, so the
        // touching cells at 0–50 and 50–100 pass this check as two unions.
        for (std::size_t i = 0; i < unions.size(); ++i)
            for (std::size_t j = i + 1; j < unions.size(); ++j)
                EXPECT_FALSE(unions[i]->boundsWithoutSelection().intersects(unions[j]->boundsWithoutSelection())) << c.what;
    }
}

TEST(TimelineUnionCells, TheStackShowsTwoMembersTheSecondShorter)
{
    const Row one({ { 0, 50 } });
    EXPECT_EQ(one.at(0)->frame().height(), kRowHeight);
    EXPECT_FALSE(one.first().moreOptionsState());

    Row two({ { 0, 50 }, { 30, 50 } });
    KLTimelineUnionCell &pair = two.first();
    // The union spans its members from the leftmost to the rightmost edge: 0–50 and 30–80 give
    // 0–80.
    EXPECT_EQ(pair.frame(), QRectF(0, kRowY, 80, kRowHeight));
    EXPECT_FALSE(pair.moreOptionsState());
    EXPECT_EQ(two.at(0)->frame().height(), kRowHeight);
    // 0.6 of 20 is 12, so the shorter member reaches from y = 18 to y = 30, the bottom of the row.
    EXPECT_EQ(two.at(1)->frame().height(), kRowHeight * 0.6);
    EXPECT_EQ(two.at(1)->frame().bottom(), kRowY + kRowHeight) << "the shorter member stays on the row's floor";
    EXPECT_FALSE(two.at(1)->isHidden());

    pair.activateAnnotationCell(two.at(1), true);
    EXPECT_TRUE(two.at(0)->isHidden());
    EXPECT_EQ(two.at(1)->frame().height(), kRowHeight);
    EXPECT_TRUE(pair.moreOptionsState()) << "a member brought to the front offers the knob";
    pair.showMoreOptions();
    EXPECT_EQ(pair.stackWindow(), nullptr) << "two members need no stack window";

    const Row three({ { 0, 100 }, { 10, 50 }, { 20, 50 } });
    // With no member active, the two of highest order are shown: the last at 0.6 of the height,
    // the one before it at full height. The lowest of the three is hidden.
    EXPECT_TRUE(three.at(0)->isHidden());
    EXPECT_EQ(three.at(1)->frame().height(), kRowHeight);
    EXPECT_EQ(three.at(2)->frame().height(), kRowHeight * 0.6);
    EXPECT_TRUE(three.first().moreOptionsState());
    EXPECT_TRUE(three.first().isContentShown());
    EXPECT_TRUE(three.first().knobContains(three.first().knobRect().center()));
    // At x = 90 only the first member has any extent, since the others end at 60 and 70, and y =
    // 15 is inside the row. Only its being hidden can make this a miss.
    EXPECT_EQ(three.at(0)->hitTest(QPointF(90, kRowY + 5)), KLMovieTimelineCell::kHitNothing) << "a hidden member is not hit";
}

TEST(TimelineUnionCells, WhileEditingTheKnobHidesAndTheActiveMemberIsFaint)
{
    Row row({ { 0, 100 }, { 10, 50 }, { 20, 50 } });
    KLTimelineUnionCell &stack = row.first();
    stack.activateAnnotationCell(row.at(0), true);
    row.behaviour.willStartAnnotationDrag();
    // The union is laid out by hand once the drag has begun. After didEndAnnotationDrag() the
    // checks follow with no such call, so ending the drag has to restore the content and the alpha
    // itself.
    stack.construct();
    EXPECT_FALSE(stack.isContentShown());
    EXPECT_EQ(row.at(0)->alpha(), KLTimelineUnionCell::kEditingAlpha);
    // Asks at the knob's own centre, so the refusal comes from the editing state and not from the
    // position.
    EXPECT_FALSE(stack.knobContains(stack.knobRect().center()));
    row.behaviour.didEndAnnotationDrag();
    EXPECT_TRUE(stack.isContentShown());
    EXPECT_EQ(row.at(0)->alpha(), row.at(0)->defaultAlphaValue());
}

TEST(TimelineUnionCells, ASelectedMemberComesToTheFrontAndLeavesIt)
{
    Row row({ { 0, 100 }, { 10, 50 }, { 20, 50 } });
    row.behaviour.didAddCellToSelection(row.at(0));
    EXPECT_EQ(row.first().selectedCell(), row.at(0));
    EXPECT_FALSE(row.at(0)->isHidden());
    EXPECT_TRUE(row.at(1)->isHidden());
    row.behaviour.didRemoveCellSelection(row.at(0));
    EXPECT_EQ(row.first().selectedCell(), nullptr);
    EXPECT_TRUE(row.at(0)->isHidden());

    // A selected cell is brought to the front when the unions are built.
    row.at(0)->setSelected(true);
    row.behaviour.update();
    EXPECT_EQ(row.first().selectedCell(), row.at(0));
}

TEST(TimelineUnionCells, AMemberThatNoLongerOverlapsIsSplitOff)
{
    // The cells cover 0–60, 40–100 and 80–140: the first and the last do not meet and are held
    // together by the middle one.
    Row row({ { 0, 60 }, { 40, 60 }, { 80, 60 } });
    ASSERT_EQ(row.groups(), Groups({ { 0, 1, 2 } }));
    row.first().activateAnnotationCell(row.at(2), true);

    // The last cell moves away: the lowest-numbered member seeds the group that stays.
    row.at(2)->setFrame(QRectF(300, kRowY, 60, kRowHeight));
    // Only the frame was moved, to 300–360; the test leaves the annotation's times alone, so the
    // regrouping must go by frames.
    row.behaviour.cellFrameDidUpdate(row.at(2)->representedObject().get());
    EXPECT_EQ(row.groups(), Groups({ { 0, 1 }, { 2 } }));
    EXPECT_EQ(row.behaviour.unionCells().back()->selectedCell(), row.at(2)) << "the active member stays active";
    EXPECT_EQ(row.first().selectedCell(), nullptr);

    // The first cell moves away: it keeps its union, the second leaves it.
    row.at(0)->setFrame(QRectF(200, kRowY, 60, kRowHeight));
    row.behaviour.cellFrameDidUpdate(row.at(0)->representedObject().get());
    // A member that is split off gets a new union at the end of the list. The unions therefore
    // stand in the order they arose, not by position or by member number.
    EXPECT_EQ(row.groups(), Groups({ { 0 }, { 2 }, { 1 } }));

    // Moved back over the second, the first and the second merge again.
    row.at(0)->setFrame(QRectF(50, kRowY, 60, kRowHeight));
    // The frame 50–110 overlaps the second cell's 40–100 again. The merged pair stays in the front
    // union, and the one that held the second cell alone disappears.
    row.behaviour.cellFrameDidUpdate(row.at(0)->representedObject().get());
    EXPECT_EQ(row.groups(), Groups({ { 0, 1 }, { 2 } }));
}

TEST(TimelineUnionCells, RemovingTheOnlyMemberLeavesAnEmptyUnionUntilTheNextFrameChange)
{
    Row row({ { 0, 50 }, { 40, 50 }, { 200, 30 } });
    row.behaviour.didRemoveTimelineCell(row.at(2));
    ASSERT_EQ(row.groups(), Groups({ { 0, 1 }, {} }));
    EXPECT_TRUE(row.behaviour.unionCells().back()->isEmpty());
    // The first cell's frame has not changed; the call alone is enough to clear away the empty
    // union.
    row.behaviour.cellFrameDidUpdate(row.at(0)->representedObject().get());
    EXPECT_EQ(row.groups(), Groups({ { 0, 1 } }));

    // An added cell that overlaps is merged in.
    auto added = std::make_unique<KLMovieAnnotationCell>(movietest::annotationOf(6, 3));
    added->setFrame(QRectF(60, kRowY, 30, kRowHeight));
    row.behaviour.didAddTimelineCell(added.get());
    EXPECT_EQ(row.first().allCells().size(), 3);
    // Empties the unions while the added cell still exists: it is declared after the row and so is
    // destroyed before it.
    row.behaviour.stopSession();
    EXPECT_TRUE(row.behaviour.unionCells().empty());
}

TEST(TimelineUnionCells, MembershipByTimesAndObjects)
{
    Row row({ { 0, 50 }, { 50, 50 }, { 200, 30 } });
    KLTimelineUnionCell stack;
    stack.addCell(row.at(0), 0);
    stack.addCell(row.at(1), 1);
    EXPECT_TRUE(stack.cellBelongsToUnion(*row.at(1))) << "starting where another member ends";
    EXPECT_TRUE(stack.containsCellRepresentingObject(row.at(0)->representedObject().get()));

    stack.removeCellWithRepresentedObject(row.at(2)->representedObject().get());
    EXPECT_EQ(stack.allCells().size(), 2) << "an object no member represents removes nothing";

    // A member whose times change lays the union out again at once.
    row.at(1)->setFrame(QRectF(50, kRowY, 150, kRowHeight));
    row.at(1)->representedObject()->setDuration(15);
    EXPECT_EQ(stack.frame().right(), 200);
    stack.removeCell(row.at(1));
    EXPECT_FALSE(stack.containsCell(row.at(1)));
    // Changes the times of an object whose cell has left the stack. Nothing is checked afterwards;
    // the call only has to run through without the former member.
    row.at(1)->representedObject()->setDuration(2);
}

TEST(TimelineUnionCells, TheStackWindowListsEveryMemberAndItsChoiceComesToTheFront)
{
    Row row({ { 0, 100 }, { 10, 50 }, { 20, 50 } });
    // Marked after the unions were built and with no update following, yet the entry in the window
    // has to show it.
    row.at(1)->setSelected(true);
    KLTimelineUnionCell &stack = row.first();
    stack.showMoreOptions();
    ASSERT_NE(stack.stackWindow(), nullptr);
    const QList<std::shared_ptr<QFStackElement>> &elements = stack.stackWindow()->stackElements();
    ASSERT_EQ(elements.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        const auto *entry = dynamic_cast<const QFTimelineStackElement *>(elements[i].get());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->representedObject(), row.at(std::size_t(i))) << "in ascending order";
        EXPECT_EQ(entry->isSelected(), i == 1);
    }

    stack.didSelectStackElement(elements[0]);
    EXPECT_EQ(stack.selectedCell(), row.at(0));
    EXPECT_FALSE(row.at(0)->isHidden());
    EXPECT_TRUE(row.at(1)->isHidden());
    EXPECT_EQ(row.chosen, row.at(0)) << "the choice becomes the selection";
    EXPECT_EQ(stack.stackWindow(), nullptr);

    // Closed without a choice: nothing in front, nothing selected.
    row.chosen = nullptr;
    stack.showMoreOptions();
    // The first call opens the window and the second closes it. The first member, in front since
    // the earlier choice, is given up as well.
    stack.showMoreOptions();
    EXPECT_EQ(stack.stackWindow(), nullptr) << "a second press on the knob closes the window";
    EXPECT_EQ(stack.selectedCell(), nullptr);
    EXPECT_EQ(row.chosen, nullptr);
}

TEST(TimelineUnionCells, StackEntriesShowTheKindOfTheirMember)
{
    const auto entryFor = [](const QString &tool, int shapeType) {
        const std::shared_ptr<KLMovieAnnotation> annotation = movietest::annotationOf(0, 1);
        auto *shape = dynamic_cast<KLShapeObject *>(annotation->annotation().get());
        shape->setToolId(tool);
        shape->setShapeType(shapeType);
        KLMovieAnnotationCell cell(annotation);
        // The entry is a temporary that refers to the local cell, so the image name is taken
        // before either goes away.
        return QFTimelineStackElement(&cell).annotationImage();
    };
    // For tool 820 the shape type decides between the two marker images; the other tools are tried
    // with type 0 only.
    EXPECT_EQ(entryFor(QStringLiteral("820"), 1), QStringLiteral("StackView_Marker01"));
    EXPECT_EQ(entryFor(QStringLiteral("820"), 0), QStringLiteral("StackView_Marker02"));
    EXPECT_EQ(entryFor(QStringLiteral("825"), 0), QStringLiteral("StackView_text"));
    EXPECT_EQ(entryFor(QStringLiteral("827"), 0), QStringLiteral("StackView_Images"));
    EXPECT_EQ(entryFor(QStringLiteral("1234"), 0), QStringLiteral("StackView_Blur"));
    // A tool id without an image of its own gets the text image, and so does an entry made without
    // a cell.
    EXPECT_EQ(entryFor(QStringLiteral("999"), 0), QStringLiteral("StackView_text"));
    EXPECT_EQ(QFTimelineStackElement(nullptr).annotationImage(), QStringLiteral("StackView_text"));
}

} // namespace
