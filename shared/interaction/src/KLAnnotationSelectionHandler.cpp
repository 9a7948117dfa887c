/*
 * Decides what a press on the canvas means and hands the rest of the gesture to a suitable
 * handler. mouseDown hit-tests the annotations, reduces the result to one annotation, part code
 * and mode, updates the selection and pushes the handler for that mode on the event manager's
 * stack, then replays the press to it. If nothing takes over, a rubber band may start instead. A
 * close knob is the exception: it is cached at the press and acted on at the release. Hover,
 * modifier and key events work on the current selection, and arrow keys push a dragger.
 */
#include "shared/interaction/KLAnnotationSelectionHandler.h"

#include "shared/interaction/KLAnnotationAllSelectModeDatasource.h"
#include "shared/interaction/KLAnnotationDeselectionHandler.h"
#include "shared/interaction/KLAnnotationDragger.h"
#include "shared/interaction/KLAnnotationRemoveAction.h"
#include "shared/interaction/KLAnnotationResizer.h"
#include "shared/interaction/KLAnnotationRotator.h"
#include "shared/interaction/KLAnnotationRubberbanSelector.h"
#include "shared/interaction/KLAnnotationSelectModeDelegate.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"
#include "shared/interaction/KLCloseKnobHandler.h"
#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLEditor.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLInteractionVariant.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLPartCode.h"
#include "shared/interaction/KLTextEditor.h"
#include "shared/interaction/KLTextResizer.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"
#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLTextEditing.h"

#include "platform/graphics/Geometry.h"

#include <algorithm>

using Info = KLAnnotationSelectionInfo;

namespace {
// Either key alone is enough to extend a selection, since callers test for a non-zero overlap with
// this mask.
constexpr quint64 kShiftOrCommand = platform::Event::kShiftKeyMask | platform::Event::kCommandKeyMask;

bool commandHeld(const platform::Event &event)
{
    return event.modifierFlags() & platform::Event::kCommandKeyMask;
}

// The mode a knob or control point asks for.
qint64 knobMode(qint32 partCode)
{
    switch (partCode) {
    case KLPartCode::kResizeKnob:
        return Info::kResizeMode;
    case KLPartCode::kControlPoint:
        return Info::kControlPointMode;
    case KLPartCode::kRotateKnob:
        return Info::kRotateMode;
    // mouseDown gets here with kTextBoxResizeKnob, the one knob code it passes in that has no case
    // of its own.
    default:
        return Info::kTextResizeMode;
    }
}

// A range test, so it depends on the arrow codes being contiguous, with left the lowest and up the
// highest.
bool isArrowKey(int keyCode)
{
    return keyCode >= KLKeyCode::kLeftArrow && keyCode <= KLKeyCode::kUpArrow;
}
} // namespace

std::shared_ptr<KLAnnotationAllSelectModeDatasource> KLAnnotationSelectionHandler::selectActionModeDatasource() const
{
    return datasourceAs<KLAnnotationAllSelectModeDatasource>();
}

std::shared_ptr<KLAnnotationSelectModeDelegate> KLAnnotationSelectionHandler::selectActionModeDelegate() const
{
    return delegateAs<KLAnnotationSelectModeDelegate>();
}

QRectF KLAnnotationSelectionHandler::activeCursorRectangle() const
{
    const KLToolsSessionView *view = handlerSourceView();
    return view ? view->visibleRect() : platform::geom::zeroRect();
}

void KLAnnotationSelectionHandler::willHitAnnotation(bool hit, const platform::Event &event, qint32 partCode,
                                                     const KLAnnotationObject &annotation)
{
    if (const auto target = selectActionModeDelegate())
        target->willHitAnnotation(hit, event, partCode, annotation);
}

void KLAnnotationSelectionHandler::didHitAnnotation(bool hit, const platform::Event &event, qint32 partCode,
                                                    const KLAnnotationObject &annotation)
{
    if (const auto target = selectActionModeDelegate())
        target->didHitAnnotation(hit, event, partCode, annotation);
}

