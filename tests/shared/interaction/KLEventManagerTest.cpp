/*
 * Checks the stack of event handlers and the gesture bookkeeping of the base handler. Handlers
 * note their begin and resign calls in one shared log, which shows the order in which the stack
 * calls them. The base handler is fed mouse events through a datasource that supplies its view,
 * and the dummy handler is checked for leaving that source's stack on mouse up.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLDummyHandler.h"
#include "shared/interaction/KLEventHandlerDatasource.h"
#include "shared/interaction/KLEventManager.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// A handler that writes its begin and resign into a shared log.
class LoggingHandler : public KLBaseEventHandler
{
public:
    // The log is kept by reference, so it must outlive the handler; the tests declare it first for
    // that reason.
    LoggingHandler(QString name, QStringList &log) : mName(std::move(name)), mLog(log) {}

    void beginEventHandler() override { mLog.append(mName + QStringLiteral(" begin")); }
    void resignEventHandler() override { mLog.append(mName + QStringLiteral(" resign")); }

    // These accessors open the base class's gesture fields to the tests, which could not read them
    // from outside the class.
    const QPointF &downPoint() const { return mMouseDownPoint; }
    const QPointF &dragPoint() const { return mMouseDragPoint; }
    const QPointF &dragOffset() const { return mDragOffset; }
    const QPointF &downToDragOffset() const { return mMouseDowntoDragOffset; }

private:
    QString mName;
    QStringList &mLog;
};

// Serves a handler its view and stack.
class StackSource : public KLEventHandlerDatasource
{
public:
    TestView view;
    KLEventManager stack;

    // The interface asks for mutable pointers from const methods, so the const of the members has
    // to be cast away here and below.
    KLToolsSessionView *sourceView() const override { return const_cast<TestView *>(&view); }
    KLEventManager *eventManager() const override { return const_cast<KLEventManager *>(&stack); }
};

TEST(EventManager, PushesOnTopAndPopsBackInOrder)
{
    QStringList log;
    KLEventManager stack;
    auto a = std::make_shared<LoggingHandler>(QStringLiteral("A"), log);
    auto b = std::make_shared<LoggingHandler>(QStringLiteral("B"), log);
    stack.pushEventHandler(a);
    stack.pushEventHandler(b);
    EXPECT_EQ(stack.currentEventHandler(), b);
    EXPECT_EQ(b->nextEventHandler(), a);
    EXPECT_EQ(stack.nextEventHandler(b.get()), a);
    // The bottom handler and a handler that is not on the stack both give null, so null alone does
    // not tell the two apart.
    EXPECT_EQ(stack.nextEventHandler(a.get()), nullptr);
    LoggingHandler stranger(QStringLiteral("C"), log);
    EXPECT_EQ(stack.nextEventHandler(&stranger), nullptr);

    stack.popEventHandler();
    EXPECT_EQ(stack.currentEventHandler(), a);
    // Popping also clears the popped handler's link, so it no longer leads to the handler beneath
    // it.
    EXPECT_EQ(b->nextEventHandler(), nullptr);
    // A neither resigns when B covers it nor begins again when B is popped.
    EXPECT_EQ(log, QStringList({ "A begin", "B begin", "B resign" }));
}

TEST(EventManager, CleanupResignsFromTheTopAndEmptyStacksIgnorePops)
{
    QStringList log;
    KLEventManager stack;
    // A pop from an empty stack and a push of null must both pass without effect; the empty stack
    // and exact log below would show a leftover entry.
    stack.popEventHandler();
    stack.pushEventHandler(nullptr);
    for (const char *name : { "A", "B", "C" })
        stack.pushEventHandler(std::make_shared<LoggingHandler>(QString::fromLatin1(name), log));
    // Drops the three begin entries, so that the log compared below holds only what cleanup
    // writes.
    log.clear();
    stack.cleanup();
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_EQ(log, QStringList({ "C resign", "B resign", "A resign" }));
    EXPECT_EQ(stack.currentEventHandler(), nullptr);
}

TEST(BaseEventHandler, KeepsWholePointsAndOffsetsOfAGesture)
{
    QStringList log;
    auto source = std::make_shared<StackSource>();
    // With the view's origin at zero, the offset of the view does not enter the expected points.
    source->view.origin = QPointF();
    auto handler = std::make_shared<LoggingHandler>(QStringLiteral("A"), log);
    handler->setDatasource(source);
    const auto at = [](EventType type, QPointF point) { return Event::mouseEvent(type, point, 0, 0, nullptr); };

    handler->mouseDown(at(EventType::LeftMouseDown, { 3.9, 7.1 }));
    // x is rounded down and y up: 3.9 becomes 3 and 7.1 becomes 8.
    EXPECT_EQ(handler->downPoint(), QPointF(3, 8));

    handler->mouseDown(at(EventType::LeftMouseDown, { 10.4, 20.2 }));
    EXPECT_EQ(handler->downPoint(), QPointF(10, 21));
    handler->mouseDragged(at(EventType::LeftMouseDragged, { 15.7, 20.9 }));
    EXPECT_EQ(handler->dragPoint(), QPointF(15, 21));
    // The offset is taken between rounded points: 15 - 10 gives 5, and 21 - 21 gives 0 although
    // the raw y moved by 0.7.
    EXPECT_EQ(handler->dragOffset(), QPointF(5, 0));
    EXPECT_EQ(handler->downToDragOffset(), QPointF(5, 0));
    handler->mouseDragged(at(EventType::LeftMouseDragged, { 18.2, 25.1 }));
    EXPECT_EQ(handler->dragPoint(), QPointF(18, 26));
    // The drag offset counts from the previous drag point, (18 - 15, 26 - 21), while the offset
    // below counts from the mouse down, (18 - 10, 26 - 21).
    EXPECT_EQ(handler->dragOffset(), QPointF(3, 5));
    EXPECT_EQ(handler->downToDragOffset(), QPointF(8, 5));
}

TEST(DummyHandler, IgnoresEverythingAndLeavesTheStackOnMouseUp)
{
    QStringList log;
    auto source = std::make_shared<StackSource>();
    auto below = std::make_shared<LoggingHandler>(QStringLiteral("below"), log);
    auto dummy = KLBaseEventHandler::eventHandlerWithDatasource<KLDummyHandler>(source, nullptr);
    source->stack.pushEventHandler(below);
    source->stack.pushEventHandler(dummy);
    const Event down = Event::mouseEvent(EventType::LeftMouseDown, { 5, 5 }, 0, 0, nullptr);
    dummy->mouseDown(down);
    dummy->mouseDragged(down);
    dummy->mouseMoved(down);
    dummy->keyDown(SessionFixture::keyEvent(EventType::KeyDown, 53));
    // None of the calls above may take the dummy off the stack; only the mouse up below does.
    EXPECT_EQ(source->stack.currentEventHandler(), dummy);
    EXPECT_EQ(dummy->cursor()->shape(), Qt::ArrowCursor);

    dummy->mouseUp(down);
    EXPECT_EQ(source->stack.currentEventHandler(), below);
}

} // namespace
