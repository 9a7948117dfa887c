/*
 * Runs a capture selection on top of the annotation tool session: the chosen shapes are
 * annotations in a container of the session's own, with its own undo manager. configureToolType
 * builds the tools, and its first call also begins the session and brings back the remembered
 * shape. Events go to the base session first and then to the behaviours that follow the pointer or
 * a shape; Return, Enter and Escape end at the owner. stopInteractionSession ends the interaction
 * but leaves the container in place, which endSession then lets go.
 */
#include "helper/selection/KLBaseSelectionScreenCaptureSessionManager.h"

#include "KLCaptureShapeInfoKeys.h"

#include "helper/selection/KLAnnotationCloseOverlayBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelBehavior.h"
#include "helper/selection/KLCapturePropertiesHandler.h"
#include "helper/selection/KLCrosshairlinesBehavior.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLSelectionSessionOwner.h"

#include "shared/annotations/KLAnnotationsContainer.h"
#include "shared/annotations/KLDrawableObject.h"
#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/geometry/BezierPathQuartz.h"
#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLToolsSessionView.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/capture/WindowCatalog.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/input/Event.h"

namespace {

constexpr int kReturnKey = 36;
constexpr int kEnterKey = 76;
constexpr int kZKey = 6;
constexpr int kMKey = 46;

// Any of these held together with Option keeps flagsChanged from going over to the window tool.
constexpr quint64 kOtherModifiers = platform::Event::kControlKeyMask | platform::Event::kCommandKeyMask
    | platform::Event::kFunctionKeyMask | platform::Event::kShiftKeyMask;

qreal area(const QRectF &rect)
{
    return rect.width() * rect.height();
}

// An empty path gives the null rectangle, which contains no point and intersects nothing, so such
// a shape is not found by its bounds. The shape itself must not be null.
QRectF shapeBounds(const KLAnnotationObject &shape)
{
    const platform::BezierPath path = shape->transformedPath();
    return path.isEmpty() ? QRectF() : path.bounds();
}

bool holdsInfo(const KLAnnotationObjects &shapes, const QString &key, quint32 value)
{
    return std::any_of(shapes.cbegin(), shapes.cend(), [&](const KLAnnotationObject &shape) {
        const QVariantMap info = shape->getInfo();
        // The key has to be looked for first: a missing value would read as 0 and match a window
        // or display with the id 0.
        return info.contains(key) && info.value(key).toUInt() == value;
    });
}

// Tells the attached behaviours that are not paused, in their order.
void tellAttached(const QList<std::shared_ptr<KLEventBehavior>> &attached,
                  const std::function<void(KLAnnotationAttachedBehavior &)> &message)
{
    // A paused behaviour misses the message altogether and keeps whatever was attached to it
    // before.
    for (const std::shared_ptr<KLEventBehavior> &behavior : attached) {
        if (auto *follower = dynamic_cast<KLAnnotationAttachedBehavior *>(behavior.get()); follower && !behavior->isPaused())
            message(*follower);
    }
}

// Null is passed on too, with part code 0: that is how the followers learn that the pointer has
// left the shapes. The part code is also 0 for a shape found by its bounds alone.
void attachShapeUnderPointer(const KLBaseSelectionScreenCaptureSessionManager &session,
                             const QList<std::shared_ptr<KLEventBehavior>> &attached, const platform::Event &event)
{
    const QPointF pointer = session.translateEvent(event).locationInWindow();
    const KLAnnotationObject shape = session.captureShapeObjectUnderMousePoint(pointer);
    const qint64 partCode = shape ? shape->hitTest(pointer) : 0;
    tellAttached(attached, [&](KLAnnotationAttachedBehavior &behavior) { behavior.attachAnnotation(shape, partCode); });
}

// Shows the magnifier and the crosshair where the rules let them follow the
// pointer, and hides them elsewhere.
void updatePointerBehaviors(KLBaseSelectionScreenCaptureSessionManager &session, const platform::Event &event)
{
    const QPointF pointer = session.translateEvent(event).locationInWindow();
    const bool overShape = session.captureShapeObjectUnderMousePoint(pointer) != nullptr;
    if (const auto magnifier = session.magnifierBehavior()) {
        const bool shown = !overShape && session.isMagnifierSupported()
            && KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey);
        // Acts only when the wanted state differs from the present one, so moves within the same
        // area cost no redraw here. The callers let the base session handle the event before this,
        // while the magnifier was still paused, so on resuming it is placed at the pointer by
        // hand.
        if (shown != !magnifier->isPaused()) {
            shown ? session.resumeBehavior(magnifier) : session.pauseBehavior(magnifier);
            if (shown)
                magnifier->updateFrame(pointer);
            magnifier->invalidate();
        }
    }
    if (const auto crosshair = KLCrosshairlinesBehavior::inList(session)) {
        // Same steps as for the magnifier, but no stored setting has a say here.
        const bool shown = !overShape && session.isCrosshairlinesSupported();
        if (shown != !crosshair->isPaused()) {
            shown ? session.resumeBehavior(crosshair) : session.pauseBehavior(crosshair);
            if (shown)
                crosshair->updateLines(pointer);
            crosshair->invalidate();
        }
    }
}