// Turns the raw hit into the part code the handler acts on, with kNothing for a hit that must be
// ignored. A close knob skips the selectable and datasource checks, so it still responds on an
// annotation that cannot be selected. Both the press and the hover go through here, which keeps
// the cursor in step with what a click would find.
qint32 KLAnnotationSelectionHandler::filteredPartCode(const KLAnnotationObject &annotation, const QPointF &point,
                                                      int clickCount, const KLAnnotationAllSelectModeDatasource &source,
                                                      KLAnnotationObjects *vetoedBodies) const
{
    qint32 code = qint32(annotation->hitTest(point));
    if (code != KLPartCode::kCloseKnob) {
        if (!annotation->isSelectable()) {
            code = KLPartCode::kNothing;
        } else if (!source.shouldSelectAnnotationPart(annotation, code)) {
            // Just refused body hits are reported back; hover passes null because it has nobody to
            // tell.
            if (code == KLPartCode::kBody && vetoedBodies)
                vetoedBodies->append(annotation);
            code = KLPartCode::kNothing;
        } else if ((code == KLPartCode::kTextArea || code == KLPartCode::kTextBody) && clickCount == 1) {
            // One click on text is treated as a click on the body, so it selects or drags. A
            // double click keeps its text code and leads to text editing.
            code = KLPartCode::kBody;
        }
    }
    if (code == KLPartCode::kRotateKnob && !annotation->isRotatable())
        code = KLPartCode::kNothing;
    return code;
}

void KLAnnotationSelectionHandler::mouseDown(const platform::Event &event)
{
    KLBaseEventHandler::mouseDown(event);
    // mouseUp leaves the cached close knob in place, so it must be dropped here; otherwise the
    // release of a later press would run the removal again.
    mCachedSelectionInfo.reset();
    const auto source = selectActionModeDatasource();
    if (!source)
        return;
    const KLAnnotationsContainerInterface *container = source->annotationsContainer();
    const KLAnnotationObjects annotations = container ? container->annotations() : KLAnnotationObjects();
    const QPointF point = mMouseDownPoint;
    const bool command = commandHeld(event);
    Info info;
    KLAnnotationObjects vetoed;
    bool claimed = false;
    bool walkEnds = false;

    // Walks from the end of the container to its start. Normally the first annotation to claim the
    // press keeps it, but the later ones are still visited because a knob may outrank that claim.
    for (auto entry = annotations.crbegin(); entry != annotations.crend() && !walkEnds; ++entry) {
        const KLAnnotationObject &annotation = *entry;
        const qint32 code = filteredPartCode(annotation, point, event.clickCount(), *source, &vetoed);
        switch (code) {
        case KLPartCode::kResizeKnob:
        case KLPartCode::kControlPoint:
        case KLPartCode::kRotateKnob:
        case KLPartCode::kTextBoxResizeKnob: {
            const bool selected = annotation->selectionState();
            // A knob of a selected annotation beats an earlier claim and ends the walk. If the
            // body of A claims the press and selected B, earlier in the container, has its resize
            // knob at the same point, the result is B in resize mode. A knob of an unselected
            // annotation counts only when nothing has claimed the press yet.
            if (!claimed || selected)
                info = Info(annotation, code, knobMode(code));
            claimed = true;
            walkEnds = selected;
            break;
        }
        case KLPartCode::kBody:
            // A body hit outside the canvas bounds claims nothing, and the walk goes on.
            if (!source->isFitsWithinCanvasBounds(point))
                break;
            if (!claimed) {
                info = Info(annotation, code, command ? Info::kDeselectMode : Info::kDragMode);
                KLCursorController *cursors = source->cursorManager();
                // The closed hand shows at once only where a drag could start on something already
                // selected; locked annotations keep their cursor.
                if (!command && annotation->selectionState() && !annotation->isLocked() && cursors)
                    cursors->setCurrentCursor(QCursor(Qt::ClosedHandCursor), platform::geom::zeroRect());
            }
            claimed = true;
            break;
        case KLPartCode::kTextArea:
        case KLPartCode::kTextBody:
        case KLPartCode::kCanvasBody:
            if (!claimed) {
                // Text codes get this far only if filteredPartCode did not turn them into a body,
                // so they mean editing. On the canvas body, Command chooses between deselecting
                // and selecting.
                const qint64 mode = code != KLPartCode::kCanvasBody ? Info::kTextEditMode
                    : command                                       ? Info::kDeselectMode
                                                                    : Info::kSelectMode;
                info = Info(annotation, code, mode);
            }
            claimed = true;
            break;
        case KLPartCode::kCloseKnob:
            // Takes the press even if a body visited earlier has already claimed it.
            info = Info(annotation, code, Info::kCloseKnobMode);
            claimed = true;
            break;
        default:
            break;
        }
    }

    // Refused annotations are reported whether or not another one claimed the press.
    if (!vetoed.isEmpty()) {
        if (const auto target = selectActionModeDelegate())
            target->didHitOnObject(vetoed);
    }
    // The press hit nothing usable: clear the selection if the datasource allows it, report the
    // miss with a null annotation, then perhaps start a rubber band.
    if (!claimed) {
        if (source->supportsDeselection())
            clearSelection();
        didHitAnnotation(false, event, KLPartCode::kNothing, nullptr);
        if (source->shouldEnableRubberbandSelection())
            startRubberBand(event);
        return;
    }
    // The annotation is removed on mouseUp, so the press neither selects it nor notifies the
    // delegate of a hit.
    if (info.selectionModeAction() == Info::kCloseKnobMode) {
        mCachedSelectionInfo = info;
        return;
    }
    // The delegate hears of the hit before the selection changes, and again once the new handler
    // has received the press.
    willHitAnnotation(true, event, info.sPartCode(), info.sAnnotation());
    activateSelectionModeHandlerUsingInfo(info, event);
    const KLEventManager *stack = source->eventManager();
    const std::shared_ptr<KLBaseEventHandler> current = stack ? stack->currentEventHandler() : nullptr;
    // The handler was pushed during this very press and has not seen it, so the event is passed on
    // by hand. The test against this prevents endless recursion.
    if (current && current.get() != this)
        current->mouseDown(event);
    didHitAnnotation(true, event, info.sPartCode(), info.sAnnotation());
    // Looked up again because the stack may have changed while the press was handled. If this
    // handler is still on top, as after a press on a locked body or in select mode, the drag that
    // follows may draw a rubber band.
    const std::shared_ptr<KLBaseEventHandler> after = stack ? stack->currentEventHandler() : nullptr;
    if (after.get() == this)
        startRubberBand(event);
}

