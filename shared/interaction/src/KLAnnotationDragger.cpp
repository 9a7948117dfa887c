/*
 * Moves the selected annotations with the mouse or the arrow keys. In a mouse gesture the first
 * drag may make copies of the selection when Option is held, the drags move the objects, and mouse
 * up pops the handler and reports to the delegate. An arrow key moves by one step, and releasing
 * the key ends the handler. When a guideline is found, a tick count shared with the base class
 * holds the objects for a number of events.
 */
#include "shared/interaction/KLAnnotationDragger.h"

#include "shared/interaction/KLAnnotationAddAction.h"
#include "shared/interaction/KLAnnotationAllSelectModeDelegate.h"
#include "shared/interaction/KLAnnotationDragActionDatasource.h"
#include "shared/interaction/KLAnnotationOptionDragCreateDatasource.h"
#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLInteractionVariant.h"
#include "shared/interaction/KLKeyCode.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/graphics/Geometry.h"

#include <cmath>

namespace {
void showCursor(KLCursorController *cursors, Qt::CursorShape shape)
{
    if (cursors)
        cursors->setCurrentCursor(QCursor(shape), platform::geom::zeroRect());
}
} // namespace

std::shared_ptr<KLAnnotationDragActionDatasource> KLAnnotationDragger::dragDatasource() const
{
    return datasourceAs<KLAnnotationDragActionDatasource>();
}

std::shared_ptr<KLAnnotationAllSelectModeDelegate> KLAnnotationDragger::dragDelegate() const
{
    return delegateAs<KLAnnotationAllSelectModeDelegate>();
}

void KLAnnotationDragger::popSelf() const
{
    const auto source = dragDatasource();
    if (KLEventManager *stack = source ? source->eventManager() : nullptr)
        stack->popEventHandler();
}

void KLAnnotationDragger::mouseDown(const platform::Event &event)
{
    if (const auto target = dragDelegate())
        target->willStartAnnotationActionDragOnEvent(event);
    // Armed once per gesture, so the Option copy is made at most once.
    mIsFirstDrag = true;
    showCursor(datasourceCursorManager(), Qt::ClosedHandCursor);
    KLAnnotationEventActionBaseHandler::mouseDown(event);
}

// Tells whether a drag event may move the objects. During a hold each event takes one tick off:
// from a count of 3, two events are refused and the third moves, unless the offset passes the
// escape distance earlier. Without guideline support every event moves.
bool KLAnnotationDragger::dragEventMoves()
{
    const auto source = dragDatasource();
    if (!source || !source->shouldSupportGuidelines())
        return true;
    if (KLInteractionVariant::isMainApp() && !isGuidelineDelayRequired() && tickCount() == 0)
        return true;
    setTickCount(tickCount() - 1);
    const bool moves = tickCount() == 0 || mDragOffset.x() > kGuideEscapeDistance || mDragOffset.y() > kGuideEscapeDistance;
    // Drops the ticks left over when the escape distance ended the hold early; otherwise the next
    // event would go on counting them down.
    if (moves)
        setTickCount(0);
    return moves;
}

void KLAnnotationDragger::mouseDragged(const platform::Event &event)
{
    const auto source = dragDatasource();
    // Option counts on the first drag event only; pressing it later makes no copy. The copying
    // comes before the move, which then works on the selection as the copying left it.
    if (mIsFirstDrag && (event.modifierFlags() & platform::Event::kAlternateKeyMask) && source
        && source->supportsOptionDrag() && std::dynamic_pointer_cast<KLAnnotationOptionDragCreateDatasource>(source))
        createCopyOfSelectedObjects();
    mIsFirstDrag = false;
    mShouldDrag = dragEventMoves();
    if (mShouldDrag) {
        if (const auto target = dragDelegate())
            target->didStartAnnotationActionDragOnEvent(event);
        KLAnnotationEventActionBaseHandler::mouseDragged(event);
        moveObjects(mDragOffset);
    }
    // Runs for held events too. mouseUp() enables undo again, so the two must stay paired.
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->disableUndo();
}

void KLAnnotationDragger::mouseUp(const platform::Event &event)
{
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->enableUndo();
    showCursor(datasourceCursorManager(), Qt::OpenHandCursor);
    KLAnnotationEventActionBaseHandler::mouseUp(event);
    // Fetched before popSelf(), so that the delegate can still be told once this handler is off
    // the stack.
    const auto target = dragDelegate();
    popSelf();
    if (!target)
        return;
    // A zero offset in both coordinates means the objects were not dragged, and the delegate hears
    // of a start that came to nothing instead of an ended drag.
    if (mMouseDowntoDragOffset.isNull())
        target->didTermianteAnnotationActionDragStartOnEvent(event);
    else
        target->didEndAnnotationActionDragOnEvent(event);
}