bool isGestureUnderWay(const KLBaseSelectionScreenCaptureSessionManager &session)
{
    // The window and screen tools stay on top between their clicks: only an
    // area being drawn is a creation under way.
    const bool drawing = session.shouldActiveSelectionModeForActiveTool() && session.isCreationInProgress();
    return drawing || session.isResizeModeActive() || session.isDragModeActive() || session.isRotateModeActive();
}

// The frames of the windows above a window (overlay coordinates) that cut
// into its drawing: neither the capture's own windows nor the desktop and
// the panels (docks). Kept in cache per window.
const QList<QRectF> &windowsAbove(std::map<quint32, QList<QRectF>> &cache, quint32 windowId, const QList<quint32> &own)
{
    const auto cached = cache.find(windowId);
    if (cached != cache.end())
        return cached->second;
    // The entry is made before the catalog is asked, so a failed listing leaves an empty list too,
    // and later calls reuse it: the window is then drawn uncovered. The reference stays valid
    // while other windows are added, as a std::map does not move its elements.
    QList<QRectF> &covers = cache[windowId];
    const platform::Result<QList<platform::WindowInfo>> windows = platform::WindowCatalog::shared().windows();
    if (!windows)
        return covers;
    // Catalog frames are in screen coordinates and the overlay starts at the top left of all
    // displays. With that corner at (-1920, 0), a window at x = -1820 lies at x = 100 in the
    // overlay.
    const QPointF origin = KLMultipleScreenCaptureUtility().geometry().unionDisplayRect().topLeft();
    // Front to back: every window before the chosen one lies above it.
    for (const platform::WindowInfo &window : *windows) {
        // An entry belonging to the chosen window ends the search as well, so the window's own
        // parts do not count as covers. If neither is listed, the loop runs through and every
        // window that passes the test below counts.
        if (window.id == windowId || window.topLevel == windowId)
            break;
        const bool ownWindow = own.contains(window.id) || own.contains(window.topLevel);
        if (!window.isVisible || ownWindow || window.type == platform::WindowType::Desktop
            || window.type == platform::WindowType::Dock)
            continue;
        covers.append(window.frame.translated(-origin));
    }
    return covers;
}

// A chosen window, drawn only where none of the windows above covers it.
void drawWindowObject(const KLAnnotationObject &shape, const QRectF &rect, const QList<QRectF> &windowsAbove)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const QRectF bounds = shapeBounds(shape);
    if (!context || !bounds.intersects(rect))
        return;
    context->saveGraphicsState();
    // The covers are taken out of the clip one after another, so they add up. The saved state
    // around the loop keeps these clips from cutting the shapes drawn afterwards.
    for (const QRectF &cover : windowsAbove) {
        if (cover.intersects(bounds))
            geometry::sumInverseClip(platform::BezierPath::withRect(cover));
    }
    shape->drawInRect(bounds.intersected(rect));
    context->restoreGraphicsState();
}

} // namespace

