/*
 * Runs one annotation session: mouse events are moved to document coordinates, checked and given
 * to the handler on top of an event stack, then to the behaviours. Activating a tool puts its
 * creator on that stack, with a selection handler above it unless the tool is an event action
 * tool. A miss reported through didHitAnnotation can then be passed on to the creator. Changes to
 * the container register their inverse for undo and tell the delegate. beginSession builds the
 * event stack and the managers, so it comes before any events, and endSession takes them down
 * again.
 */
#include "shared/interaction/KLAnnotationToolSessionManager.h"

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLAnnotationDragger.h"
#include "shared/interaction/KLAnnotationResizer.h"
#include "shared/interaction/KLAnnotationRotator.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDatasource.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"
#include "shared/interaction/KLBaseTool.h"
#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLEditor.h"
#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLEventBehavior.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLInteractionVariant.h"
#include "shared/interaction/KLPropertiesHandler.h"
#include "shared/interaction/KLSpaceDragger.h"
#include "shared/interaction/KLTextEditor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"
#include "shared/annotations/KLDrawableObject.h"
#include "shared/geometry/BezierPathQuartz.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Geometry.h"
#include "platform/input/Event.h"

#include <algorithm>

namespace {
// The key of the event in "FlagsDidSetEventNotification".
const QString kEventKey = QStringLiteral("Event");

// One closed subpath is enough: an outline with open and closed parts counts as closed, and
// hasCollapsed then asks for an area.
bool closesOutline(const platform::BezierPath &path)
{
    for (int index = 0; index < path.elementCount(); ++index) {
        if (path.elementAt(index) == platform::PathElement::ClosePath)
            return true;
    }
    return false;
}

// A resize has collapsed an annotation when its outline has no extent left:
// no area for a closed outline, neither width nor height for an open one,
// so that a level or upright line stays.
bool hasCollapsed(const KLDrawableObject &annotation)
{
    const platform::BezierPath path = annotation.transformedPath();
    return closesOutline(path) ? !geometry::isValidPath(path) : !geometry::isValidOpenPath(path);
}

// Inserts at the index, kept within the container's end.
void insertWithinContainer(KLAnnotationsContainerInterface &container, const KLAnnotationObject &annotation,
                           qsizetype index)
{
    // The container may have shrunk since the index was noted: index 7 with 3 annotations left
    // becomes 3, which appends, while 0 to 3 stay as they are.
    container.insertObject(annotation, std::clamp<qsizetype>(index, 0, container.annotations().size()));
}

// Makes a move at the pointer's present window position, with timestamp, click count and pressure
// all zero, for the cases where the session itself has to start an event.
platform::Event mouseMovedEvent(const KLToolsSessionView &view, quint64 modifierFlags)
{
    return platform::Event::mouseEvent(platform::EventType::MouseMoved, view.mouseLocationInWindow(), modifierFlags,
                                       0.0, view.eventWindow(), 0, 0.0);
}
} // namespace

KLAnnotationToolSessionManager::KLAnnotationToolSessionManager() = default;

KLAnnotationToolSessionManager::~KLAnnotationToolSessionManager()
{
    // Undo entries are registered with this object as target, so both managers have to drop them
    // before the address becomes invalid. The two may be one and the same, since
    // configureUndoManager takes over the session's manager, and the first is null after
    // endSession.
    for (const std::shared_ptr<KLUndoManager> &undo : { mToolSessionUndoManager, sessionUndoManager() }) {
        if (undo)
            undo->removeAllActionsWithTarget(this);
    }
}

// --- Lifecycle ------------------------------------------------------------------------------

void KLAnnotationToolSessionManager::beginSession()
{
    forgetSelection();
    configureEventManager();
    configureCursorManager();
    configureUndoManager();
    // Comes last, so that behaviours start with the event stack, the cursor controller and the
    // undo manager in place.
    forwardToBehaviors(BehaviourCall::Always, [](KLEventBehavior &behavior) { behavior.beginEventHandler(); });
}