void KLAnnotationSelectionHandler::startRubberBand(const platform::Event &event)
{
    const auto source = selectActionModeDatasource();
    // Checked here for both callers; the miss branch of mouseDown also asks
    // shouldEnableRubberbandSelection first.
    if (!source || !source->supportsRubberbandSelection())
        return;
    activateSelectionModeHandlerUsingInfo(Info(nullptr, KLPartCode::kNothing, Info::kRubberbandMode), event);
    const KLEventManager *stack = source->eventManager();
    const std::shared_ptr<KLBaseEventHandler> current = stack ? stack->currentEventHandler() : nullptr;
    if (current && current.get() != this)
        current->mouseDown(event);
}

// Maps a mode to the handler that carries it out. Returning this means that no other handler is
// needed, and null means that the mode is not allowed here; both leave the stack as it is. Locked
// annotations get no resize, drag, rotate, text resize or text edit handler.
std::shared_ptr<KLBaseEventHandler> KLAnnotationSelectionHandler::followUpHandler(const Info &info)
{
    const KLAnnotationObject &annotation = info.sAnnotation();
    const bool locked = annotation && annotation->isLocked();
    const qint64 mode = info.selectionModeAction();
    // Compares modes by number, so the order of the mode constants matters: outside the main app,
    // every mode above kRotateMode gets no handler. A new mode must be placed with this in mind.
    if (!KLInteractionVariant::isMainApp() && mode > Info::kRotateMode)
        return nullptr;
    switch (mode) {
    case Info::kSelectMode:
        // Needs this object to be owned by a shared_ptr.
        return shared_from_this();
    case Info::kDeselectMode: {
        auto handler = std::make_shared<KLAnnotationDeselectionHandler>();
        handler->setAnnotation(annotation);
        return handler;
    }
    case Info::kResizeMode:
        return locked ? nullptr : std::make_shared<KLAnnotationResizer>();
    case Info::kDragMode:
        return locked || !annotation || !annotation->isDraggable() ? nullptr : std::make_shared<KLAnnotationDragger>();
    case Info::kRotateMode:
        return locked ? nullptr : std::make_shared<KLAnnotationRotator>();
    case Info::kControlPointMode:
        return std::make_shared<KLEditor>();
    case Info::kTextResizeMode: {
        if (locked)
            return nullptr;
        auto handler = std::make_shared<KLTextResizer>();
        handler->setTextObject(annotation);
        return handler;
    }
    case Info::kRubberbandMode:
        return std::make_shared<KLAnnotationRubberbanSelector>();
    case Info::kTextEditMode: {
        // Text editing also requires that the annotation implements KLTextEditing; a null
        // annotation fails the cast too.
        if (locked || !dynamic_cast<KLTextEditing *>(annotation.get()))
            return nullptr;
        auto handler = std::make_shared<KLTextEditor>();
        handler->setTargetObject(annotation);
        return handler;
    }
    default:
        // The close knob has no handler of its own.
        return nullptr;
    }
}

