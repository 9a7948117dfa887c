#include "shared/interaction/KLBaseEventActionToolCreator.h"

#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLEventActionToolCreatorDataSource.h"
#include "shared/interaction/KLEventActionToolManager.h"
#include "shared/interaction/KLEventManager.h"

#include "shared/annotations/KLDrawableObject.h"

std::shared_ptr<KLEventActionToolManager> KLBaseEventActionToolCreator::eventActionToolManager() const
{
    return std::make_shared<KLEventActionToolManager>();
}

std::shared_ptr<KLEventActionToolCreatorDataSource> KLBaseEventActionToolCreator::actionToolDatasource() const
{
    return datasourceAs<KLEventActionToolCreatorDataSource>();
}

void KLBaseEventActionToolCreator::addBehavior(const std::shared_ptr<KLEventBehavior> &behavior)
{
    if (behavior)
        mEventBehaviorObjects.append(behavior);
}

void KLBaseEventActionToolCreator::beginEventHandler()
{
    mToolsSessionManager = eventActionToolManager();
    const std::shared_ptr<KLBaseEventHandler> self = shared_from_this();
    mToolsSessionManager->setDatasource(std::dynamic_pointer_cast<KLAnnotationToolSessionManagerDatasource>(self));
    mToolsSessionManager->setDelegate(std::dynamic_pointer_cast<KLAnnotationToolSessionManagerDelegate>(self));
    if (const auto outer = actionToolDatasource())
        mToolsSessionManager->setSessionUndoManager(outer->undoManager());
    for (const std::shared_ptr<KLEventBehavior> &behavior : std::as_const(mEventBehaviorObjects))
        mToolsSessionManager->addBehavior(behavior);
    mToolsSessionManager->beginSession();
}

void KLBaseEventActionToolCreator::resignEventHandler()
{
    if (mToolsSessionManager)
        mToolsSessionManager->endSession();
}

void KLBaseEventActionToolCreator::forward(void (KLAnnotationToolSessionManager::*method)(const platform::Event &),
                                           const platform::Event &event) const
{
    if (mToolsSessionManager)
        ((*mToolsSessionManager).*method)(event);
}

void KLBaseEventActionToolCreator::mouseDown(const platform::Event &event)
{
    forward(&KLAnnotationToolSessionManager::mouseDown, event);
}

void KLBaseEventActionToolCreator::mouseDragged(const platform::Event &event)
{
    forward(&KLAnnotationToolSessionManager::mouseDragged, event);
}

void KLBaseEventActionToolCreator::mouseUp(const platform::Event &event)
{
    forward(&KLAnnotationToolSessionManager::mouseUp, event);
}

void KLBaseEventActionToolCreator::mouseMoved(const platform::Event &event)
{
    forward(&KLAnnotationToolSessionManager::mouseMoved, event);
}

void KLBaseEventActionToolCreator::mouseExited(const platform::Event &event)
{
    forward(&KLAnnotationToolSessionManager::mouseExited, event);
}

void KLBaseEventActionToolCreator::keyDown(const platform::Event &event)
{
    forward(&KLAnnotationToolSessionManager::keyDown, event);
}

void KLBaseEventActionToolCreator::keyUp(const platform::Event &event)
{
    forward(&KLAnnotationToolSessionManager::keyUp, event);
}

void KLBaseEventActionToolCreator::flagsChanged(const platform::Event &event)
{
    forward(&KLAnnotationToolSessionManager::flagsChanged, event);
}

KLAnnotationObjects KLBaseEventActionToolCreator::toolObjects() const
{
    const KLAnnotationsContainerInterface *container
        = mToolsSessionManager ? mToolsSessionManager->annotationsContainer() : nullptr;
    return container ? container->annotations() : KLAnnotationObjects();
}

KLAnnotationObject KLBaseEventActionToolCreator::toolPendingObject() const
{
    const KLEventManager *stack = mToolsSessionManager ? mToolsSessionManager->eventManager() : nullptr;
    const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(stack ? stack->currentEventHandler() : nullptr);
    return creator ? creator->pendingObject() : nullptr;
}

void KLBaseEventActionToolCreator::drawToolInRect(const QRectF &rect)
{
    if (!mToolsSessionManager)
        return;
    if (mToolsSessionManager->isCreationInProgress()) {
        const KLEventManager *stack = mToolsSessionManager->eventManager();
        if (const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(stack->currentEventHandler()))
            creator->drawPendingObject();
    }
    for (const KLAnnotationObject &annotation : toolObjects())
        annotation->drawInRect(rect);
}

void KLBaseEventActionToolCreator::drawToolSelectionStateInRect(const QRectF &)
{
    if (!mToolsSessionManager)
        return;
    for (const KLAnnotationObject &annotation : mToolsSessionManager->selectedAnnotations()) {
        if (annotation->selectionState())
            annotation->drawSelectedState();
    }
}

void KLBaseEventActionToolCreator::resetCursorRects()
{
    if (mToolsSessionManager)
        mToolsSessionManager->resetCursorRects();
}

std::shared_ptr<KLUndoManager> KLBaseEventActionToolCreator::toolSessionUndoManager() const
{
    return mToolsSessionManager ? mToolsSessionManager->undoManager() : nullptr;
}

KLCursorController *KLBaseEventActionToolCreator::toolSessionCursorManager() const
{
    return mToolsSessionManager ? mToolsSessionManager->cursorManager() : nullptr;
}

KLEventManager *KLBaseEventActionToolCreator::eventManager() const
{
    return mToolsSessionManager ? mToolsSessionManager->eventManager() : nullptr;
}

KLToolsSessionView *KLBaseEventActionToolCreator::sourceView() const
{
    return handlerSourceView();
}

std::shared_ptr<KLDrawingViewLayer> KLBaseEventActionToolCreator::layerForKey(const QString &key) const
{
    const auto outer = actionToolDatasource();
    return outer ? outer->layerForKey(key) : nullptr;
}

double KLBaseEventActionToolCreator::zoomFactor() const
{
    const auto outer = actionToolDatasource();
    return outer ? outer->zoomFactor() : 1.0;
}