void KLAnnotationToolSessionManager::endSession()
{
    // The order matters: behaviours resign while the stack and the managers still exist, and
    // selection mode is left before cleanupActiveTool, which returns early as long as a selection
    // handler is on top.
    forwardToBehaviors(BehaviourCall::Always, [](KLEventBehavior &behavior) { behavior.resignEventHandler(); });
    removeAllBehaviors();
    cleanupSelectionMode();
    cleanupActiveTool();
    if (KLEventManager *stack = eventManager())
        stack->cleanup();
    mToolSessionEventManager.reset();
    mToolSessionCursorManager.reset();
    mToolSessionUndoManager.reset();
}

void KLAnnotationToolSessionManager::configureEventManager()
{
    mToolSessionEventManager = std::make_shared<KLEventManager>();
}

void KLAnnotationToolSessionManager::configureCursorManager()
{
    mToolSessionCursorManager = std::make_unique<KLCursorController>(this);
}

void KLAnnotationToolSessionManager::configureUndoManager()
{
    mToolSessionUndoManager = sessionUndoManager();
}

// --- Events ----------------------------------------------------------------------------------

std::shared_ptr<KLBaseEventHandler> KLAnnotationToolSessionManager::currentHandler() const
{
    const KLEventManager *stack = eventManager();
    return stack ? stack->currentEventHandler() : nullptr;
}

// Returns true when the event passed the session's check, even if no handler was on the stack;
// mouseUp uses this to decide whether to report the end of a gesture. The handler comes first,
// then the delegate's notice of editing, then the behaviours, so the later ones see the state the
// handler left.
bool KLAnnotationToolSessionManager::routeMouseEvent(const platform::Event &event, EventMethod method,
                                                     bool startsEditing)
{
    if (!eventManager())
        return false;
    const platform::Event translated = translateEvent(event);
    if (!validateEventForSession(translated))
        return false;
    // The local shared pointer keeps the handler alive if the call takes it off the stack.
    if (const std::shared_ptr<KLBaseEventHandler> handler = currentHandler())
        ((*handler).*method)(translated);
    if (startsEditing) {
        if (const auto owner = delegate())
            owner->didStartEditing();
    }
    forwardToBehaviors(BehaviourCall::UnlessPaused,
                       [&](KLEventBehavior &behavior) { (behavior.*method)(translated); });
    return true;
}

void KLAnnotationToolSessionManager::routeKeyEvent(const platform::Event &event, EventMethod method)
{
    if (!eventManager())
        return;
    if (const std::shared_ptr<KLBaseEventHandler> handler = currentHandler())
        ((*handler).*method)(event);
    forwardToBehaviors(BehaviourCall::UnlessPaused, [&](KLEventBehavior &behavior) { (behavior.*method)(event); });
}

void KLAnnotationToolSessionManager::mouseDown(const platform::Event &event)
{
    routeMouseEvent(event, &KLBaseEventHandler::mouseDown, true);
}

void KLAnnotationToolSessionManager::mouseDragged(const platform::Event &event)
{
    routeMouseEvent(event, &KLBaseEventHandler::mouseDragged, false);
}

void KLAnnotationToolSessionManager::mouseMoved(const platform::Event &event)
{
    routeMouseEvent(event, &KLBaseEventHandler::mouseMoved, false);
}

void KLAnnotationToolSessionManager::mouseUp(const platform::Event &event)
{
    if (routeMouseEvent(event, &KLBaseEventHandler::mouseUp, false)) {
        if (const auto owner = delegate())
            owner->didEndGesture();
    }
}

void KLAnnotationToolSessionManager::mouseExited(const platform::Event &event)
{
    routeMouseEvent(event, &KLBaseEventHandler::mouseExited, false);
}

