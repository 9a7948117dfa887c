/*
 * Runs the selection session for recordings on top of the one for captures: a new area replaces
 * the earlier one, and with several displays an area is held to a single display. Pointer events
 * store their place in mPointer, from which setConstraintForLocation() works out the boundary kept
 * in mMultiscreenAnnotationConstraints. Area correction and drawing both read that boundary, and
 * it is worked out anew whenever a shape is added, removed or about to be resized. The last choice
 * is kept in the user defaults under a key used for recordings. executeRecordTrigger() stores the
 * selection type that beginSession() relies on.
 */
#include "helper/recording/KLSelectionScreenRecordSessionManager.h"

#include "helper/recording/KLRecordHelperPanelBehavior.h"
#include "helper/recording/KLRecordShapeCreator.h"
#include "helper/selection/KLCaptureDimensionPanelBehavior.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLRememberedSelection.h"
#include "helper/selection/KLSelectionSessionOwner.h"

#include "shared/interaction/KLCoordinatePanelBehavior.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/input/Event.h"

namespace {

platform::DisplayGeometry desktopDisplays()
{
    return KLMultipleScreenCaptureUtility().geometry();
}

} // namespace

void KLSelectionScreenRecordSessionManager::executeRecordTrigger(qint64 selectionRecordType)
{
    // Stored before the trigger, because beginSession() reads it to decide about the record
    // button. Any type other than 2 selects an area.
    mSelectionRecordType = selectionRecordType;
    executeCaptureTrigger(selectionRecordType == 2 ? KLCaptureKind::FullScreen : KLCaptureKind::AreaRectangle);
}

void KLSelectionScreenRecordSessionManager::beginSession()
{
    KLSelectionScreenCaptureSessionManager::beginSession();
    // The constraint handler exists only with two or more displays. Without it events pass
    // unchanged and no boundary is ever set. mDisplays, when given, takes the place of the real
    // desktop.
    if ((mDisplays ? mDisplays() : desktopDisplays()).displayCount() > 1) {
        mConstraintEventHandler = std::make_shared<KLConstraintEventHandler>(mInput);
        mConstraintEventHandler->setDatasource(std::dynamic_pointer_cast<KLEventHandlerDatasource>(shared_from_this()));
    }
    const auto dimensionPanel = std::dynamic_pointer_cast<KLCaptureDimensionPanelBehavior>(
        behaviorWithId(QStringLiteral("KLCaptureDimensionPanelBehavior")));
    // Only an area session gets the button inside the dimension panel; for whole displays the
    // owner shows one of its own.
    if (mSelectionRecordType != 1 || !dimensionPanel)
        return;
    // The panel belongs to this session, so a strong reference in its callback would keep the
    // session alive. The owner is looked up at the click and may be gone.
    dimensionPanel->showFeatureActionButton([session = weak_from_this()] {
        const auto alive = std::static_pointer_cast<KLSelectionScreenRecordSessionManager>(session.lock());
        if (alive && alive->owner())
            alive->owner()->didTriggerCaptureAction();
    });
}

std::shared_ptr<KLBaseEventHandler> KLSelectionScreenRecordSessionManager::areaSelectionCreator() const
{
    return std::make_shared<KLRecordShapeCreator>();
}

void KLSelectionScreenRecordSessionManager::addObject(const KLAnnotationObject &annotation, const QVariantMap &info)
{
    // One area at a time.
    const KLAnnotationObjects earlier = getAnnotations();
    // Removal comes before the base adds the new shape. It also recomputes the boundary and brings
    // the help panel back, which updateHelpPanel() below pauses again.
    if (!earlier.isEmpty())
        executeRemoveAnnotationsAction(earlier);
    KLSelectionScreenCaptureSessionManager::addObject(annotation, info);
    updateHelpPanel();
}

void KLSelectionScreenRecordSessionManager::addObject(const KLAnnotationObject &annotation)
{
    KLSelectionScreenCaptureSessionManager::addObject(annotation);
    // The boundary comes from the shape's own place, not the pointer's, as a shape may be added
    // without a drag. A null annotation leaves the boundary as it was.
    if (annotation)
        setConstraintForLocation(annotation->location());
}

void KLSelectionScreenRecordSessionManager::executeRemoveAnnotationAction(const KLAnnotationObject &annotation)
{
    KLSelectionScreenCaptureSessionManager::executeRemoveAnnotationAction(annotation);
    // With the last shape gone and none pending this clears the boundary, so the next area may
    // start on another display.
    setConstraintForLocation(mPointer);
    updateHelpPanel();
}

void KLSelectionScreenRecordSessionManager::executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations)
{
    KLSelectionScreenCaptureSessionManager::executeRemoveAnnotationsAction(annotations);
    setConstraintForLocation(mPointer);
    updateHelpPanel();
}

// --- One display for the area --------------------------------------------------------------

