/*
 * Drives the selection tool with made-up mouse, key and modifier events and checks which handler
 * takes a press and what the selection holds afterwards. The test class hands a recording session
 * to a SessionFixture and switches the selection tool on, so a test starts with that handler
 * waiting. A press can put a rubber band, resizer, dragger or deselection handler on top, so the
 * tests look at the current handler between press and release. Rectangles are given by corner and
 * size, but location() is the centre: { 100, 100, 40, 40 } sits at (120, 120).
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationDeselectionHandler.h"
#include "shared/interaction/KLAnnotationDragger.h"
#include "shared/interaction/KLAnnotationResizer.h"
#include "shared/interaction/KLAnnotationRubberbanSelector.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLPartCode.h"

#include "shared/annotations/KLShapeText.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// A session whose owner keeps the selection on empty clicks and hears of
// annotations Delete leaves.
class ReportingSession : public KLAnnotationToolSessionManager
{
public:
    // Read through supportsDeselection(), so a test can flip it in the middle and see both
    // outcomes of the same empty click.
    bool deselects = true;
    KLAnnotationObjects notDeletable;
    QStringList hits;

    bool supportsDeselection() const override { return deselects; }
    void handleNotDeletable(const KLAnnotationObject &annotation) override { notDeletable.append(annotation); }
    void didHitAnnotation(bool hit, const platform::Event &event, qint32 partCode,
                          const KLAnnotationObject &annotation) override
    {
        // The bool is written as 0 or 1, so a miss with part code 0 reads "0 0".
        hits.append(QStringLiteral("%1 %2").arg(hit).arg(partCode));
        // Recording comes on top of the base handling and does not replace it.
        KLAnnotationToolSessionManager::didHitAnnotation(hit, event, partCode, annotation);
    }
};

// A capture shape: a close knob in its top-right corner, a 6 × 6 square.
class ClosableShape : public KLShapeObject
{
public:
    qint64 hitTest(const QPointF &point) const override
    {
        // The box is taken after the transform, so the knob keeps its 6 × 6 size however the shape
        // is scaled. The top is the edge with the larger y: for a box from 100 to 140 both ways
        // the knob covers 134 to 140 in x and y.
        const QRectF box = transformedPath().bounds();
        const QRectF knob(box.right() - 6, box.y() + box.height() - 6, 6, 6);
        return knob.contains(point) ? KLPartCode::kCloseKnob : KLShapeObject::hitTest(point);
    }
};

class SelectionHandler : public ::testing::Test
{
protected:
    SelectionHandler() { fixture.selectTool(); }

    template<typename Handler> bool isCurrent() const
    {
        // The cast yields null for a handler of another class, which makes the answer false.
        return bool(std::dynamic_pointer_cast<Handler>(fixture.current()));
    }
    KLAnnotationObjects selection() const { return fixture.session->selectedAnnotations(); }

    // Must stay declared before the fixture, whose initializer takes this pointer; members are
    // built in order of declaration.
    std::shared_ptr<ReportingSession> session = std::make_shared<ReportingSession>();
    SessionFixture fixture { session };
};

TEST_F(SelectionHandler, AClickOnEmptySpaceClearsTheSelectionAndStartsARubberBand)
{
    const auto shape = fixture.addRectangle({ 100, 100, 40, 40 });
    fixture.select({ shape });
    // The point lies far outside the shape, which spans 100 to 140. The one press both clears the
    // selection and pushes the rubber band; the release hands control back to the selection
    // handler.
    fixture.press({ 400, 400 });
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_EQ(session->hits, QStringList({ "0 0" }));
    EXPECT_TRUE(isCurrent<KLAnnotationRubberbanSelector>());
    fixture.release({ 400, 400 });
    EXPECT_TRUE(isCurrent<KLAnnotationSelectionHandler>());

    // The same empty click again, now with an owner that does not support deselection: the shape
    // stays selected.
    session->deselects = false;
    fixture.select({ shape });
    fixture.click({ 400, 400 });
    EXPECT_EQ(selection(), KLAnnotationObjects({ shape }));
}

TEST_F(SelectionHandler, AKnobOfASelectedAnnotationBelowWinsOverTheBodyAbove)
{
    const auto lower = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto upper = fixture.addRectangle({ 130, 90, 60, 60 });
    // The lower shape ends at x = 140 and its middle is y = 120, so its right handle is at (140,
    // 120). The upper one covers 130 to 190 by 90 to 150 and would take the press if bodies were
    // tried before the knobs of the selection.
    fixture.select({ lower });
    // The right edge's handle of the lower one lies inside the upper one.
    fixture.press({ 140, 120 });
    EXPECT_TRUE(isCurrent<KLAnnotationResizer>());
    EXPECT_EQ(selection(), KLAnnotationObjects({ lower }));
    fixture.release({ 140, 120 });

    // Without a selection there is no knob to win, so the same point now belongs to the upper
    // body, which is selected and dragged by a single press.
    fixture.select({});
    fixture.press({ 140, 120 });
    EXPECT_TRUE(isCurrent<KLAnnotationDragger>());
    EXPECT_EQ(selection(), KLAnnotationObjects({ upper }));
    fixture.release({ 140, 120 });
}

TEST_F(SelectionHandler, ACloseKnobUnderAnotherAnnotationRemovesItsAnnotationOnMouseUp)
{
    auto closable = std::make_shared<ClosableShape>();
    closable->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
    closable->initializeShapeWithRect(KLDrawableObject::unitRectAtOrigin());
    // The unit shape is centred on (120, 120) and then sized, giving a box from 100 to 140. Its
    // knob contains (138, 138), and so does the rectangle added next, which starts at 130 and lies
    // above.
    closable->moveToLocation({ 120, 120 });
    closable->setSize({ 40, 40 });
    fixture.place(closable);
    fixture.addRectangle({ 130, 130, 40, 40 });
    fixture.press({ 138, 138 });
    // The press alone removes nothing and starts no gesture; the annotation goes on the release
    // over the knob.
    EXPECT_TRUE(fixture.container->annotations().contains(closable));
    EXPECT_TRUE(isCurrent<KLAnnotationSelectionHandler>());
    fixture.release({ 138, 138 });
    EXPECT_FALSE(fixture.container->annotations().contains(closable));
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().contains(closable));
}

TEST_F(SelectionHandler, ALockedAnnotationIsSelectedButNeverDragged)
{
    const auto locked = fixture.addRectangle({ 100, 100, 40, 40 });
    locked->setLockState(true);
    fixture.press({ 120, 120 });
    EXPECT_EQ(selection(), KLAnnotationObjects({ locked }));
    // Selecting and dragging are decided apart: the press selects the locked shape, yet a rubber
    // band runs where a free shape would get the dragger. The following drag by 40 therefore
    // leaves the location alone.
    EXPECT_TRUE(isCurrent<KLAnnotationRubberbanSelector>());
    fixture.dragTo({ 160, 160 });
    fixture.release({ 160, 160 });
    EXPECT_EQ(locked->location(), QPointF(120, 120));
}

TEST_F(SelectionHandler, ShiftLeavesTheCanvasOutOfASelectionAndReplacesTheCanvasByAShape)
{
    const auto canvas = fixture.addCanvas({ 0, 0, 800, 600 });
    const auto first = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto second = fixture.addRectangle({ 300, 100, 40, 40 });
    fixture.select({ first });
    // Only the canvas lies under (500, 500). Shift would add what it hits, but the canvas does not
    // join a shape.
    fixture.click({ 500, 500 }, kShift);
    EXPECT_EQ(selection(), KLAnnotationObjects({ first }));

    fixture.select({ canvas });
    // The other way round the canvas gives way: the result holds the clicked shape alone, not
    // both.
    fixture.click({ 320, 120 }, kShift);
    EXPECT_EQ(selection(), KLAnnotationObjects({ second }));
    fixture.click({ 120, 120 }, kShift);
    // The order is that of the stacking, not of the clicks: the second shape was selected before
    // the first.
    EXPECT_EQ(selection(), KLAnnotationObjects({ first, second }));
}

TEST_F(SelectionHandler, CommandClicksToggleMembersOfTheSelection)
{
    const auto a = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto b = fixture.addRectangle({ 200, 100, 40, 40 });
    const auto c = fixture.addRectangle({ 300, 100, 40, 40 });
    fixture.select({ a, b, c });
    fixture.press({ 220, 120 }, kCommand);
    // Command on a selected member starts a handler of its own; the reduced selection is checked
    // after the release.
    EXPECT_TRUE(isCurrent<KLAnnotationDeselectionHandler>());
    fixture.release({ 220, 120 }, kCommand);
    EXPECT_EQ(selection(), KLAnnotationObjects({ a, c }));

    fixture.click({ 320, 120 }, kCommand);
    EXPECT_EQ(selection(), KLAnnotationObjects({ a }));
    // One member is left while Command is still in the event, so its knobs are those for rotating.
    EXPECT_EQ(a->knobBehaviour(), KLDrawableObject::kRotateMode);
    fixture.click({ 220, 120 }, kCommand);
    EXPECT_EQ(selection(), KLAnnotationObjects({ a, b }));
}

TEST_F(SelectionHandler, AMultipleSelectionIsNeitherResizedNorRotated)
{
    const auto a = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto b = fixture.addRectangle({ 300, 100, 40, 40 });
    fixture.select({ a, b });
    // The point is the right handle of the first shape, which starts a resize when that shape is
    // selected alone. With two selected a rubber band starts instead.
    fixture.press({ 140, 120 });
    EXPECT_TRUE(isCurrent<KLAnnotationRubberbanSelector>());
    fixture.release({ 140, 120 });
    EXPECT_EQ(a->size(), QSizeF(40, 40));
}

TEST_F(SelectionHandler, ASingleClickOnTextDragsItAndADoubleClickSelectsItAlone)
{
    const auto other = fixture.addRectangle({ 300, 100, 40, 40 });
    auto text = std::make_shared<KLShapeText>();
    KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), text);
    text->setShapeType(0);
    text->moveToLocation({ 120, 120 });
    text->setSize({ 80, 40 });
    fixture.place(text);
    // Guards the rest of the test: the clicks below only prove something about text if this point
    // reports the text area.
    ASSERT_EQ(text->hitTest({ 120, 120 }), KLPartCode::kTextArea);

    fixture.press({ 120, 120 });
    EXPECT_TRUE(isCurrent<KLAnnotationDragger>());
    fixture.dragTo({ 130, 120 });
    fixture.release({ 130, 120 });
    EXPECT_EQ(text->location(), QPointF(130, 120));

    fixture.select({ other, text });
    // The last argument is the click count. The double click drops the other member and leaves the
    // text where the drag had put it.
    fixture.press({ 130, 120 }, 0, 2);
    EXPECT_EQ(selection(), KLAnnotationObjects({ text }));
    fixture.release({ 130, 120 }, 0, 2);
    EXPECT_EQ(text->location(), QPointF(130, 120));
}

TEST_F(SelectionHandler, DeleteRemovesWhatMayBeDeletedAndReportsTheRest)
{
    const auto locked = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto free = fixture.addRectangle({ 300, 100, 40, 40 });
    locked->setLockState(true);
    fixture.select({ locked, free });
    fixture.key(KLKeyCode::kDelete);
    EXPECT_EQ(fixture.container->annotations(), KLAnnotationObjects({ locked }));
    // A mixed selection is not refused as a whole: the free shape goes, and just the locked one is
    // reported. It is still selected afterwards, which the arrow key and Escape below rely on.
    EXPECT_EQ(session->notDeletable, KLAnnotationObjects({ locked }));

    fixture.key(KLKeyCode::kRightArrow);
    EXPECT_EQ(locked->location(), QPointF(120, 120)) << "no nudge with a locked member";
    fixture.key(KLKeyCode::kEscape);
    EXPECT_TRUE(selection().isEmpty());
}

TEST_F(SelectionHandler, CommandTurnsTheKnobsOfASingleSelectionIntoRotateKnobs)
{
    const auto shape = fixture.addRectangle({ 100, 100, 40, 40 });
    fixture.select({ shape });
    // Only the modifier changes, without any click; letting go of it restores the resize knobs.
    fixture.flags(kCommand);
    EXPECT_EQ(shape->knobBehaviour(), KLDrawableObject::kRotateMode);
    fixture.flags(0);
    EXPECT_EQ(shape->knobBehaviour(), KLDrawableObject::kResizeMode);
}

} // namespace