void KLAnnotationToolSessionManager::keyDown(const platform::Event &event)
{
    if (!eventManager())
        return;
    const auto owner = delegate();
    // The delegate has first claim on a key. If it handles the key, the current handler doesn't
    // see it, but the behaviours still do.
    if (owner && owner->handlesKeyDownEvent(event))
        owner->handleKeyDownEvent(event);
    else if (const std::shared_ptr<KLBaseEventHandler> handler = currentHandler())
        handler->keyDown(event);
    forwardToBehaviors(BehaviourCall::UnlessPaused, [&](KLEventBehavior &behavior) { behavior.keyDown(event); });
}

void KLAnnotationToolSessionManager::keyUp(const platform::Event &event)
{
    routeKeyEvent(event, &KLBaseEventHandler::keyUp);
    if (const auto owner = eventManager() ? delegate() : nullptr)
        owner->didEndGesture();
}

void KLAnnotationToolSessionManager::flagsChanged(const platform::Event &event)
{
    routeKeyEvent(event, &KLBaseEventHandler::flagsChanged);
}

void KLAnnotationToolSessionManager::scrollWheel(const platform::Event &event)
{
    if (const auto owner = delegate())
        owner->scrollWheel(event);
}

bool KLAnnotationToolSessionManager::validateEvent(const platform::Event &event) const
{
    return validateEventForSession(translateEvent(event));
}

// Takes the window point into the view, maps it to the document and converts the result back to
// window coordinates, so handlers can go on reading locationInWindow. The other values are carried
// over. Without a view the event comes back unchanged.
platform::Event KLAnnotationToolSessionManager::translateEvent(const platform::Event &event) const
{
    const KLToolsSessionView *view = editorView();
    if (!view)
        return event;
    const QPointF document = view->translatePointToDocument(view->convertPointFromWindow(event.locationInWindow()));
    return platform::Event::mouseEvent(event.type(), view->convertPointToWindow(document), event.modifierFlags(),
                                       event.timestamp(), event.window(), event.clickCount(), event.pressure());
}

bool KLAnnotationToolSessionManager::validateEventForSession(const platform::Event &translated) const
{
    const auto owner = datasource();
    return !owner || owner->validateEvent(translated);
}

void KLAnnotationToolSessionManager::handleKeyDown(const platform::Event &event)
{
    // Goes straight to the handler, past the delegate and the behaviours that keyDown serves, so a
    // delegate that took a key there can pass it on without being asked again.
    if (const std::shared_ptr<KLBaseEventHandler> handler = currentHandler())
        handler->keyDown(event);
}

void KLAnnotationToolSessionManager::didFlagsChange(const platform::Notification &notification)
{
    const QVariant event = notification.userInfo.value(kEventKey);
    if (event.canConvert<platform::Event>())
        flagsChanged(event.value<platform::Event>());
}

void KLAnnotationToolSessionManager::windowDidResignKey()
{
    // A window that is no longer key doesn't get the release of a modifier held at that moment, so
    // a flags change with none set is sent in its place. Without it handlers could go on as if,
    // say, Shift were still down.
    if (const KLToolsSessionView *view = editorView())
        flagsChanged(mouseMovedEvent(*view, 0));
}

// --- Tools and modes -------------------------------------------------------------------------

void KLAnnotationToolSessionManager::activateTool(const std::shared_ptr<KLBaseTool> &tool)
{
    // Passing null just clears the active tool; handlers already on the stack stay there. The
    // former creator isn't popped here and its panel isn't saved, as cleanupActiveTool does that.
    mActiveTool = tool;
    if (!tool)
        return;
    if (const std::shared_ptr<KLPropertiesHandler> panel = tool->getPropertiesController()) {
        panel->setActionId(tool->actionID());
        panel->setSelectionContainer(annotationsSelectionContainer());
    }
    if (const std::shared_ptr<KLBaseEventHandler> creator = tool->getCreator()) {
        creator->setDatasource(shared_from_this());
        creator->setDelegate(shared_from_this());
        if (KLEventManager *stack = eventManager())
            stack->pushEventHandler(creator);
    }
    triggerMouseMovedEvent();
    // The selection handler goes on top of the creator, so a press is first tried on existing
    // annotations and can reach the creator through didHitAnnotation when it misses. An event
    // action tool gets no such handler and its creator stays on top.
    if (shouldActiveSelectionModeForActiveTool())
        activateSelectMode();
}

