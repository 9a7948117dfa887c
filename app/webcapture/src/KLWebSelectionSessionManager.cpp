/*
 * Runs a selection on a web page with its own undo history and shape container. The selection type
 * decides which creator the active tool uses and which handler deals with selected shapes. Drawing
 * covers finished shapes first, then the one being created, then the base class's part. The
 * manager passes itself on through shared_from_this(), so it must be owned by a shared_ptr before
 * it begins.
 */
#include "app/webcapture/KLWebSelectionSessionManager.h"

#include "app/webcapture/KLDOMObjectCreator.h"
#include "app/webcapture/KLWebCapturePropertyHandler.h"
#include "app/webcapture/KLWebCaptureShapeCreator.h"
#include "app/webcapture/KLWebCaptureShapeObject.h"

#include "shared/annotations/KLAnnotationsContainer.h"
#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLSystemObjectAnnotationSelectionHandler.h"
#include "shared/undo/KLUndoManager.h"

KLWebSelectionSessionManager::KLWebSelectionSessionManager() = default;

KLWebSelectionSessionManager::~KLWebSelectionSessionManager() = default;

void KLWebSelectionSessionManager::beginSession()
{
    // A history and shapes of this session's own.
    mWebCaptureSessionUndoManager = std::make_shared<KLUndoManager>();
    setSessionUndoManager(mWebCaptureSessionUndoManager);
    mObjectContainer = std::make_shared<KLAnnotationsContainer>();
    setSessionAnnotationContainer(mObjectContainer);
    auto coordinatePanel = std::make_shared<KLCoordinatePanelBehavior>();
    coordinatePanel->setDatasource(std::dynamic_pointer_cast<KLEventBehaviorDatasource>(shared_from_this()));
    addBehavior(coordinatePanel);
    // Called last, so the base class begins with the undo manager, container and coordinate panel
    // already in place.
    KLAnnotationToolSessionManager::beginSession();
}

QString KLWebSelectionSessionManager::toolIdForWebSelectionType(quint64 selectionType)
{
    // The id is the type in decimal digits, so type 2 gives "2".
    return QString::number(selectionType);
}

std::shared_ptr<KLBaseEventHandler> KLWebSelectionSessionManager::creatorForWebSelectionType(quint64 selectionType) const
{
    if (selectionType == kAreaSelection)
        return std::make_shared<KLWebCaptureShapeCreator>();
    // Any type other than kAreaSelection ends up here, not just kElementSelection.
    return std::make_shared<KLDOMObjectCreator>();
}

void KLWebSelectionSessionManager::activateWebSelectionTool(quint64 selectionType)
{
    // Stored before the tool is activated, because selectionHandler() chooses by it.
    mWebSelectionType = selectionType;
    const std::shared_ptr<KLBaseEventHandler> creator = creatorForWebSelectionType(selectionType);
    // The creator needs its datasource and delegate before the tool is activated and events can
    // reach it.
    creator->setDatasource(shared_from_this());
    creator->setDelegate(shared_from_this());
    auto properties = std::make_shared<KLWebCapturePropertyHandler>();
    properties->setShapeType(0);
    activateTool(std::make_shared<KLAnnotationTool>(toolIdForWebSelectionType(selectionType), creator, properties));
}

std::shared_ptr<KLAnnotationSelectionHandler> KLWebSelectionSessionManager::selectionHandler()
{
    if (mWebSelectionType == kElementSelection)
        return KLBaseEventHandler::eventHandlerWithDatasource<KLSystemObjectAnnotationSelectionHandler>(shared_from_this(),
                                                                                                        shared_from_this());
    // Area selections keep the standard handler; only element selections get the one for system
    // objects.
    return KLAnnotationToolSessionManager::selectionHandler();
}

void KLWebSelectionSessionManager::addToSelection(const KLAnnotationObject &annotation)
{
    if (!annotation)
        return;
    // A selected shape is open and a deselected one closed; removeSelection() does the reverse.
    // Annotations that are not capture shapes skip this step but are still selected.
    if (const auto shape = std::dynamic_pointer_cast<KLCaptureShapeObject>(annotation))
        shape->setIsClosed(false);
    KLAnnotationToolSessionManager::addToSelection(annotation);
}

void KLWebSelectionSessionManager::removeSelection(const KLAnnotationObject &annotation)
{
    // The cast of a null annotation gives null, so null skips this step and goes on to the base
    // class.
    if (const auto shape = std::dynamic_pointer_cast<KLCaptureShapeObject>(annotation))
        shape->setIsClosed(true);
    KLAnnotationToolSessionManager::removeSelection(annotation);
}

KLAnnotationObject KLWebSelectionSessionManager::getPendingObject() const
{
    const KLEventManager *stack = eventManager();
    // Null if there is no event manager or the current handler is not a creator, as both leave
    // nothing pending.
    const auto creator = stack ? std::dynamic_pointer_cast<KLAnnotationCreator>(stack->currentEventHandler()) : nullptr;
    return creator ? creator->pendingObject() : nullptr;
}

void KLWebSelectionSessionManager::drawSessionInRect(const QRectF &rect)
{
    for (const KLAnnotationObject &shape : getAnnotations()) {
        // Only the part inside the dirty rectangle is drawn. A shape at x 0 to 100 with a
        // rectangle starting at x 80 is drawn from 80 to 100; one wholly outside is skipped
        // together with its knobs.
        const QRectF visible = shape->bounds().intersected(rect);
        if (visible.isEmpty())
            continue;
        shape->drawInRect(visible);
        // Follows the shape itself, so that the knobs lie on top of it.
        shape->drawSelectedState();
    }
    // The unfinished shape is drawn separately through its creator, after the finished ones and
    // therefore above them.
    if (isCreationInProgress()) {
        if (const std::shared_ptr<KLBaseTool> &tool = activeTool()) {
            if (const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(tool->getCreator()))
                creator->drawPendingObject();
        }
    }
    drawInRect(rect);
}
