/*
 * Checks how a session manager routes events among its stack of handlers, its behaviours, its
 * owner and the document, and how it keeps selection, undo and tools consistent. The logging and
 * capturing doubles stand where real behaviours and handlers would, while the fixture's recorder
 * notes the calls the owner gets. Activating a creation tool puts a selection handler above its
 * creator, and a press decides which of them goes on. Undo tests end the pass after an edit before
 * taking it back, and some clear the recorder or the undo history first, so that only the step in
 * question is seen.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationDragger.h"
#include "shared/interaction/KLAnnotationResizer.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLBaseEventActionToolCreator.h"
#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLEventBehavior.h"
#include "shared/interaction/KLShapeObjectCreator.h"

#include "shared/annotations/KLStraightLine.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

const QVariantMap kRectangleTool { { QStringLiteral("kShapeTypeKey"), 0 } };

// A behaviour that writes down what reaches it.
class LoggingBehavior : public KLEventBehavior
{
public:
    // The identifier can be chosen because one test registers two behaviours under the same one.
    explicit LoggingBehavior(QString identifier = QStringLiteral("LoggingBehavior")) : KLEventBehavior(std::move(identifier)) {}
    QStringList calls;

    // The overrides only log and do not call the base, so the list is the exact sequence of calls
    // received.
    void beginEventHandler() override { calls.append(QStringLiteral("begin")); }
    void resignEventHandler() override { calls.append(QStringLiteral("resign")); }
    void mouseDown(const platform::Event &) override { calls.append(QStringLiteral("mouseDown")); }
    void keyDown(const platform::Event &) override { calls.append(QStringLiteral("keyDown")); }
    void drawInRect(const QRectF &) override { calls.append(QStringLiteral("draw")); }
};

// A handler that keeps the last mouse-down it was given.
class CapturingHandler : public KLBaseEventHandler
{
public:
    // Empty until a mouse-down arrives, which lets a test tell a withheld event from one with
    // default values.
    std::optional<Event> down;
    int keyDowns = 0;
    void mouseDown(const platform::Event &event) override { down = event; }
    void keyDown(const platform::Event &) override { ++keyDowns; }
};

// An event-action tool's creator that counts its cursor rectangles.
class CountingActionCreator : public KLBaseEventActionToolCreator
{
public:
    int cursorRects = 0;
    // Registers no rectangle itself, so any found in the view would have come from elsewhere.
    void resetCursorRects() override { ++cursorRects; }
};

TEST(ToolSession, AClickOnEmptySpaceStartsTheToolsCreationAndAClickOnAnAnnotationDoesNot)
{
    SessionFixture fixture;
    const auto shape = fixture.addRectangle({ 100, 100, 50, 50 });
    auto creator = std::make_shared<KLShapeObjectCreator>();
    fixture.activate(creator, kRectangleTool);
    ASSERT_TRUE(fixture.session->isSelectionMode());
    // The creator waits directly below the selection handler, ready to take over when selection
    // mode ends.
    EXPECT_EQ(fixture.stack().nextEventHandler(fixture.current().get()), creator);

    // Inside the shape, which spans 100 to 150: the press becomes a drag and the creator sees no
    // creation.
    fixture.press({ 120, 120 });
    EXPECT_TRUE(fixture.session->isDragModeActive());
    EXPECT_FALSE(creator->pendingObject());
    fixture.release({ 120, 120 });

    // Nothing lies here, so this one press leaves selection mode and also starts the creation; no
    // second press is needed. The pending object sits at the pressed point.
    fixture.press({ 400, 400 });
    EXPECT_EQ(fixture.current(), creator);
    ASSERT_TRUE(creator->pendingObject());
    EXPECT_EQ(creator->pendingObject()->location(), QPointF(400, 400));
    // Cuts off the calls logged by the first press. Everything after the start of the creation is
    // compared, so an additional call would fail too.
    EXPECT_EQ(fixture.recorder->calls.mid(fixture.recorder->calls.indexOf("willStartCreation")),
              QStringList({ "willStartCreation", "willStartCreationOfAnnotation", "didStartEditing" }));
}

TEST(ToolSession, AnEventActionToolHasNoSelectionModeAndOwnsTheCursorRects)
{
    SessionFixture fixture;
    auto creator = std::make_shared<CountingActionCreator>();
    fixture.session->activateTool(std::make_shared<KLEventActionTool>(QStringLiteral("1013"), creator, nullptr));
    EXPECT_EQ(fixture.current(), creator);
    // The creator is on top at once; no selection handler is pushed above it as for a creation
    // tool.
    EXPECT_FALSE(fixture.session->isSelectionMode());
    fixture.session->resetCursorRects();
    EXPECT_EQ(creator->cursorRects, 1);
    EXPECT_TRUE(fixture.view().cursorRects.isEmpty());
}

TEST(ToolSession, AnOwnerThatTakesKeyDownsGetsThemInsteadOfTheHandler)
{
    SessionFixture fixture;
    auto handler = std::make_shared<CapturingHandler>();
    auto behavior = std::make_shared<LoggingBehavior>();
    // Added after the session has begun, the behaviour gets no begin call, so its log holds the
    // key-down alone.
    fixture.session->addBehavior(behavior);
    fixture.stack().pushEventHandler(handler);
    fixture.recorder->takesKeyDowns = true;
    fixture.keyDown(12);
    // The owner takes the key away from the handler, but not from the behaviours.
    EXPECT_EQ(handler->keyDowns, 0);
    EXPECT_EQ(fixture.recorder->count("handleKeyDown"), 1);
    EXPECT_EQ(behavior->calls, QStringList({ "keyDown" }));
}

TEST(ToolSession, TranslatedEventsStandForTheDocumentPoint)
{
    SessionFixture fixture;
    fixture.view().zoom = 2.0;
    auto handler = std::make_shared<CapturingHandler>();
    fixture.stack().pushEventHandler(handler);
    // With the zoom at 2, window and document coordinates differ, so an event passed on
    // untranslated would show up in the final comparison.
    const QPointF window = fixture.view().windowPoint({ 30, 40 });
    // Sent straight to the session, since modifiers, click count and pressure must all be set to
    // see that the translated copy keeps them.
    fixture.session->mouseDown(Event::mouseEvent(EventType::LeftMouseDown, window, kShift, 7.0, nullptr, 2, 0.5));
    ASSERT_TRUE(handler->down);
    EXPECT_EQ(handler->down->type(), EventType::LeftMouseDown);
    EXPECT_EQ(handler->down->modifierFlags(), kShift);
    EXPECT_EQ(handler->down->clickCount(), 2);
    EXPECT_EQ(handler->down->pressure(), 0.5);
    // The handler converts the location through the view as for any window event and must arrive
    // at the original (30, 40).
    EXPECT_EQ(fixture.view().convertPointFromWindow(handler->down->locationInWindow()), QPointF(30, 40));
}

TEST(ToolSession, EventsTheDocumentRefusesReachNobody)
{
    SessionFixture fixture;
    auto handler = std::make_shared<CapturingHandler>();
    auto behavior = std::make_shared<LoggingBehavior>();
    fixture.session->addBehavior(behavior);
    fixture.stack().pushEventHandler(handler);
    // Refusal comes before every receiver: handler, behaviour and owner all stay without a call,
    // not just the handler.
    fixture.document->refusesEvents = true;
    fixture.press({ 5, 5 });
    EXPECT_FALSE(handler->down);
    EXPECT_TRUE(behavior->calls.isEmpty());
    EXPECT_TRUE(fixture.recorder->calls.isEmpty());
}

TEST(ToolSession, LeavingSelectionModePopsTheGestureAndTheSelectionHandler)
{
    SessionFixture fixture;
    auto creator = std::make_shared<KLShapeObjectCreator>();
    fixture.activate(creator, kRectangleTool);
    // Held here so that the handler outlives being popped and can be pushed again below.
    const std::shared_ptr<KLBaseEventHandler> selection = fixture.current();
    fixture.stack().pushEventHandler(std::make_shared<KLAnnotationDragger>());
    // Two handlers lie above the creator, the dragger and the selection handler, and one call
    // removes both.
    fixture.session->exitSelectionMode();
    EXPECT_EQ(fixture.current(), creator);
    // Outside selection mode the call changes nothing; in particular it does not pop the creator.
    fixture.session->exitSelectionMode();
    EXPECT_EQ(fixture.current(), creator);

    // The third case has the selection handler on top with no gesture above it.
    fixture.stack().pushEventHandler(selection);
    fixture.session->exitSelectionMode();
    EXPECT_EQ(fixture.current(), creator);
}

TEST(ToolSession, EndingTheSessionDeselectsAndSavesTheToolsPanel)
{
    SessionFixture fixture;
    const auto shape = fixture.addRectangle({ 0, 0, 10, 10 });
    const auto panel = fixture.activate(std::make_shared<KLShapeObjectCreator>(), kRectangleTool);
    EXPECT_EQ(panel->actionId, "1001");
    EXPECT_EQ(fixture.session->propertiesHandlerWithToolId(QStringLiteral("1001")), panel);
    // An identifier for which no tool was activated gives null rather than the active panel.
    EXPECT_EQ(fixture.session->propertiesHandlerWithToolId(QStringLiteral("1003")), nullptr);
    fixture.select({ shape });

    fixture.session->endSession();
    // Both sides of the selection must be cleared: the flag kept by the shape and the list kept by
    // the session.
    EXPECT_FALSE(shape->selectionState());
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_EQ(panel->saves, 1);
    EXPECT_EQ(fixture.session->eventManager(), nullptr);
    EXPECT_EQ(fixture.session->activeTool(), nullptr);
}

TEST(ToolSession, RemovedAnnotationsComeBackInTheirPlacesSelected)
{
    SessionFixture fixture;
    KLAnnotationObjects shapes;
    for (int index = 0; index < 5; ++index)
        shapes.append(fixture.addRectangle({ 10.0 * index, 0, 5, 5 }));
    // Passed in reverse stacking order on purpose. Undo has to put index 1 back before index 3:
    // that gives 0, 1, 2, 4 and then all five in place, whereas 3 first would land behind 4.
    fixture.session->removeObjects({ shapes[3], shapes[1] });
    EXPECT_EQ(fixture.container->annotations(), KLAnnotationObjects({ shapes[0], shapes[2], shapes[4] }));
    SessionFixture::endPass();

    fixture.session->performUndo();
    EXPECT_EQ(fixture.container->annotations(), shapes);
    // The returned annotations are selected in stacking order, not in the order they were passed
    // in.
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ shapes[1], shapes[3] }));
    SessionFixture::endPass();
    fixture.session->performRedo();
    EXPECT_EQ(fixture.container->annotations(), KLAnnotationObjects({ shapes[0], shapes[2], shapes[4] }));
}

TEST(ToolSession, AnAdditionIsUndoneAndRedoneAtItsIndex)
{
    SessionFixture fixture;
    const auto below = fixture.addRectangle({ 0, 0, 5, 5 });
    const auto above = fixture.addRectangle({ 10, 0, 5, 5 });
    const auto added = KLShapeObject::withRect({ 20, 0, 5, 5 });
    fixture.session->addObject(added);
    EXPECT_TRUE(added->selectionState());
    SessionFixture::endPass();
    // Leaves only the calls made by the undo in the log.
    fixture.recorder->calls.clear();

    fixture.session->performUndo();
    EXPECT_EQ(fixture.container->annotations(), KLAnnotationObjects({ below, above }));
    // The object is deselected before it is removed, so the owner does not hear of a selected
    // object that has already gone.
    EXPECT_EQ(fixture.recorder->calls, QStringList({ "willDeselectObject", "didDeselectObject", "didRemoveObject" }));
    SessionFixture::endPass();
    fixture.session->performRedo();
    EXPECT_EQ(fixture.container->annotations(), KLAnnotationObjects({ below, above, added }));
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ added }));
}

TEST(ToolSession, TheSelectionStaysInZOrderAndASecondMemberResetsTheKnobsOfTheFirst)
{
    SessionFixture fixture;
    const auto low = fixture.addRectangle({ 0, 0, 5, 5 });
    const auto middle = fixture.addRectangle({ 10, 0, 5, 5 });
    const auto high = fixture.addRectangle({ 20, 0, 5, 5 });
    // Members are added top, bottom, middle, and the list must still come out bottom to top.
    fixture.session->addToSelection(high);
    // Rotate knobs belong to a single selection; the next member added must switch this one back
    // to resize knobs.
    high->changeSelectionKnobTo(KLDrawableObject::kRotateMode);
    fixture.session->addToSelection(low);
    EXPECT_EQ(high->knobBehaviour(), KLDrawableObject::kResizeMode);
    fixture.session->addToSelection(middle);
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ low, middle, high }));
}

TEST(ToolSession, AResizeThatCollapsesAShapeRemovesItUndoably)
{
    SessionFixture fixture;
    const auto shape = fixture.addRectangle({ 100, 100, 40, 40 });
    fixture.select({ shape });
    fixture.selectTool();
    // Closes the setup, so that the two undo calls below meet only what the drag records.
    SessionFixture::endPass();
    // The right edge's handle dragged onto the left edge.
    fixture.drag({ 140, 120 }, { 100, 120 });
    EXPECT_FALSE(fixture.container->annotations().contains(shape));
    // The width goes from 40 to 0, and the owner is not told of a finished resize for a shape that
    // was removed.
    EXPECT_EQ(fixture.recorder->count("didEndResize"), 0);
    SessionFixture::endPass();
    // First the removal, then the resize.
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().contains(shape));
    fixture.session->performUndo();
    EXPECT_EQ(shape->size(), QSizeF(40, 40));
}

// An open outline without area still has length: a resize keeps it.
TEST(ToolSession, ALevelOrUprightLineSurvivesAShiftResizeAlongIt)
{
    struct Case
    {
        const char *name;
        QPointF start;
        QPointF end;
        // An offset from the end, not a point: the level case drags from (140, 120) to (160, 120).
        QPointF pull;
    };
    const Case cases[] = {
        { "level", { 100, 120 }, { 140, 120 }, { 20, 0 } },
        { "upright", { 120, 100 }, { 120, 140 }, { 0, 20 } },
    };
    for (const Case &line : cases) {
        SCOPED_TRACE(line.name);
        // A fresh fixture for each case, so the count of finished resizes starts at zero.
        SessionFixture fixture;
        auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        platform::BezierPath path;
        path.moveTo(line.start);
        path.lineTo(line.end);
        // Replaces the unit rectangle by a two-point path in document coordinates. Its bounds have
        // no height or no width, which a check of the area alone would take for a collapsed shape.
        shape->setAsCanonicalPath(path);
        fixture.place(shape);
        fixture.selectTool();
        fixture.select({ shape });
        fixture.undo->removeAllActions();

        fixture.drag(line.end, line.end + line.pull, kShift);
        EXPECT_TRUE(fixture.container->annotations().contains(shape));
        EXPECT_EQ(fixture.recorder->count("didEndResize"), 1);
        // Both sides are rounded to whole numbers, so tiny floating-point remainders do not
        // matter. The level line must run from 100 to 160 at y = 120.
        EXPECT_EQ(shape->transformedPath().bounds().toRect(), QRectF(line.start, line.end + line.pull).toRect())
            << "longer, still flat";
    }
}

TEST(ToolSession, AStraightLineShiftResizedFromItsEndStaysLevel)
{
    SessionFixture fixture;
    auto line = std::make_shared<KLStraightLine>();
    line->initLineInLayer(nullptr, nullptr);
    // The line takes its points from the location: set it, then start; set it again, then
    // continue. Swapping a pair would use the wrong point.
    line->moveToLocation({ 100, 120 });
    line->initialLineCreation();
    line->moveToLocation({ 140, 120 });
    line->continueLineCreation();
    fixture.place(line);
    fixture.selectTool();
    fixture.select({ line });
    fixture.undo->removeAllActions();

    // The pointer ends 4 above the line, and Shift has to drop that part. The height is compared
    // exactly, while the width only has to exceed the old 40.
    fixture.drag({ 140, 120 }, { 170, 124 }, kShift);
    ASSERT_TRUE(fixture.container->annotations().contains(line));
    const QRectF bounds = line->transformedPath().bounds();
    EXPECT_EQ(bounds.height(), 0.0);
    EXPECT_GT(bounds.width(), 40.0);
}

TEST(ToolSession, PausedBehavioursGetNoEventsButBeginResignAndDraw)
{
    auto session = std::make_shared<KLAnnotationToolSessionManager>();
    auto paused = std::make_shared<LoggingBehavior>(QStringLiteral("same"));
    auto active = std::make_shared<LoggingBehavior>(QStringLiteral("same"));
    // Both are added, and one paused, before the fixture takes the session, so both are present
    // when it begins.
    session->addBehavior(paused);
    session->addBehavior(active);
    session->pauseBehavior(paused);
    SessionFixture fixture(session);
    fixture.press({ 1, 1 });
    fixture.keyDown(12);
    session->drawInRect({ 0, 0, 10, 10 });
    // The lookup finds the one added first, paused or not.
    EXPECT_EQ(session->behaviorWithId(QStringLiteral("same")), paused);
    session->endSession();
    EXPECT_EQ(paused->calls, QStringList({ "begin", "draw", "resign" }));
    EXPECT_EQ(active->calls, QStringList({ "begin", "mouseDown", "keyDown", "draw", "resign" }));
    // Ending the session also drops its behaviours, after they have been told to resign.
    EXPECT_EQ(session->behaviorWithId(QStringLiteral("same")), nullptr);
}

} // namespace