bool KLAnnotationToolSessionManager::shouldActiveSelectionModeForActiveTool() const
{
    return !std::dynamic_pointer_cast<KLEventActionTool>(mActiveTool);
}

void KLAnnotationToolSessionManager::activateSelectMode()
{
    if (KLEventManager *stack = eventManager())
        stack->pushEventHandler(selectionHandler());
}

std::shared_ptr<KLAnnotationSelectionHandler> KLAnnotationToolSessionManager::selectionHandler()
{
    return KLBaseEventHandler::eventHandlerWithDatasource<KLAnnotationSelectionHandler>(shared_from_this(),
                                                                                        shared_from_this());
}

void KLAnnotationToolSessionManager::triggerMouseMovedEvent()
{
    const KLToolsSessionView *view = sourceView();
    if (!view)
        return;
    // Deferred to the main queue, so the move arrives after the current call has finished changing
    // the stack. The pointer position is read now, but the session is held weakly and its view is
    // looked up again later, as either may be gone by then.
    platform::dispatchMain([session = weak_from_this(), event = mouseMovedEvent(*view, 0)] {
        if (const auto alive = session.lock()) {
            if (KLToolsSessionView *target = alive->sourceView())
                target->mouseMoved(event);
        }
    });
}

void KLAnnotationToolSessionManager::exitSelectionMode()
{
    KLEventManager *stack = eventManager();
    if (!stack)
        return;
    // Up to two handlers go: first a resizer, dragger, rotator or editor working on the selection,
    // then the selection handler under it. With creator, selection, dragger on the stack just the
    // creator is left; with the creator alone nothing is popped.
    if (isSelectionTriggeredMode())
        stack->popEventHandler();
    if (isSelectionMode())
        stack->popEventHandler();
}

void KLAnnotationToolSessionManager::cleanupActiveTool()
{
    // The pop below is for the tool's creator, so it must not run while a selection handler or one
    // of its gestures is on top. Selection mode has to be left first, as endSession does through
    // cleanupSelectionMode.
    if (isSelectionMode() || isSelectionTriggeredMode())
        return;
    if (KLEventManager *stack = eventManager())
        stack->popEventHandler();
    if (mActiveTool) {
        if (const std::shared_ptr<KLPropertiesHandler> panel = mActiveTool->getPropertiesController())
            panel->saveProperties();
    }
    mActiveTool.reset();
}

bool KLAnnotationToolSessionManager::isSelectionMode() const
{
    return bool(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(currentHandler()));
}

bool KLAnnotationToolSessionManager::isSelectionTriggeredMode() const
{
    const std::shared_ptr<KLBaseEventHandler> handler = currentHandler();
    if (std::dynamic_pointer_cast<KLAnnotationResizer>(handler) || std::dynamic_pointer_cast<KLAnnotationDragger>(handler)
        || std::dynamic_pointer_cast<KLAnnotationRotator>(handler))
        return true;
    // Text editors count as part of the selection only in the main app; elsewhere
    // exitSelectionMode leaves an editor on top of the stack alone.
    return KLInteractionVariant::isMainApp()
        && (std::dynamic_pointer_cast<KLEditor>(handler) || std::dynamic_pointer_cast<KLTextEditor>(handler));
}

bool KLAnnotationToolSessionManager::isDragModeActive() const
{
    return bool(std::dynamic_pointer_cast<KLAnnotationDragger>(currentHandler()));
}

bool KLAnnotationToolSessionManager::isResizeModeActive() const
{
    return bool(std::dynamic_pointer_cast<KLAnnotationResizer>(currentHandler()));
}

bool KLAnnotationToolSessionManager::isRotateModeActive() const
{
    return bool(std::dynamic_pointer_cast<KLAnnotationRotator>(currentHandler()));
}