void KLSelectionScreenRecordSessionManager::setConstraintForLocation(const QPointF &point)
{
    // Cleared first, so that every early return below leaves no boundary behind. Windows and whole
    // displays are never constrained, and neither is an empty session.
    mMultiscreenAnnotationConstraints.clear();
    const quint64 type = areaSelectionType();
    if (!mConstraintEventHandler || type == kWindowSelection || type == kScreenSelection || (getAnnotations().isEmpty() && !getPendingObject()))
        return;
    const platform::DisplayGeometry displays = mDisplays ? mDisplays() : desktopDisplays();
    // The point is in overlay coordinates while displays are in screen coordinates, so the origin
    // is added for the lookup and taken off the result. With an origin of (-1920, 0), the point
    // (100, 50) becomes (-1820, 50), which lies on the left display; its frame starting at x -1920
    // becomes a boundary starting at 0.
    const QPointF overlayOrigin = displays.unionDisplayRect().topLeft();
    const std::optional<QRectF> display = displays.displayRectInScreenCoordinatesForPoint(point + overlayOrigin);
    if (!display)
        return;
    mMultiscreenAnnotationConstraints.insert(KLConstraintEventHandler::kBoundaryConstraintKey, display->translated(-overlayOrigin));
    mMultiscreenAnnotationConstraints.insert(KLConstraintEventHandler::kShouldHandleGlobalCursorKey, true);
}

void KLSelectionScreenRecordSessionManager::keepAreasInsideTheBoundary()
{
    if (!mMultiscreenAnnotationConstraints.contains(KLConstraintEventHandler::kBoundaryConstraintKey))
        return;
    const QRectF boundary = mMultiscreenAnnotationConstraints.value(KLConstraintEventHandler::kBoundaryConstraintKey).toRectF();
    for (const KLAnnotationObject &area : getAnnotations()) {
        const QRectF bounds = area->transformedPath().bounds();
        // An area wider or higher than the display cannot be made to fit by moving, so it stays
        // where it is.
        if (boundary.contains(bounds) || bounds.width() > boundary.width() || bounds.height() > boundary.height())
            continue;
        using namespace platform::geom;
        // The first term pushes the area in from the low side, the second from the high side. As
        // the area fits, at most one is nonzero. With a boundary from 0 to 1920 and an area from
        // 1800 to 2000, dx is 0 + (1920 - 2000) = -80, which puts it at 1720 to 1920.
        const qreal dx = std::max(minX(boundary) - minX(bounds), 0.0) + std::min(maxX(boundary) - maxX(bounds), 0.0);
        const qreal dy = std::max(minY(boundary) - minY(bounds), 0.0) + std::min(maxY(boundary) - maxY(bounds), 0.0);
        area->moveBy({ dx, dy });
    }
}

void KLSelectionScreenRecordSessionManager::mouseDown(const platform::Event &event)
{
    // Set before the base runs, because a press may start a shape or a resize, and those callbacks
    // take the boundary from mPointer.
    mPointer = event.locationInWindow();
    if (mConstraintEventHandler)
        mConstraintEventHandler->mouseDown(event);
    KLSelectionScreenCaptureSessionManager::mouseDown(event);
}

// Common path of drags and releases. The handler sees the real event through hold, then the base
// gets the held version through pass, and areas that still stick out are moved back. hold must run
// before heldEvent() so that the handler knows the latest event. mPointer keeps the real place,
// not the held one.
void KLSelectionScreenRecordSessionManager::passHeld(const platform::Event &event,
                                                     void (KLConstraintEventHandler::*hold)(const platform::Event &),
                                                     const std::function<void(const platform::Event &)> &pass)
{
    mPointer = event.locationInWindow();
    if (!mConstraintEventHandler) {
        pass(event);
        return;
    }
    ((*mConstraintEventHandler).*hold)(event);
    pass(mConstraintEventHandler->heldEvent(event));
    keepAreasInsideTheBoundary();
}

void KLSelectionScreenRecordSessionManager::mouseDragged(const platform::Event &event)
{
    // The lambda names the base class to call its version directly. A pointer to the virtual
    // method would dispatch back to this override and recurse without end.
    passHeld(event, &KLConstraintEventHandler::mouseDragged,
             [this](const platform::Event &held) { KLSelectionScreenCaptureSessionManager::mouseDragged(held); });
}

void KLSelectionScreenRecordSessionManager::mouseUp(const platform::Event &event)
{
    // The release is held as well, or the final point could carry the area over the display's
    // edge.
    passHeld(event, &KLConstraintEventHandler::mouseUp,
             [this](const platform::Event &held) { KLSelectionScreenCaptureSessionManager::mouseUp(held); });
}

void KLSelectionScreenRecordSessionManager::mouseMoved(const platform::Event &event)
{
    mPointer = event.locationInWindow();
    if (mConstraintEventHandler)
        mConstraintEventHandler->mouseMoved(event);
    KLSelectionScreenCaptureSessionManager::mouseMoved(event);
}