// Selects the annotation and then pushes the handler for the mode. Selection does not depend on
// having a handler, so a press on a locked annotation still selects it. The new handler gets its
// datasource and delegate before it goes on the stack, because it uses them from its first event.
void KLAnnotationSelectionHandler::activateSelectionModeHandlerUsingInfo(const Info &info, const platform::Event &event)
{
    const std::shared_ptr<KLBaseEventHandler> handler = followUpHandler(info);
    if (handler && handler.get() != this) {
        handler->setDatasource(datasource());
        handler->setDelegate(delegate());
    }
    const qint64 mode = info.selectionModeAction();
    // Drops a multiple selection first, so that the text about to be edited ends up selected
    // alone.
    if (mode == Info::kTextEditMode && datasourceSelection().size() >= 2)
        clearSelection();
    // A rubber band has no annotation and must leave the current selection untouched at its start.
    if (mode != Info::kRubberbandMode)
        selectAnnotation(info.sAnnotation(), event);
    if (!handler || handler.get() == this)
        return;
    const bool singleGesture = std::dynamic_pointer_cast<KLAnnotationResizer>(handler)
        || std::dynamic_pointer_cast<KLAnnotationRotator>(handler);
    // Resizing and rotating work on one annotation, so this is tested after the selection was
    // updated. If A is selected and a Shift press on a knob of B adds B, the count is 2 and no
    // handler is pushed.
    if (singleGesture && datasourceSelection().size() >= 2)
        return;
    const auto source = selectActionModeDatasource();
    KLEventManager *stack = source ? source->eventManager() : nullptr;
    if (stack && stack->currentEventHandler() != handler)
        stack->pushEventHandler(handler);
}

// An annotation that is already selected is left alone, so pressing one member of a group keeps
// the group together for a drag.
void KLAnnotationSelectionHandler::selectAnnotation(const KLAnnotationObject &annotation, const platform::Event &event)
{
    if (!annotation || annotation->selectionState())
        return;
    // Without Shift or Command the annotation replaces the whole selection.
    if (!(event.modifierFlags() & kShiftOrCommand)) {
        makeSelectAction().executeSelection({ annotation });
        return;
    }
    const KLAnnotationObjects selection = datasourceSelection();
    // A container type annotation never joins others; it can be selected only when nothing else
    // is.
    if (!selection.isEmpty() && annotation->isContainerTypeSelection())
        return;
    // Command shows the rotate knob on a first annotation. When a second one joins, the first goes
    // back to its resize knob, since a group is not rotated.
    if (commandHeld(event)) {
        if (selection.isEmpty())
            annotation->changeSelectionKnobTo(KLDrawableObject::kRotateMode);
        else if (selection.size() == 1)
            selection.first()->changeSelectionKnobTo(KLDrawableObject::kResizeMode);
    }
    // The reverse of the container rule above: a container selected alone is replaced instead of
    // extended.
    if (selection.size() == 1 && selection.first()->isContainerTypeSelection())
        makeSelectAction().executeSelection({ annotation });
    else
        makeSelectAction().executeAddSelection({ annotation }, false);
}

void KLAnnotationSelectionHandler::clearSelection()
{
    makeSelectAction().executeSelection({});
}

// Completes a close knob press; after any other press the cache is empty and nothing happens.
void KLAnnotationSelectionHandler::mouseUp(const platform::Event &)
{
    if (!mCachedSelectionInfo || !mCachedSelectionInfo->sAnnotation())
        return;
    auto closeKnob = KLBaseEventHandler::eventHandlerWithDatasource<KLCloseKnobHandler>(datasource(), delegate());
    closeKnob->executeRemoveAnnotationAction(mCachedSelectionInfo->sAnnotation());
}