bool KLAnnotationToolSessionManager::isCreationInProgress() const
{
    // True as soon as a creator is on top, even before a press; isAnnotationCreationInProgress
    // asks for a pending object as well.
    const std::shared_ptr<KLBaseEventHandler> handler = currentHandler();
    return std::dynamic_pointer_cast<KLAnnotationCreator>(handler) || std::dynamic_pointer_cast<KLSpaceDragger>(handler);
}

bool KLAnnotationToolSessionManager::isAnnotationCreationInProgress() const
{
    const std::shared_ptr<KLBaseEventHandler> handler = currentHandler();
    if (const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(handler))
        return bool(creator->pendingObject());
    if (const auto spaceDragger = std::dynamic_pointer_cast<KLSpaceDragger>(handler))
        return bool(spaceDragger->pendingObject());
    return false;
}

bool KLAnnotationToolSessionManager::isCreationToolActive() const
{
    // A deprecated creator doesn't count, so didHitAnnotation won't start it and resetCursor does
    // nothing.
    const std::shared_ptr<KLBaseEventHandler> creator = mActiveTool ? mActiveTool->getCreator() : nullptr;
    return creator && !creator->isDeprecated();
}

bool KLAnnotationToolSessionManager::validateAnnotationCreationOnEvent(const platform::Event &event) const
{
    const auto owner = datasource();
    return !owner || owner->validateAnnotationCreationOnEvent(event);
}

std::shared_ptr<KLPropertiesHandler> KLAnnotationToolSessionManager::activeToolPropertyHandler() const
{
    return mActiveTool ? mActiveTool->getPropertiesController() : nullptr;
}

// --- Views, managers and answers ----------------------------------------------------------------

KLToolsSessionView *KLAnnotationToolSessionManager::editorView() const
{
    const auto owner = datasource();
    return owner ? owner->getAnnotationBaseView() : nullptr;
}

std::shared_ptr<KLAnnotationSelectionContainerInterface> KLAnnotationToolSessionManager::annotationsSelectionContainer() const
{
    // The session is itself the container, but shared_from_this() gives a pointer to const in a
    // const method, hence the cast. The session must be owned by a shared_ptr, or
    // shared_from_this() throws.
    return std::const_pointer_cast<KLAnnotationToolSessionManager>(shared_from_this());
}

std::shared_ptr<KLDrawingViewLayer> KLAnnotationToolSessionManager::layerForKey(const QString &key) const
{
    const auto owner = datasource();
    return owner ? owner->layerForKey(key) : nullptr;
}

double KLAnnotationToolSessionManager::zoomFactor() const
{
    const auto owner = datasource();
    return owner ? owner->zoomFactor() : 1.0;
}

bool KLAnnotationToolSessionManager::isDeletable(const KLAnnotationObject &annotation) const
{
    return annotation && !annotation->isLocked() && annotation->supportsDelete();
}

std::shared_ptr<KLAnnotationAddAction> KLAnnotationToolSessionManager::annotationCreateActionHandler() const
{
    return std::const_pointer_cast<KLAnnotationToolSessionManager>(shared_from_this());
}

std::shared_ptr<KLAnnotationRemoveAction> KLAnnotationToolSessionManager::annotationDeleteActionHandler() const
{
    return std::const_pointer_cast<KLAnnotationToolSessionManager>(shared_from_this());
}

std::shared_ptr<KLPropertiesHandler> KLAnnotationToolSessionManager::propertiesHandlerWithToolId(const QString &toolId) const
{
    // Just the active tool is known here: the id of another tool gives null, even if that tool has
    // a panel.
    return mActiveTool && mActiveTool->actionID() == toolId ? mActiveTool->getPropertiesController() : nullptr;
}

std::shared_ptr<KLPropertiesHandler> KLAnnotationToolSessionManager::getPropertiesHandlerForTool(const QString &toolId) const
{
    return propertiesHandlerWithToolId(toolId);
}

// --- Reports of the selection handler and the creators -------------------------------------------