KLBaseSelectionScreenCaptureSessionManager::~KLBaseSelectionScreenCaptureSessionManager() = default;

// Makes the given type the current one at once but does not activate the tool; that is left to the
// caller, as flagsChanged does with switchToTool. Any type other than screen and window builds the
// area tool.
std::shared_ptr<KLAnnotationTool> KLBaseSelectionScreenCaptureSessionManager::configureToolType(quint64 selectionType,
                                                                                                const QVariantMap &info)
{
    mAreaSelectionType = selectionType;
    auto properties = std::make_shared<KLCapturePropertiesHandler>();
    std::shared_ptr<KLBaseEventHandler> creator;
    QString toolId;
    if (selectionType == kScreenSelection) {
        creator = screenSelectionCreator();
        toolId = kScreenToolId;
    } else if (selectionType == kWindowSelection) {
        creator = windowSelectionCreator();
        toolId = kWindowToolId;
    } else {
        // Without the key the shape type is 0. The other two branches leave the cached type alone,
        // so it still holds the last area shape after a switch to windows or screens.
        mCachedSelectionCaptureShapeType = info.value(kAreaShapeTypeKey, 0).toInt();
        properties->setShapeType(mCachedSelectionCaptureShapeType);
        creator = areaSelectionCreator();
        toolId = kAreaToolId;
    }
    properties->setActionId(toolId);
    // The tool is made even when the factory returns no creator. shared_from_this needs a session
    // already held by a shared_ptr, so this method cannot be called from a constructor.
    if (creator) {
        creator->setDatasource(shared_from_this());
        creator->setDelegate(shared_from_this());
    }
    auto tool = std::make_shared<KLAnnotationTool>(toolId, creator, properties);
    // Only the first call goes on from here. An area session that changes to windows on Option
    // gets mAreaSelectionType kWindowSelection, while the start type stays kAreaSelection, and
    // that is the one asked when the selection is remembered.
    if (mSessionStartScreenCaptureType != kNoSelection)
        return tool;
    mSessionStartScreenCaptureType = mAreaSelectionType;
    // Has to come before the recall below, since the container that takes the remembered shape is
    // made in it.
    beginSession();
    if (!shouldRememberSelection())
        return tool;
    if (const KLAnnotationObject remembered = recallSelectionForTool(*tool)) {
        // The displays' area in overlay coordinates, hence the origin at 0. With displays 3840
        // wide in all, a shape starting at x = 4000 is not added, while one that reaches in only
        // partly is.
        const QRectF displays(QPointF(0, 0), KLMultipleScreenCaptureUtility().geometry().unionDisplayRect().size());
        if (shapeBounds(remembered).intersects(displays))
            addObject(remembered);
    }
    return tool;
}

void KLBaseSelectionScreenCaptureSessionManager::switchToTool(const std::shared_ptr<KLAnnotationTool> &tool)
{
    // The selection mode and the old tool are wound up first, while that tool is still the active
    // one.
    cleanupSelectionMode();
    cleanupActiveTool();
    activateTool(tool);
}

bool KLBaseSelectionScreenCaptureSessionManager::shouldActiveSelectionModeForActiveTool() const
{
    // The window and screen tools follow the pointer themselves: their
    // shapes are never edited.
    return mAreaSelectionType == kAreaSelection || mAreaSelectionType == kNoSelection;
}

void KLBaseSelectionScreenCaptureSessionManager::addObject(const KLAnnotationObject &annotation, const QVariantMap &info)
{
    // With the window and screen tools the shape is added without the info, and null is ignored,
    // while the area tool leaves both to the base session.
    if (shouldActiveSelectionModeForActiveTool())
        KLAnnotationToolSessionManager::addObject(annotation, info);
    else if (annotation)
        addObject(annotation);
}

void KLBaseSelectionScreenCaptureSessionManager::didCreateDummyObject()
{
    // With the window or screen tool the notice stops here.
    if (shouldActiveSelectionModeForActiveTool())
        KLAnnotationToolSessionManager::didCreateDummyObject();
}

