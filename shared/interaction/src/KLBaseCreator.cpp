#include "shared/interaction/KLBaseCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLAnnotationCreatorDelegate.h"
#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLGuideLinesManager.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLPropertiesHandler.h"
#include "shared/interaction/KLSpaceDragger.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/geometry/BezierPathQuartz.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/graphics/Geometry.h"

std::shared_ptr<KLAnnotationCreatorDataSource> KLBaseCreator::creatorDatasource() const
{
    return datasourceAs<KLAnnotationCreatorDataSource>();
}

std::shared_ptr<KLAnnotationCreatorDelegate> KLBaseCreator::creatorDelegate() const
{
    return delegateAs<KLAnnotationCreatorDelegate>();
}

QVariantMap KLBaseCreator::panelProperties() const
{
    return mPropertiesHandler ? mPropertiesHandler->propertiesDict() : QVariantMap();
}

std::optional<QVariantMap> KLBaseCreator::panelShadowProperties() const
{
    return mPropertiesHandler ? mPropertiesHandler->shadowPropDictionary() : std::nullopt;
}

void KLBaseCreator::disableUndo() const
{
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->disableUndo();
}

void KLBaseCreator::enableUndo() const
{
    if (const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager())
        undo->enableUndo();
}

void KLBaseCreator::switchToCrosshairCursor() const
{
    if (KLCursorController *cursors = datasourceCursorManager())
        cursors->switchToCrosshairCursor();
}

void KLBaseCreator::returnToToolCursor() const
{
    if (KLCursorController *cursors = datasourceCursorManager())
        cursors->setToolCursor();
}

void KLBaseCreator::markFirstResizeDrag() const
{
    if (supportsGuidelines())
        KLGuideLinesManager::sharedInstance().isFirstResizeDrag(true);
}

bool KLBaseCreator::isShift(const platform::Event &event)
{
    return event.modifierFlags() & platform::Event::kShiftKeyMask;
}

void KLBaseCreator::configureNewObject(KLCommonStyles &annotation, const QVariantMap &properties,
                                       const std::optional<QVariantMap> &shadow) const
{
    const auto source = creatorDatasource();
    if (source) {
        annotation.setZoomFactor(source->zoomFactor());
        annotation.setCurrentUndoManager(source->undoManager());
    }
    if (shadow)
        annotation.setShadowProperties(*shadow);
    annotation.setToolId(properties.value(kToolActionId).toString());
}

void KLBaseCreator::giveLayers(KLDrawableObject &annotation) const
{
    if (annotation.layer())
        return;
    if (const auto source = creatorDatasource())
        annotation.setLayer(source->layerForKey(kAnnotationLayer), source->layerForKey(kSelectionLayer));
}

void KLBaseCreator::addToDatasource(const KLAnnotationObject &annotation) const
{
    if (const auto source = creatorDatasource())
        source->addObject(annotation, actionInfo());
}

void KLBaseCreator::reportDummyObject() const
{
    if (const auto target = creatorDelegate())
        target->didCreateDummyObject();
}

void KLBaseCreator::setPendingObject(const KLAnnotationObject &annotation)
{
    if (annotation == mPendingObject)
        return;
    mPendingObject = annotation;
    if (mPendingObject) {
        if (const auto target = creatorDelegate())
            target->didCreatePendingObject();
    }
}

void KLBaseCreator::removePendingObject()
{
    if (mPendingObject)
        mPendingObject->updateDirtyRect();
    mPendingObject.reset();
    // Registration went off when the creation began; whatever drops it
    // switches it on again, so that the edits after it are undoable.
    enableUndo();
}

void KLBaseCreator::drawPendingObject()
{
    if (mPendingObject)
        mPendingObject->drawInRect(platform::geom::zeroRect());
}

void KLBaseCreator::resignEventHandler()
{
    cleanupCreation();
    KLAnnotationEventActionBaseHandler::resignEventHandler();
}

void KLBaseCreator::mouseDown(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDown(event);
    markFirstResizeDrag();
}

void KLBaseCreator::mouseDragged(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDragged(event);
    if (mSpaceDragger)
        mSpaceDragger->mouseDragged(event);
    if (!shouldShowGuidelines() || !mPendingObject)
        return;
    const platform::BezierPath path = mPendingObject->transformedPath();
    if (geometry::isValidPath(path) && path.bounds().width() > 1.0 && path.bounds().height() > 1.0)
        createGuidelinesForSelectedObjects({ mPendingObject }, 0);
}

void KLBaseCreator::mouseUp(const platform::Event &event)
{
    mSpaceDragger.reset();
    KLAnnotationEventActionBaseHandler::mouseUp(event);
}

void KLBaseCreator::startSpaceDrag()
{
    KLEventManager *stack = eventManager();
    if (!stack)
        return;
    auto dragger = KLBaseEventHandler::eventHandlerWithDatasource<KLSpaceDragger>(
        std::dynamic_pointer_cast<KLEventHandlerDatasource>(shared_from_this()), delegate());
    mSpaceDragger = dragger;
    stack->pushEventHandler(dragger);
    dragger->updateMouseDragPoint(mMouseDragPoint);
}

void KLBaseCreator::keyDown(const platform::Event &event)
{
    if (event.keyCode() == KLKeyCode::kSpace) {
        if (!mPendingObject)
            mSpaceNeeded = false;
        else if (mSpaceNeeded && needsSpaceDrag())
            startSpaceDrag();
    } else if (event.keyCode() == KLKeyCode::kEscape) {
        returnToToolCursor();
        removePendingObject();
        resetGuidelinesAndRefreshBounds();
    }
}

void KLBaseCreator::keyUp(const platform::Event &event)
{
    mSpaceDragger.reset();
    KLAnnotationEventActionBaseHandler::keyUp(event);
    if (event.keyCode() == KLKeyCode::kSpace)
        mSpaceNeeded = true;
}

// --- As a datasource ---------------------------------------------------------------------------------

KLToolsSessionView *KLBaseCreator::sourceView() const
{
    return handlerSourceView();
}

KLEventManager *KLBaseCreator::eventManager() const
{
    const auto source = annotationDatasource();
    return source ? source->eventManager() : nullptr;
}

std::shared_ptr<KLUndoManager> KLBaseCreator::undoManager() const
{
    return datasourceUndoManager();
}

KLCursorController *KLBaseCreator::cursorManager() const
{
    return datasourceCursorManager();
}

std::shared_ptr<KLAnnotationSelectionContainerInterface> KLBaseCreator::annotationsSelectionContainer() const
{
    return std::dynamic_pointer_cast<KLAnnotationSelectionContainerInterface>(
        std::const_pointer_cast<KLBaseEventHandler>(shared_from_this()));
}

KLAnnotationObjects KLBaseCreator::selectedAnnotations() const
{
    return mPendingObject ? KLAnnotationObjects { mPendingObject } : KLAnnotationObjects();
}