void KLAnnotationToolSessionManager::didHitAnnotation(bool hit, const platform::Event &event, qint32,
                                                      const KLAnnotationObject &)
{
    // A miss is what matters here. It goes first to the delegate, if that wants presses on empty
    // area, and else to a creation tool that may start at this spot.
    if (hit)
        return;
    const auto offerToOwner = [this, &event] {
        const auto owner = delegate();
        if (!owner || !owner->handlesMouseDownEventOnEmptyAreaHit())
            return false;
        owner->handleMouseDownEvent(event);
        return true;
    };
    if (offerToOwner())
        return;
    if (isCreationToolActive() && validateAnnotationCreationOnEvent(event)) {
        activateCreatorMode();
        // Looked up after the switch, so the event reaches the handler that is on top now. It is
        // the same event, so the press that missed an annotation also starts the drawing.
        if (const std::shared_ptr<KLBaseEventHandler> creator = currentHandler()) {
            // A hover over empty area can arrive here as well and has to stay a move; sent as a
            // press it would start an annotation.
            if (event.type() == platform::EventType::MouseMoved)
                creator->mouseMoved(event);
            else
                creator->mouseDown(event);
        }
        return;
    }
    offerToOwner();
}

void KLAnnotationToolSessionManager::didCreatePendingObject()
{
    const auto owner = delegate();
    if (!owner)
        return;
    owner->willStartCreation();
    // The delegate gets null when the handler on top isn't an annotation creator, so it has to be
    // ready for that.
    const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(currentHandler());
    owner->willStartCreationOfAnnotation(creator ? creator->pendingObject() : nullptr);
}

void KLAnnotationToolSessionManager::didCreateDummyObject()
{
    if (const auto owner = delegate())
        owner->didCreateDummyObject();
    activateSelectMode();
}

// --- Cursor owner ------------------------------------------------------------------------------

void KLAnnotationToolSessionManager::getToolCursor()
{
    if (!mToolSessionCursorManager)
        return;
    const std::shared_ptr<KLBaseEventHandler> handler = currentHandler();
    mToolSessionCursorManager->setCurrentCursor(handler ? handler->cursor() : std::nullopt,
                                                handler ? handler->activeCursorRectangle() : platform::geom::zeroRect());
}

std::optional<QCursor> KLAnnotationToolSessionManager::getCursor() const
{
    // Without a tool the plain arrow applies. With a tool but no cursor controller the result is
    // empty, and resetCursorRects then adds no rectangle.
    if (!mActiveTool)
        return QCursor(Qt::ArrowCursor);
    return mToolSessionCursorManager ? mToolSessionCursorManager->currentCursor() : std::nullopt;
}

void KLAnnotationToolSessionManager::setAsCurrentCursor()
{
    if (mToolSessionCursorManager)
        mToolSessionCursorManager->setAsCurrentCursor();
}

void KLAnnotationToolSessionManager::resetCursorRects()
{
    if (std::dynamic_pointer_cast<KLEventActionTool>(mActiveTool)) {
        const std::shared_ptr<KLBaseEventHandler> creator = mActiveTool->getCreator();
        // While an event action tool's own creator is on top, it alone decides about cursor areas,
        // so the view-wide rectangle below isn't added, even when the creator sets none. With
        // another handler on top the general case applies.
        if (creator && creator == currentHandler()) {
            if (const auto actionCreator = std::dynamic_pointer_cast<KLEventActionToolCreator>(creator))
                actionCreator->resetCursorRects();
            return;
        }
    }
    KLToolsSessionView *view = editorView();
    const std::optional<QCursor> cursor = getCursor();
    if (view && cursor)
        view->addCursorRect(view->visibleRect(), *cursor);
}

void KLAnnotationToolSessionManager::resetCursor()
{
    if (!isCreationToolActive() || !mToolSessionCursorManager)
        return;
    const std::shared_ptr<KLBaseEventHandler> handler = currentHandler();
    // Takes the cursor of the handler beneath the top one, as if the top one were already gone.
    // eventManager() isn't null here, because the handler came from it.
    const std::shared_ptr<KLBaseEventHandler> below = handler ? eventManager()->nextEventHandler(handler.get()) : nullptr;
    mToolSessionCursorManager->setCurrentCursor(below ? below->cursor() : std::nullopt, platform::geom::zeroRect());
}