void KLBaseSelectionScreenCaptureSessionManager::beginSession()
{
    // Undo manager and container are set before the behaviours are added and the base session
    // begins, so both find them in place.
    mCaptureSessionUndoManager = std::make_shared<KLUndoManager>();
    mObjectContainer = std::make_shared<KLAnnotationsContainer>();
    setSessionUndoManager(mCaptureSessionUndoManager);
    setSessionAnnotationContainer(mObjectContainer);
    defineBehaviors();
    KLAnnotationToolSessionManager::beginSession();
    // The magnifier is looked up by its id, so this works only once defineBehaviors has added it;
    // an override that leaves it out would pass null here. With the setting on, the first pointer
    // move decides whether it shows.
    if (!KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey))
        pauseBehavior(magnifierBehavior());
}

// Crosshair and magnifier are steered by updatePointerBehaviors. Only the close buttons and the
// dimension panel also go into mAttachedBehaviors, and only behaviours in that list get the
// attach, drag, resize and rotate notices, in the order they were appended.
void KLBaseSelectionScreenCaptureSessionManager::defineBehaviors()
{
    auto crosshair = std::make_shared<KLCrosshairlinesBehavior>();
    crosshair->setDatasource(shared_from_this());
    addBehavior(crosshair);
    auto magnifier = std::make_shared<KLMagnifierBehavior>();
    magnifier->setDatasource(shared_from_this());
    addBehavior(magnifier);
    auto coordinatePanel = std::make_shared<KLCoordinatePanelBehavior>();
    coordinatePanel->setDatasource(shared_from_this());
    addBehavior(coordinatePanel);
    if (isCloseOverlayBehaviorSupported()) {
        auto closeButtons = std::make_shared<KLAnnotationCloseOverlayBehavior>();
        closeButtons->setDatasource(shared_from_this());
        addBehavior(closeButtons);
        mAttachedBehaviors.append(closeButtons);
    }
    if (supportsDimentionPanelBehaviour()) {
        auto dimensionPanel = std::make_shared<KLCaptureDimensionPanelBehavior>();
        dimensionPanel->setDatasource(shared_from_this());
        addBehavior(dimensionPanel);
        mAttachedBehaviors.append(dimensionPanel);
    }
}

void KLBaseSelectionScreenCaptureSessionManager::addToSelection(const KLAnnotationObject &annotation)
{
    KLAnnotationToolSessionManager::addToSelection(annotation);
    // Sent after the base session has taken the shape in, so that the followers get the list with
    // it.
    tellAttached(mAttachedBehaviors, [this](KLAnnotationAttachedBehavior &behavior) { behavior.attachSelectedAnnotations(selectedAnnotations()); });
}

void KLBaseSelectionScreenCaptureSessionManager::removeSelection(const KLAnnotationObject &annotation)
{
    KLAnnotationToolSessionManager::removeSelection(annotation);
    // Here the shape has already been taken out when the followers get the list.
    tellAttached(mAttachedBehaviors, [this](KLAnnotationAttachedBehavior &behavior) { behavior.attachSelectedAnnotations(selectedAnnotations()); });
}

// This and the drag, resize and rotate notices below reach the base session first and the attached
// behaviours second. A behaviour paused in mid-gesture gets the start without the end.
void KLBaseSelectionScreenCaptureSessionManager::willStartAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLAnnotationToolSessionManager::willStartAnnotationActionDragOnEvent(event);
    tellAttached(mAttachedBehaviors, [&](KLAnnotationAttachedBehavior &behavior) { behavior.willStartAnnotationActionDragOnEvent(event); });
}

void KLBaseSelectionScreenCaptureSessionManager::didStartAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLAnnotationToolSessionManager::didStartAnnotationActionDragOnEvent(event);
    tellAttached(mAttachedBehaviors, [&](KLAnnotationAttachedBehavior &behavior) { behavior.didStartAnnotationActionDragOnEvent(event); });
}

void KLBaseSelectionScreenCaptureSessionManager::didEndAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLAnnotationToolSessionManager::didEndAnnotationActionDragOnEvent(event);
    tellAttached(mAttachedBehaviors, [&](KLAnnotationAttachedBehavior &behavior) { behavior.didEndAnnotationActionDragOnEvent(event); });
}