// The keyboard's counterpart of dragEventMoves(), without an escape distance: a hold has to be
// waited out, so a count of 3 swallows two presses and the third moves.
bool KLAnnotationDragger::keyStepMoves()
{
    if (!isGuidelineDelayRequired() && tickCount() == 0)
        return true;
    setTickCount(tickCount() - 1);
    return tickCount() == 0;
}

void KLAnnotationDragger::keyDown(const platform::Event &event)
{
    // Rounded down, so the objects move by whole units. The y axis points up, which is why the
    // down arrow has the negative step.
    const qreal step = std::floor((event.modifierFlags() & platform::Event::kShiftKeyMask) ? shiftMoveOffset : moveOffset);
    QPointF offset;
    switch (event.keyCode()) {
    case KLKeyCode::kLeftArrow:
        offset = { -step, 0 };
        break;
    case KLKeyCode::kRightArrow:
        offset = { step, 0 };
        break;
    case KLKeyCode::kDownArrow:
        offset = { 0, -step };
        break;
    case KLKeyCode::kUpArrow:
        offset = { 0, step };
        break;
    // Escape ends the handler at once, without waiting for the key to be released, and the
    // delegate hears the same end call as after a drag.
    case KLKeyCode::kEscape: {
        KLAnnotationEventActionBaseHandler::keyDown(event);
        const auto target = dragDelegate();
        popSelf();
        if (target)
            target->didEndAnnotationActionDragOnEvent(event);
        return;
    }
    default:
        return;
    }
    const auto target = dragDelegate();
    if (target)
        target->willStartAnnotationActionDragOnEvent(event);
    // A held step moves nothing, yet the delegate still gets the calls before and after it.
    if (keyStepMoves())
        moveObjects(offset);
    if (target)
        target->didStartAnnotationActionDragOnEvent(event);
}

void KLAnnotationDragger::keyUp(const platform::Event &event)
{
    resetGuidelinesAndRefreshBounds();
    setGuidelineDelayRequired(false);
    // Cleared here as well, because resetGuidelinesAndRefreshBounds() returns early and leaves the
    // count when guidelines are not supported.
    setTickCount(0);
    const auto target = dragDelegate();
    popSelf();
    if (target)
        target->didEndAnnotationActionDragOnEvent(event);
}

// Modifiers are read from each event here and not tracked, so their changes go on to the handler
// below.
void KLAnnotationDragger::flagsChanged(const platform::Event &event)
{
    if (const std::shared_ptr<KLBaseEventHandler> below = nextEventHandler())
        below->flagsChanged(event);
}

void KLAnnotationDragger::createCopyOfSelectedObjects()
{
    const auto source = dragDatasource();
    const auto creator = std::dynamic_pointer_cast<KLAnnotationOptionDragCreateDatasource>(source);
    if (!source || !creator)
        return;
    const KLAnnotationObjects originals = datasourceSelection();
    makeSelectAction().executeDeselection(originals);
    KLAnnotationObjects copies;
    for (const KLAnnotationObject &original : originals) {
        // Locked objects and those that can't be copied stay behind deselected: three originals
        // with one locked give two copies at most.
        if (original->isLocked() || !original->supportsCopy())
            continue;
        const KLAnnotationObject copy = original->copyWithZone();
        if (!copy)
            continue;
        // The copies get the datasource's undo manager and lose their lock before the add action
        // receives them; a locked copy would be skipped by moveObjects().
        copy->setCurrentUndoManager(source->undoManager());
        if (copy->isLocked())
            copy->setLockState(false);
        copies.append(copy);
    }
    const std::shared_ptr<KLAnnotationAddAction> adder = creator->annotationCreateActionHandler();
    if (!copies.isEmpty() && adder)
        adder->executeAddAnnotationsAction(copies);
}

void KLAnnotationDragger::moveObjects(const QPointF &offset) const
{
    moveObjects(datasourceSelection(), offset);
}

// Null, locked and undraggable annotations are passed over while the others in the same selection
// move.
void KLAnnotationDragger::moveObjects(const KLAnnotationObjects &annotations, const QPointF &offset)
{
    for (const KLAnnotationObject &annotation : annotations) {
        if (annotation && !annotation->isLocked() && annotation->isDraggable())
            annotation->moveBy(offset);
    }
}