KLAnnotationObjects KLAnnotationToolSessionManager::getAnnotations() const
{
    const KLAnnotationsContainerInterface *container = annotationsContainer();
    return container ? container->annotations() : KLAnnotationObjects();
}

// --- Annotations ---------------------------------------------------------------------------------

void KLAnnotationToolSessionManager::registerUndo(std::function<void(KLAnnotationToolSessionManager &)> action)
{
    const std::shared_ptr<KLUndoManager> undo = undoManager();
    if (!undo)
        return;
    // The undo entry holds the session weakly: a strong pointer would keep the session alive as
    // long as the undo history. If the session is gone, the entry does nothing. The annotations
    // captured by the action are held strongly, so a removed annotation can come back.
    undo->registerUndo(this, [session = weak_from_this(), action = std::move(action)] {
        if (const auto alive = session.lock())
            action(*alive);
    });
}

KLAnnotateSelectAction KLAnnotationToolSessionManager::selectAction()
{
    return KLAnnotateSelectAction(shared_from_this(), shared_from_this());
}

void KLAnnotationToolSessionManager::deselectIfSelected(const KLAnnotationObject &annotation)
{
    if (annotation->selectionState())
        selectAction().executeDeselection({ annotation });
}

qsizetype KLAnnotationToolSessionManager::indexInContainer(const KLAnnotationObject &annotation) const
{
    const KLAnnotationsContainerInterface *container = annotationsContainer();
    // -1 stands both for no container and for an annotation that isn't in it, so a result of 0 or
    // more also proves that annotationsContainer() isn't null. removeObject and removeObjects
    // depend on that.
    return container ? container->annotations().indexOf(annotation) : -1;
}

template<typename Hook>
void KLAnnotationToolSessionManager::tellDelegate(Hook hook) const
{
    if (const auto owner = delegate())
        hook(*owner);
}

void KLAnnotationToolSessionManager::addObject(const KLAnnotationObject &annotation)
{
    KLAnnotationsContainerInterface *container = annotationsContainer();
    if (!annotation || !container)
        return;
    // The inverse goes through removeObject, which registers its own inverse when it runs, so undo
    // and redo can alternate without further code.
    registerUndo([annotation](KLAnnotationToolSessionManager &session) { session.removeObject(annotation); });
    container->addAnnotation(annotation);
    tellDelegate([&added = annotation](KLAnnotationToolSessionManagerDelegate &owner) { owner.didAddObject(added); });
    if (annotation->isSelectable() && shouldSelectAnnotationOnCreation())
        selectAction().executeAddSelection({ annotation }, true);
    annotation->updateDirtyRect();
}

void KLAnnotationToolSessionManager::addObject(const KLAnnotationObject &annotation, const QVariantMap &)
{
    if (!annotation)
        return;
    addObject(annotation);
    activateSelectMode();
}

void KLAnnotationToolSessionManager::removeObject(const KLAnnotationObject &annotation)
{
    // Only annotations of the container are removed, so that undo never
    // inserts past its end.
    if (!annotation || indexInContainer(annotation) < 0)
        return;
    // Deselected while still in the container. The index is also taken before the removal, since
    // afterwards it would be -1.
    deselectIfSelected(annotation);
    const OrderInfo info { annotation, indexInContainer(annotation) };
    registerUndo([info](KLAnnotationToolSessionManager &session) { session.insertObjectWithOrderInfo(info); });
    annotationsContainer()->removeAnnotation(annotation);
    tellDelegate([&](KLAnnotationToolSessionManagerDelegate &owner) { owner.didRemoveObject(annotation); });
    annotation->updateDirtyRect();
}