void KLBaseSelectionScreenCaptureSessionManager::willStartAnnotationActionResize(const KLAnnotationObject &annotation,
                                                                                 const platform::Event &event)
{
    KLAnnotationToolSessionManager::willStartAnnotationActionResize(annotation, event);
    tellAttached(mAttachedBehaviors, [&](KLAnnotationAttachedBehavior &behavior) {
        behavior.willStartAnnotationActionResize(annotation, event);
    });
}

void KLBaseSelectionScreenCaptureSessionManager::didEndAnnotationActionResize(const KLAnnotationObject &annotation,
                                                                              const platform::Event &event)
{
    KLAnnotationToolSessionManager::didEndAnnotationActionResize(annotation, event);
    tellAttached(mAttachedBehaviors, [&](KLAnnotationAttachedBehavior &behavior) {
        behavior.didEndAnnotationActionResize(annotation, event);
    });
}

// The rotate notices carry neither shape nor event, so a follower has to go by what was attached
// to it earlier.
void KLBaseSelectionScreenCaptureSessionManager::willStartAnnotationActionRotate()
{
    KLAnnotationToolSessionManager::willStartAnnotationActionRotate();
    tellAttached(mAttachedBehaviors, [](KLAnnotationAttachedBehavior &behavior) { behavior.willStartAnnotationActionRotate(); });
}

void KLBaseSelectionScreenCaptureSessionManager::didEndAnnotationActionRotate()
{
    KLAnnotationToolSessionManager::didEndAnnotationActionRotate();
    tellAttached(mAttachedBehaviors, [](KLAnnotationAttachedBehavior &behavior) { behavior.didEndAnnotationActionRotate(); });
}

void KLBaseSelectionScreenCaptureSessionManager::endSession()
{
    // When the interaction was stopped earlier this step is skipped, so the selection is not
    // remembered or forgotten a second time; only the container is still to be dropped.
    if (isInteractable())
        stopInteractionSession();
    setSessionAnnotationContainer(nullptr);
    mObjectContainer.reset();
}

void KLBaseSelectionScreenCaptureSessionManager::stopInteractionSession()
{
    // Done while the session is still running. With the setting off the old memory is cleared;
    // with it on, a session begun as an area capture stores its shapes, and one begun with windows
    // or screens leaves the earlier memory untouched.
    if (!shouldRememberSelection())
        forgetSelection();
    else if (mSessionStartScreenCaptureType == kAreaSelection)
        rememberSelection();
    KLAnnotationToolSessionManager::endSession();
    // Cleared only after the base session has ended, so that a notice sent while it ends still
    // finds the followers.
    mAttachedBehaviors.clear();
    mCaptureSessionUndoManager.reset();
}

bool KLBaseSelectionScreenCaptureSessionManager::shouldRememberSelection() const
{
    // Read afresh on each call: a setting changed during the session already counts when the
    // session stops.
    return KLUserDefaults::integerForKey(kRememberLastSelectionKey) != 0;
}

void KLBaseSelectionScreenCaptureSessionManager::mouseDown(const platform::Event &event)
{
    if (isInteractable())
        KLAnnotationToolSessionManager::mouseDown(event);
}

void KLBaseSelectionScreenCaptureSessionManager::mouseDragged(const platform::Event &event)
{
    if (!isInteractable())
        return;
    KLAnnotationToolSessionManager::mouseDragged(event);
    // Comes after the base session, so the search for a shape under the pointer sees the drag's
    // latest result. The followers are not attached anew during a drag; mouseUp does that.
    updatePointerBehaviors(*this, event);
}

void KLBaseSelectionScreenCaptureSessionManager::mouseUp(const platform::Event &event)
{
    if (!isInteractable())
        return;
    KLAnnotationToolSessionManager::mouseUp(event);
    // Attaches a shape finished by this release at once, without waiting for the pointer to move.
    attachShapeUnderPointer(*this, mAttachedBehaviors, event);
}