void KLAnnotationSelectionHandler::mouseMoved(const platform::Event &event)
{
    const auto source = selectActionModeDatasource();
    if (!source)
        return;
    const QPointF point = locationInSourceView(event);
    // With forwarding on, a pointer over no annotation resets the cursor through the datasource
    // and stops there. With it off, the cursor controller decides at every position.
    if (source->shouldForwardCursorChangeToNextHandler()) {
        const KLAnnotationsContainerInterface *container = source->annotationsContainer();
        const KLAnnotationObjects annotations = container ? container->annotations() : KLAnnotationObjects();
        const bool overAnnotation = std::any_of(annotations.crbegin(), annotations.crend(), [&](const KLAnnotationObject &annotation) {
            return filteredPartCode(annotation, point, event.clickCount(), *source, nullptr) != KLPartCode::kNothing;
        });
        if (!overAnnotation) {
            source->resetCursor();
            return;
        }
    }
    KLCursorController *cursors = source->cursorManager();
    if (!cursors)
        return;
    const KLAnnotationObjects selection = datasourceSelection();
    // For several annotations, the lock of the last one in the selection settles the cursor for
    // all.
    if (selection.isEmpty() || selection.last()->isLocked())
        cursors->resetCursorToNormalState();
    else
        cursors->setResizeCursorAtPoint(point, &event);
}

// Holding Command switches a single rotatable annotation to its rotate knob, and letting go brings
// the resize knob back. Larger selections keep their knobs.
void KLAnnotationSelectionHandler::flagsChanged(const platform::Event &event)
{
    const KLAnnotationObjects selection = datasourceSelection();
    if (selection.size() == 1 && selection.first()->supportsRotation())
        selection.first()->changeSelectionKnobTo(commandHeld(event) ? KLDrawableObject::kRotateMode
                                                                    : KLDrawableObject::kResizeMode);
    if (KLToolsSessionView *view = handlerSourceView()) {
        // The pointer has not moved, but the knob under it may have changed, so a mouse move is
        // made up at the current position with the new modifiers to refresh the cursor.
        view->mouseMoved(platform::Event::mouseEvent(platform::EventType::MouseMoved, view->mouseLocationInWindow(),
                                                     event.modifierFlags(), 0.0, view->eventWindow(), 0, 0.0));
    }
}

void KLAnnotationSelectionHandler::keyDown(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::keyDown(event);
    const auto source = selectActionModeDatasource();
    if (!source)
        return;
    const int key = event.keyCode();
    const KLAnnotationObjects selection = datasourceSelection();
    if (key == KLKeyCode::kDelete || key == KLKeyCode::kForwardDelete) {
        // The selection is split: annotations that may not be deleted are reported one at a time,
        // while the rest go to the remover in a single call.
        KLAnnotationObjects deletable;
        for (const KLAnnotationObject &annotation : selection) {
            if (source->isDeletable(annotation))
                deletable.append(annotation);
            else
                source->handleNotDeletable(annotation);
        }
        const std::shared_ptr<KLAnnotationRemoveAction> remover = source->annotationDeleteActionHandler();
        if (!deletable.isEmpty() && remover)
            remover->executeRemoveAnnotationsAction(deletable);
    } else if (key == KLKeyCode::kEscape) {
        clearSelection();
    } else if (isArrowKey(key)) {
        // One locked or undraggable annotation stops the move for the whole selection.
        const bool movable = std::all_of(selection.cbegin(), selection.cend(), [](const KLAnnotationObject &annotation) {
            return !annotation->isLocked() && annotation->isDraggable();
        });
        KLEventManager *stack = source->eventManager();
        if (!movable || !stack)
            return;
        // The dragger does the moving. It is given this key event directly, as it was not on the
        // stack when the key went down; without that, the first press would move nothing.
        stack->pushEventHandler(KLBaseEventHandler::eventHandlerWithDatasource<KLAnnotationDragger>(datasource(), delegate()));
        if (const std::shared_ptr<KLBaseEventHandler> dragger = stack->currentEventHandler())
            dragger->keyDown(event);
    }
}

void KLAnnotationSelectionHandler::keyUp(const platform::Event &)
{
    resetGuidelinesAndRefreshBounds();
}