void KLAnnotationToolSessionManager::insertObjectWithOrderInfo(const OrderInfo &info)
{
    KLAnnotationsContainerInterface *container = annotationsContainer();
    if (!info.annotation || !container)
        return;
    const KLAnnotationObject annotation = info.annotation;
    registerUndo([annotation](KLAnnotationToolSessionManager &session) { session.removeObject(annotation); });
    insertWithinContainer(*container, annotation, info.order);
    tellDelegate([&](KLAnnotationToolSessionManagerDelegate &owner) { owner.didAddObject(annotation); });
    if (annotation->isSelectable())
        selectAction().executeSelection({ annotation });
    annotation->updateDirtyRect();
}

void KLAnnotationToolSessionManager::removeObjects(const KLAnnotationObjects &annotations)
{
    MultiOrderInfo info;
    for (const KLAnnotationObject &annotation : annotations) {
        // All indexes are noted before the first removal, as a removal shifts those behind it.
        // Taking b and d out of a b c d e records 1 and 3; noted along the way, d would be
        // recorded as 2.
        if (const qsizetype index = annotation ? indexInContainer(annotation) : -1; index >= 0)
            info.emplace(index, annotation);
    }
    if (info.empty())
        return;
    for (const KLAnnotationObject &annotation : annotations) {
        // Checked again because the list may name an annotation twice; the second time it is no
        // longer in the container.
        if (!annotation || indexInContainer(annotation) < 0)
            continue;
        deselectIfSelected(annotation);
        annotationsContainer()->removeAnnotation(annotation);
        tellDelegate([&](KLAnnotationToolSessionManagerDelegate &owner) { owner.didRemoveObject(annotation); });
        annotation->updateDirtyRect();
    }
    // One entry for the whole list, so a single undo brings the group back.
    registerUndo([info](KLAnnotationToolSessionManager &session) { session.insertObjectsWithOrderInfo(info); });
}

void KLAnnotationToolSessionManager::insertObjectsWithOrderInfo(const MultiOrderInfo &info)
{
    KLAnnotationsContainerInterface *container = annotationsContainer();
    if (!container)
        return;
    // Ascending: every earlier index is taken by the time a later one is
    // inserted, so the former order comes back exactly.
    KLAnnotationObjects inserted;
    for (const auto &[order, annotation] : info) {
        // With a c e left and b noted at 1, d at 3: b goes in at 1, giving a b c e, then d at 3,
        // giving a b c d e. The other way round, d at 3 would land behind e.
        insertWithinContainer(*container, annotation, order);
        tellDelegate([&added = annotation](KLAnnotationToolSessionManagerDelegate &owner) { owner.didAddObject(added); });
        annotation->updateDirtyRect();
        inserted.append(annotation);
    }
    selectAction().executeSelection(inserted);
    registerUndo([inserted](KLAnnotationToolSessionManager &session) { session.removeObjects(inserted); });
}

void KLAnnotationToolSessionManager::executeAddAnnotationsAction(const KLAnnotationObjects &annotations)
{
    for (const KLAnnotationObject &annotation : annotations)
        executeAddAnnotationAction(annotation);
}

// --- Selection -----------------------------------------------------------------------------------

void KLAnnotationToolSessionManager::cleanupSelectionMode()
{
    // Deselects while the handlers are still on the stack. With nothing selected the action is
    // skipped, but the mode is left all the same.
    if (!storedSelection().isEmpty())
        selectAction().executeDeselection(storedSelection());
    exitSelectionMode();
}

// --- Gesture hooks -----------------------------------------------------------------------------------

void KLAnnotationToolSessionManager::didEndAnnotationActionResize(const KLAnnotationObject &annotation,
                                                                  const platform::Event &event)
{
    if (storedSelection().isEmpty())
        return;
    // The test is made on the first selected annotation, not on the one passed in. If the resize
    // has flattened it, it is removed and the delegate isn't told of the resize.
    const KLAnnotationObject first = storedSelection().first();
    if (hasCollapsed(*first)) {
        executeRemoveAnnotationAction(first);
        return;
    }
    tellDelegate([&](KLAnnotationToolSessionManagerDelegate &owner) {
        owner.didEndAnnotationActionResize(annotation, event);
    });
}