void KLBaseSelectionScreenCaptureSessionManager::mouseMoved(const platform::Event &event)
{
    if (!isInteractable())
        return;
    KLAnnotationToolSessionManager::mouseMoved(event);
    updatePointerBehaviors(*this, event);
    attachShapeUnderPointer(*this, mAttachedBehaviors, event);
}

std::shared_ptr<KLMagnifierBehavior> KLBaseSelectionScreenCaptureSessionManager::magnifierBehavior() const
{
    // Null when no behaviour has this id, for instance before defineBehaviors has run.
    return std::dynamic_pointer_cast<KLMagnifierBehavior>(behaviorWithId(QStringLiteral("KLMagnifierBehavior")));
}

bool KLBaseSelectionScreenCaptureSessionManager::isMagnifierSupported() const
{
    const std::shared_ptr<KLBaseTool> &tool = activeTool();
    const auto properties = tool ? std::dynamic_pointer_cast<KLCapturePropertiesHandler>(tool->getPropertiesController())
                                 : nullptr;
    // Both the type and the tool are asked because configureToolType changes mAreaSelectionType
    // while the previous tool is still active. No active tool, or one with other properties, means
    // no magnifier.
    return mAreaSelectionType == kAreaSelection && properties && properties->shapeType() == 0;
}

void KLBaseSelectionScreenCaptureSessionManager::toggleMagnifierState()
{
    const bool enabled = !KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey);
    KLUserDefaults::setBool(enabled, KLMagnifierBehavior::kMagnifierEnabledStateKey);
    if (const auto magnifier = magnifierBehavior()) {
        // Resumes even with the pointer over a shape; the next move or drag applies that rule
        // again through updatePointerBehaviors. The setting above is stored even if the session
        // has no magnifier.
        enabled ? resumeBehavior(magnifier) : pauseBehavior(magnifier);
        magnifier->invalidate();
    }
}

bool KLBaseSelectionScreenCaptureSessionManager::isCrosshairlinesSupported() const
{
    const std::shared_ptr<KLBaseTool> &tool = activeTool();
    const auto properties = tool ? std::dynamic_pointer_cast<KLCapturePropertiesHandler>(tool->getPropertiesController())
                                 : nullptr;
    // Wider than the magnifier's rule: with shape type 2 the crosshair can show while the
    // magnifier stays hidden.
    return mAreaSelectionType == kAreaSelection && properties && (properties->shapeType() == 0 || properties->shapeType() == 2);
}

void KLBaseSelectionScreenCaptureSessionManager::keyDown(const platform::Event &event)
{
    if (!isInteractable())
        return;
    KLAnnotationToolSessionManager::keyDown(event);
    // Modifiers are not looked at, so M with Shift held toggles too. Where the magnifier is not
    // supported the key leaves the setting as it is.
    if (event.keyCode() == kMKey && isMagnifierSupported())
        toggleMagnifierState();
    if (event.keyCode() != kZKey || !(event.modifierFlags() & platform::Event::kCommandKeyMask))
        return;
    const std::shared_ptr<KLUndoManager> undo = sessionUndoManager();
    if (!undo || !undo->isUndoEnabled())
        return;
    // Shift turns undo into redo. With nothing left to redo, Shift-Command-Z does not fall back to
    // undo.
    if (event.modifierFlags() & platform::Event::kShiftKeyMask) {
        if (undo->canRedo())
            performRedo();
    } else if (undo->canUndo()) {
        performUndo();
    }
    // A shape may have come or gone under a resting pointer; the triggered move brings magnifier,
    // crosshair and attached behaviours in line with it.
    triggerMouseMovedEvent();
}