// The pending shape is what allows a boundary at all, so it is computed here, after the base call,
// for the display under the pointer.
void KLSelectionScreenRecordSessionManager::didCreatePendingObject()
{
    KLSelectionScreenCaptureSessionManager::didCreatePendingObject();
    setConstraintForLocation(mPointer);
}

void KLSelectionScreenRecordSessionManager::willStartAnnotationActionResize(const KLAnnotationObject &annotation,
                                                                            const platform::Event &event)
{
    KLSelectionScreenCaptureSessionManager::willStartAnnotationActionResize(annotation, event);
    // The display under the pointer at the start of the resize becomes the limit for it.
    setConstraintForLocation(mPointer);
}

void KLSelectionScreenRecordSessionManager::drawSelection(const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mMultiscreenAnnotationConstraints.contains(KLConstraintEventHandler::kBoundaryConstraintKey)) {
        KLSelectionScreenCaptureSessionManager::drawSelection(rect);
        return;
    }
    // The clip keeps the selection from being painted on neighbouring displays. Saving and
    // restoring the state confines it to this one call.
    context->saveGraphicsState();
    context->clipToRect(mMultiscreenAnnotationConstraints.value(KLConstraintEventHandler::kBoundaryConstraintKey).toRectF());
    KLSelectionScreenCaptureSessionManager::drawSelection(rect);
    context->restoreGraphicsState();
}

void KLSelectionScreenRecordSessionManager::defineHelpPanelBehavior()
{
    auto helpPanel = std::make_shared<KLRecordHelperPanelBehavior>();
    helpPanel->setDatasource(shared_from_this());
    helpPanel->setHelpDatasource(std::dynamic_pointer_cast<KLCaptureHelpPanelBehaviorDatasource>(shared_from_this()));
    // The coordinate panel is looked up at this moment, so it must already be among the behaviours
    // to be found.
    helpPanel->setCoordinatePanelBehavior(
        std::dynamic_pointer_cast<KLCoordinatePanelBehavior>(behaviorWithId(QStringLiteral("KLCoordinatePanelBehavior"))));
    addBehavior(helpPanel);
}

// Gives null when the behaviour was not added or has another type; callers check for that.
std::shared_ptr<KLRecordHelperPanelBehavior> KLSelectionScreenRecordSessionManager::recordHelpPanel() const
{
    return std::dynamic_pointer_cast<KLRecordHelperPanelBehavior>(behaviorWithId(QStringLiteral("KLRecordHelperPanelBehavior")));
}

void KLSelectionScreenRecordSessionManager::updateHelpPanel()
{
    const std::shared_ptr<KLRecordHelperPanelBehavior> helpPanel = recordHelpPanel();
    if (!helpPanel)
        return;
    // The advice shows only while nothing is selected. It is positioned again on each return, and
    // invalidated in both cases so that the change is drawn.
    if (getAnnotations().isEmpty()) {
        resumeBehavior(helpPanel);
        helpPanel->setupHelpPanelPosition();
    } else {
        pauseBehavior(helpPanel);
    }
    helpPanel->invalidate();
}

void KLSelectionScreenRecordSessionManager::keyDown(const platform::Event &event)
{
    const std::shared_ptr<KLMagnifierBehavior> magnifier = magnifierBehavior();
    // Read before the base handles the key, because that key may switch the magnifier.
    const bool magnifierWasActive = magnifier && !magnifier->isPaused();
    // This goes straight to the class further up, passing over any key handling in
    // KLSelectionScreenCaptureSessionManager.
    KLBaseSelectionScreenCaptureSessionManager::keyDown(event);
    // An arrow key's nudge keeps to the area's display as a drag does.
    keepAreasInsideTheBoundary();
    // The advice names the magnifier's state, which M switches; it glides to
    // its place while the magnifier had been showing.
    if (const std::shared_ptr<KLRecordHelperPanelBehavior> helpPanel = recordHelpPanel())
        helpPanel->updateFrameAnimated(magnifierWasActive);
}

void KLSelectionScreenRecordSessionManager::rememberSelection()
{
    const KLAnnotationObjects shapes = getAnnotations();
    const QVariantMap entry = shapes.isEmpty() ? QVariantMap() : KLRememberedSelection::entryForShape(shapes.last());
    // No shape, or one that yields no entry, erases the stored choice, so that an outdated area is
    // not offered next time.
    if (entry.isEmpty()) {
        forgetSelection();
        return;
    }
    KLUserDefaults::setObject(entry, kPreviousSelectedRecordInfoKey);
}

void KLSelectionScreenRecordSessionManager::forgetSelection()
{
    KLUserDefaults::removeObjectForKey(kPreviousSelectedRecordInfoKey);
}

std::optional<QVariantMap> KLSelectionScreenRecordSessionManager::recallRememberedArea(qint64) const
{
    return KLRememberedSelection::shapeInfoFromEntry(KLUserDefaults::objectForKey(kPreviousSelectedRecordInfoKey));
}