void KLBaseSelectionScreenCaptureSessionManager::keyUp(const platform::Event &event)
{
    if (!isInteractable())
        return;
    // Has to be read before the base session sees the key, since that may end the gesture. An
    // Escape released while an area is being drawn thus does not also cancel the session; only a
    // later one, with no gesture under way, reaches the owner.
    const bool gesture = isGestureUnderWay(*this);
    KLAnnotationToolSessionManager::keyUp(event);
    if (gesture || !mOwner)
        return;
    const int key = event.keyCode();
    const KLAnnotationsContainerInterface *container = annotationsContainer();
    // Return and Enter need at least one chosen shape; with an empty container they do nothing
    // here.
    if ((key == kReturnKey || key == kEnterKey) && container && !container->annotations().isEmpty())
        mOwner->didTriggerCaptureAction();
    else if (key == KLKeyCode::kEscape)
        mOwner->didTriggerCancelCaptureSession();
}

void KLBaseSelectionScreenCaptureSessionManager::flagsChanged(const platform::Event &event)
{
    if (!isInteractable())
        return;
    const quint64 flags = event.modifierFlags();
    // Option by itself passes; Option with Shift does not, as Shift is among kOtherModifiers.
    const bool optionAlone = (flags & platform::Event::kAlternateKeyMask) && !(flags & kOtherModifiers);
    // Asking for the current type as well keeps further modifier events from building a new window
    // tool when one is already in use.
    if (mSessionStartScreenCaptureType != kWindowSelection && mAreaSelectionType != kWindowSelection && optionAlone
        && shouldSwitchToWindowModeOnOptionKey()) {
        // The base session is not told of the key event that switches the tool. The triggered move
        // lets the new tool find the window under a resting pointer at once.
        switchToTool(configureToolType(kWindowSelection));
        triggerMouseMovedEvent();
        return;
    }
    KLAnnotationToolSessionManager::flagsChanged(event);
}

// Goes from the last added shape to the first and keeps the first hit, unless another hit shape
// lies wholly inside it: then the inner one wins, so a small area within a large one stays
// reachable. Null when nothing is hit.
KLAnnotationObject KLBaseSelectionScreenCaptureSessionManager::captureShapeObjectUnderMousePoint(const QPointF &point) const
{
    const KLAnnotationObjects shapes = getAnnotations();
    KLAnnotationObject candidate;
    for (auto it = shapes.crbegin(); it != shapes.crend(); ++it) {
        const KLAnnotationObject &shape = *it;
        // Either test is enough: a part that sticks out of the bounds counts, and so does a point
        // within the bounds that hitTest answers with 0.
        if (shape->hitTest(point) == 0 && !shapeBounds(shape).contains(point))
            continue;
        if (!candidate) {
            candidate = shape;
            continue;
        }
        const QRectF kept = shapeBounds(candidate);
        const QRectF hit = shapeBounds(shape);
        const bool keptLarger = area(kept) >= area(hit);
        const QRectF larger = keptLarger ? kept : hit;
        // The union is no larger than the larger rectangle only if that one holds the other. 100 x
        // 100 at (0, 0) and 20 x 20 at (10, 10) unite to 10000, so the small one is taken; two of
        // 100 x 100 set 50 apart sideways unite to 15000, and the candidate stays. With equal
        // bounds the shape added earlier is taken.
        if (area(larger) >= area(kept.united(hit)))
            candidate = keptLarger ? shape : candidate;
    }
    return candidate;
}

bool KLBaseSelectionScreenCaptureSessionManager::isWindowObject(const KLAnnotationObject &shape)
{
    return shape && shape->toolId() == kWindowToolId;
}

bool KLBaseSelectionScreenCaptureSessionManager::isScreenObject(const KLAnnotationObject &shape)
{
    return shape && shape->toolId() == kScreenToolId;
}

bool KLBaseSelectionScreenCaptureSessionManager::checkIfWindowWithIdIsSelected(quint32 windowId) const
{
    return holdsInfo(getAnnotations(), kWindowIdKey, windowId);
}

bool KLBaseSelectionScreenCaptureSessionManager::checkIfScreenWithIdIsSelected(quint32 displayId) const
{
    return holdsInfo(getAnnotations(), KLCaptureShapeObject::kScreenIdKey, displayId);
}

// Refuses only a window or display that the session already holds. Null, area shapes and a window
// or screen shape without its id all pass.
bool KLBaseSelectionScreenCaptureSessionManager::canCreateObject(const KLAnnotationObject &shape) const
{
    const QVariantMap info = shape ? shape->getInfo() : QVariantMap();
    if (isWindowObject(shape) && info.contains(kWindowIdKey))
        return !checkIfWindowWithIdIsSelected(info.value(kWindowIdKey).toUInt());
    if (isScreenObject(shape) && info.contains(KLCaptureShapeObject::kScreenIdKey))
        return !checkIfScreenWithIdIsSelected(info.value(KLCaptureShapeObject::kScreenIdKey).toUInt());
    return true;
}

QList<quint32> KLBaseSelectionScreenCaptureSessionManager::excludedWindowIds() const
{
    return mOwner ? mOwner->ownedWindowList() : QList<quint32>();
}

KLAnnotationObjects KLBaseSelectionScreenCaptureSessionManager::shapesOffDisplays(const platform::DisplayGeometry &displays,
                                                                                  const QPointF &overlayOrigin) const
{
    KLAnnotationObjects off;
    const KLAnnotationObjects shapes = getAnnotations();
    for (auto it = shapes.crbegin(); it != shapes.crend(); ++it) {
        // The centre alone decides, so a shape that still reaches onto a display counts as off
        // when its centre does not lie on one. A centre of (100, 50) with the overlay at (-1920,
        // 0) is (-1820, 50) before the flip. A shape with an empty path is tested at the overlay's
        // origin.
        const QPointF global = displays.flipTransform().transformPoint(shapeBounds(*it).center() + overlayOrigin);
        if (!displays.isDisplayValidAtPoint(global))
            off.append(*it);
    }
    return off;
}

KLAnnotationObject KLBaseSelectionScreenCaptureSessionManager::getPendingObject() const
{
    const std::shared_ptr<KLBaseTool> &tool = activeTool();
    // A creator of another kind gives null, just as a missing tool does, so callers have to check
    // the result.
    const auto creator = tool ? std::dynamic_pointer_cast<KLAnnotationCreator>(tool->getCreator()) : nullptr;
    return creator ? creator->pendingObject() : nullptr;
}

qreal KLBaseSelectionScreenCaptureSessionManager::coordinatePanelPixelsPerPoint(const KLAnnotationObject &measured) const
{
    KLToolsSessionView *view = sourceView();
    const QPointF overlayOrigin = view ? view->convertPointToScreen(QPointF()) : QPointF();
    // A shape across displays of different density is measured with the one at its centre. Without
    // a view the overlay is taken to start at (0, 0).
    return KLMultipleScreenCaptureUtility().geometry().pixelsPerPointAt(measured->transformedPath().bounds().center()
                                                                        + overlayOrigin);
}

void KLBaseSelectionScreenCaptureSessionManager::drawSelection(const QRectF &rect)
{
    // The return type is spelled out because a lambda would otherwise return a copy of the cached
    // list on each draw.
    const auto coversOf = [this](const KLAnnotationObject &window) -> const QList<QRectF> & {
        return windowsAbove(mWindowsAbove, window->getInfo().value(kWindowIdKey).toUInt(), excludedWindowIds());
    };
    const KLAnnotationObjects shapes = getAnnotations();
    // Windows are drawn in a pass of their own so that they lie beneath the area and screen
    // shapes, whatever the order of adding.
    for (const KLAnnotationObject &shape : shapes) {
        if (isWindowObject(shape))
            drawWindowObject(shape, rect, coversOf(shape));
    }
    for (const KLAnnotationObject &shape : shapes) {
        if (isWindowObject(shape) || !shape->bounds().intersects(rect))
            continue;
        shape->drawInRect(rect);
        shape->drawSelectedState();
    }
    // The pending shape is fetched from the creator and drawn over the chosen ones. A pending
    // window is cut by the windows above it just as a chosen one is.
    if (const KLAnnotationObject pending = getPendingObject()) {
        if (isWindowObject(pending))
            drawWindowObject(pending, rect, coversOf(pending));
        else
            pending->drawInRect(rect);
    }
    // Comes last, so that what it draws lies over the shapes.
    drawInRect(rect);
}
