/*
 * Runs an image-editing session: it stacks five view layers on the editor view, binds the
 * document's annotations to them and turns action ids into tools described by a property-list
 * table. beginSession loads the layers before linking annotations, because linking looks the
 * layers up by index. Switching tools goes through didExecuteEditAction, which clears the old
 * selection mode and tool before acivateAction builds the next one. Document-update notifications
 * link the annotations again, so their layers follow their order in the document. Drags, rotations
 * and resizes switch the base layer's optimised drawing on and off around the gesture.
 */
#include "app/imageeditor/KLImageEditActionsManager.h"

#include "app/imageeditor/KLAnnotationAction.h"
#include "app/imageeditor/KLColorOverlayLayer.h"
#include "app/imageeditor/KLEditAnnotationsLayer.h"
#include "app/imageeditor/KLEditBaseLayer.h"
#include "app/imageeditor/KLEditCanvasLayer.h"
#include "app/imageeditor/KLEditSelectionLayer.h"
#include "app/imageeditor/KLEditViewLayer.h"
#include "app/imageeditor/KLEditorView.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLSpotlightBackgroundObject.h"
#include "shared/annotations/KLSpotlightObject.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLBaseTool.h"
#include "shared/interaction/KLCanvasSelectAction.h"
#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLPartCode.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/ResponderChain.h"

#include <QLoggingCategory>
#include <QThread>

namespace {
Q_LOGGING_CATEGORY(lcEditSession, "pixmosa.app.imageeditor")

// The indexes of the five layers, bottom to top.
enum LayerIndex : qsizetype { kCanvasLayerIndex = 0,
                              kBaseLayerIndex = 1,
                              kAnnotationsLayerIndex = 2,
                              kOverlayLayerIndex = 3,
                              kSelectionLayerIndex = 4 };

// A canvas is excluded even if it also derives from KLImageObject, so a document holding just a
// canvas does not count as holding a picture.
bool isPicture(const KLAnnotationObject &annotation)
{
    return dynamic_cast<const KLImageObject *>(annotation.get())
        && !dynamic_cast<const KLCanvasObject *>(annotation.get());
}

// Ids are compared as numbers, so surrounding spaces do not matter: " 12 " gives 12. Text that
// does not parse as an unsigned number gives 0.
quint64 actionNumber(const QString &text)
{
    return text.trimmed().toULongLong();
}
} // namespace

// The selection commands are a second base of this same object and get a reference to its
// session-manager part, so that reference lives exactly as long as they do.
KLImageEditActionsManager::KLImageEditActionsManager() : KLImageEditSelectionCommands(static_cast<KLAnnotationToolSessionManager &>(*this)) {}

KLImageEditActionsManager::~KLImageEditActionsManager() = default;

// Has to be set before beginSession: loadViewLayers creates no layers without a view, and every
// layerAt lookup then gives null.
void KLImageEditActionsManager::setEditorView(KLEditorView *view)
{
    mEditorView = view;
}

KLToolsSessionView *KLImageEditActionsManager::editorView() const
{
    return mEditorView.data();
}

// Gives the shared event manager only between beginSession and endSession; outside a session
// callers get null and must check for it.
KLEventManager *KLImageEditActionsManager::eventManager() const
{
    return mSessionRunning ? KLEventManager::sharedEventManager().get() : nullptr;
}

// --- Lifecycle -----------------------------------------------------------------------------------

void KLImageEditActionsManager::beginSession()
{
    mActiveAction = KLImageEditAction::kNoTool;
    // Set before the base class begins, so that eventManager() already answers with the shared
    // manager if it is asked during that call.
    mSessionRunning = true;
    KLAnnotationToolSessionManager::beginSession();
    const std::shared_ptr<KLImageDocument> imageDocument = document();
    KLDocumentAnnotationsContainer *container = imageDocument ? imageDocument->annotationContainer() : nullptr;
    // The container lives as long as its document; the session keeps both.
    setSessionAnnotationContainer(container ? std::shared_ptr<KLAnnotationsContainerInterface>(imageDocument, container)
                                            : nullptr);
    // The layers must exist before the document is linked, since linkAnnotation fetches them
    // through layerAt and would otherwise hand null layers to the annotations.
    loadViewLayers();
    linkDocumentWithLayers(true);
    showEditLayers(true);
    loadActionTable();
}

void KLImageEditActionsManager::endSession()
{
    unloadViewLayers();
    showEditLayers(false);
    linkDocumentWithLayers(false);
    // This call does the real unlinking; linkDocumentWithLayers(false) returns without touching an
    // annotation.
    unlinkDocumentLayers();
    mObservers.clear();
    KLAnnotationToolSessionManager::endSession();
    setSessionAnnotationContainer(nullptr);
    // Cleared last, so that eventManager() keeps answering while the base class ends the session.
    mSessionRunning = false;
}

// Pauses the session without tearing it down: the selection mode and the active tool go, but the
// view layers, the observers and the tool table stay for restartSession.
void KLImageEditActionsManager::cleanupSession()
{
    linkDocumentWithLayers(false);
    cleanupSelectionMode();
    cleanupActiveTool();
}

// Resumes after cleanupSession, reusing the layers and the tool table that beginSession loaded. It
// does not set mSessionRunning or create layers, so after endSession a new session needs
// beginSession instead.
void KLImageEditActionsManager::restartSession()
{
    KLAnnotationToolSessionManager::beginSession();
    linkDocumentWithLayers(true);
    showEditLayers(true);
}

// --- Tools ---------------------------------------------------------------------------------------

void KLImageEditActionsManager::loadActionTable()
{
    const QString path = platform::Bundle::mainBundle().resourcePath() + u'/' + kToolListResource;
    const platform::Result<QVariant> table = platform::PropertyList::readFile(path);
    mHasActionTable = bool(table);
    // On a failed read the table is an empty map rather than stale data. toolEntry then finds
    // nothing, and of all actions only the select tool can still be activated.
    mActionTable = table ? table->toMap() : QVariantMap();
    if (!table)
        qCWarning(lcEditSession) << "No tool table:" << table.error().localizedDescription();
}

// Scans the list under tableKey and returns the first entry whose id equals actionId, so with
// duplicate ids the earlier one wins. A missing key reads as an empty list and gives nullopt.
std::optional<QVariantMap> KLImageEditActionsManager::toolEntry(const QString &tableKey, quint64 actionId) const
{
    const QVariantList entries = mActionTable.value(tableKey).toList();
    for (const QVariant &entry : entries) {
        const QVariantMap fields = entry.toMap();
        if (actionNumber(fields.value(kActionID).toString()) == actionId)
            return fields;
    }
    return std::nullopt;
}

void KLImageEditActionsManager::acivateAction(quint64 actionId)
{
    using namespace KLImageEditAction;
    if (actionId == kNoTool)
        return;
    // Recorded before the table lookup, so the id counts as the active action even if no entry is
    // found and no tool gets built.
    mActiveAction = actionId;
    // The select tool has no table entry and no tool object; it is just a selection mode and a
    // cursor, hence the return before the lookup.
    if (actionId == kSelectTool) {
        activateSelectMode();
        if (KLCursorController *cursors = cursorManager())
            cursors->setToolCursor();
        return;
    }
    const bool eventActionTool = actionId == kMarquee || actionId == kCrop;
    // Two separate choices are made here: the table list and the tool class. Marquee and crop come
    // from kToolsKey and become a KLEventActionTool; spotlight also comes from kToolsKey but
    // becomes a KLAnnotationTool; every other id comes from kAnnotationToolsKey and becomes a
    // KLAnnotationTool.
    const bool fromTools = eventActionTool || actionId == kSpotlight;
    const std::optional<QVariantMap> entry = toolEntry(fromTools ? kToolsKey : kAnnotationToolsKey, actionId);
    if (!entry)
        return;
    const QString identifier = entry->value(kActionID).toString();
    const QString creator = entry->value(kToolCreatorKey).toString();
    const QString panel = entry->value(kToolPropertiesHandlerKey).toString();
    const QString image = entry->value(kToolImageKey).toString();
    // The manager must already be owned by a shared_ptr here. The tool receives it twice, once for
    // each of its last two parameters.
    const auto self = shared_from_this();
    std::shared_ptr<KLBaseTool> tool;
    if (eventActionTool)
        tool = std::make_shared<KLEventActionTool>(identifier, creator, panel, image, self, self);
    else
        tool = std::make_shared<KLAnnotationTool>(identifier, creator, panel, image, self, self);
    activateTool(tool);
}

// Switches tools in a fixed order: selection mode first, then the old tool, then the new one.
// cleanupActiveTool reads mActiveAction to decide how to clean up, so it must run before
// acivateAction overwrites that field.
void KLImageEditActionsManager::didExecuteEditAction(quint64 actionId)
{
    const KLAnnotationObjects selection = selectedAnnotations();
    // A single selected annotation stays selected when the chosen tool is the one that made it, so
    // the tool can go on editing it. With one annotation whose toolId is "7", action 7 only exits
    // selection mode, while action 8, or two selected annotations, cleans the selection up.
    const bool keepsSelection = selection.size() == 1 && actionNumber(selection.first()->toolId()) == actionId;
    if (keepsSelection)
        exitSelectionMode();
    else
        cleanupSelectionMode();
    cleanupActiveTool();
    acivateAction(actionId);
}

// Undoes whatever acivateAction set up for mActiveAction and resets it to kNoTool, so a second
// call in a row does nothing more.
void KLImageEditActionsManager::cleanupActiveTool()
{
    using namespace KLImageEditAction;
    if (mActiveAction == kSelectTool) {
        // The select tool's selection handler is its only handler.
        exitSelectionMode();
    } else if (mActiveAction != kNoTool) {
        KLAnnotationToolSessionManager::cleanupActiveTool();
    }
    mActiveAction = kNoTool;
}

// Marquee and crop always want selection mode alongside the tool; for any other tool, or none, the
// base class decides.
bool KLImageEditActionsManager::shouldActiveSelectionModeForActiveTool() const
{
    if (const std::shared_ptr<KLBaseTool> &tool = activeTool()) {
        const quint64 identifier = actionNumber(tool->actionID());
        if (identifier == KLImageEditAction::kMarquee || identifier == KLImageEditAction::kCrop)
            return true;
    }
    return KLAnnotationToolSessionManager::shouldActiveSelectionModeForActiveTool();
}

// Selects the canvas whatever id is passed. Nothing happens without a document or a canvas, or
// when the canvas is already selected, so repeating the command does not toggle it.
void KLImageEditActionsManager::executeEditAction(quint64)
{
    const std::shared_ptr<KLImageDocument> imageDocument = document();
    const KLAnnotationObject canvas = imageDocument ? imageDocument->getCanvasObject() : nullptr;
    if (!canvas || canvas->selectionState())
        return;
    // Keyboard focus moves to the editor view first, so that later keys reach the canvas selection
    // instead of the control that issued the command.
    if (mEditorView)
        platform::ResponderChain::makeFirstResponder(mEditorView);
    KLCanvasSelectAction action(shared_from_this(), annotationsSelectionContainer());
    action.execute(canvas);
}

bool KLImageEditActionsManager::validateEditAction(quint64)
{
    return KLCanvasSelectAction::shouldEnable();
}

// --- Layers --------------------------------------------------------------------------------------

void KLImageEditActionsManager::loadViewLayers()
{
    auto &center = platform::NotificationCenter::defaultCenter();
    // Dropping the old registrations first leaves mObservers with one set after a repeated load.
    // The callbacks capture a plain this, so they must not outlive the manager.
    mObservers.clear();
    mObservers.push_back(center.addObserver(kKLDocumentUpdateContentNotification,
                                            [this](const platform::Notification &note) { documentLayersDidUpdate(note); }));
    mObservers.push_back(center.addObserver(kFlagsDidSetEventNotification,
                                            [this](const platform::Notification &note) { didFlagsChange(note); }));
    mEditViewLayers.clear();
    if (!mEditorView)
        return;
    const std::shared_ptr<KLEventManager> &stack = KLEventManager::sharedEventManager();
    const auto selectionLayer = new KLEditSelectionLayer(mEditorView);
    selectionLayer->setDatasource(std::dynamic_pointer_cast<KLEditSelectionLayerDatasource>(shared_from_this()));
    // The list order has to match LayerIndex, because layerAt addresses the layers by position. It
    // also sets the stacking: each view is raised in turn, so the selection layer, though
    // constructed first, ends up on top.
    const QList<KLEditViewCALayer *> views { new KLEditCanvasLayer(mEditorView), new KLEditBaseLayer(mEditorView),
                                             new KLEditAnnotationsLayer(mEditorView),
                                             new KLColorOverlayLayer(mEditorView), selectionLayer };
    for (KLEditViewCALayer *view : views) {
        view->setEventManager(stack);
        view->setTransforms(mEditorView->transforms());
        view->setFrame(mEditorView->bounds());
        // Layers start hidden; showEditLayers reveals them once the annotations are linked, and
        // also gives them the document.
        view->setHidden(true);
        view->raise();
        mEditViewLayers.append(std::make_shared<KLEditViewLayer>(view));
    }
}

void KLImageEditActionsManager::unloadViewLayers()
{
    if (!mEditorView)
        return;
    for (QObject *child : mEditorView->children()) {
        if (auto *layer = dynamic_cast<KLEditViewCALayer *>(child)) {
            layer->cleanUp();
            layer->setParent(nullptr);
            // Deletion waits for the event loop, so the view still exists when endSession goes on
            // to showEditLayers.
            layer->deleteLater();
        }
    }
}

// Does more than change visibility: each layer is also given the current document and redrawn
// whole, so calling it again with the same value still refreshes the layers.
void KLImageEditActionsManager::showEditLayers(bool show)
{
    for (const std::shared_ptr<KLEditViewLayer> &wrapper : std::as_const(mEditViewLayers)) {
        auto *view = dynamic_cast<KLEditViewCALayer *>(wrapper->viewLayer());
        if (!view)
            continue;
        view->setHidden(!show);
        view->setImageDocument(document());
        view->redrawWhole();
    }
}

// Gives null for an index past the end, which covers the case where no layers were loaded.
// Negative indexes are not checked, so pass LayerIndex values.
std::shared_ptr<KLEditViewLayer> KLImageEditActionsManager::layerAt(qsizetype index) const
{
    return index < mEditViewLayers.size() ? mEditViewLayers.at(index) : nullptr;
}

std::shared_ptr<KLDrawingViewLayer> KLImageEditActionsManager::layerForKey(const QString &key) const
{
    if (key == kSelectionLayer)
        return layerAt(kSelectionLayerIndex);
    if (key == kSpotlightColorOverlayLayer)
        return layerAt(kOverlayLayerIndex);
    // The first picture belongs on the base layer, later ones on the annotations layer. Pictures
    // with empty bounds are ignored, so a document with only such a picture still answers with the
    // base layer.
    if (key == kImageLayer) {
        const std::shared_ptr<KLImageDocument> imageDocument = document();
        const KLAnnotationObjects annotations = imageDocument ? imageDocument->annotations() : KLAnnotationObjects();
        const bool holdsPicture = std::any_of(annotations.begin(), annotations.end(), [](const auto &annotation) {
            return !platform::geom::isEmpty(annotation->bounds()) && isPicture(annotation);
        });
        return layerAt(holdsPicture ? kAnnotationsLayerIndex : kBaseLayerIndex);
    }
    // Any key not matched above falls back to the annotations layer.
    return layerAt(kAnnotationsLayerIndex);
}

double KLImageEditActionsManager::zoomFactor() const
{
    const std::shared_ptr<KLImageDocument> imageDocument = document();
    return imageDocument ? imageDocument->zoomFactor() : 1.0;
}

// Passing false is a no-op; use unlinkDocumentLayers to detach. With true it walks the annotations
// in document order, and one imagePlaced flag carries over the whole walk, so the order decides
// which picture gets the base layer.
void KLImageEditActionsManager::linkDocumentWithLayers(bool link)
{
    const std::shared_ptr<KLImageDocument> imageDocument = document();
    if (!link || !imageDocument)
        return;
    bool imagePlaced = false;
    for (const KLAnnotationObject &annotation : imageDocument->annotations())
        linkAnnotation(annotation, imagePlaced);
}

// Chooses layers from the annotation's type and its place in the walk. For canvas, picture A,
// arrow, picture B: the canvas takes the canvas layer and leaves imagePlaced false, A takes the
// base layer and sets it, and the arrow and B go to the annotations layer. If the arrow came
// before A, A would go to the annotations layer too, keeping it above the arrow.
void KLImageEditActionsManager::linkAnnotation(const KLAnnotationObject &annotation, bool &imagePlaced) const
{
    const std::shared_ptr<KLEditViewLayer> canvasLayer = layerAt(kCanvasLayerIndex);
    const std::shared_ptr<KLEditViewLayer> baseLayer = layerAt(kBaseLayerIndex);
    const std::shared_ptr<KLEditViewLayer> annotationsLayer = layerAt(kAnnotationsLayerIndex);
    const std::shared_ptr<KLEditViewLayer> overlayLayer = layerAt(kOverlayLayerIndex);
    const std::shared_ptr<KLEditViewLayer> selectionLayer = layerAt(kSelectionLayerIndex);
    // Keeps null entries out of the linked list: either both layers are linked or none is.
    const auto bothOrNone = [](const std::shared_ptr<KLDrawingViewLayer> &first,
                               const std::shared_ptr<KLDrawingViewLayer> &second) {
        return first && second ? QList<std::shared_ptr<KLDrawingViewLayer>> { first, second }
                               : QList<std::shared_ptr<KLDrawingViewLayer>>();
    };
    // Annotations with empty bounds get no layer, apart from the spotlight background, which draws
    // on the overlay. They also leave imagePlaced alone, so an empty one at the start does not
    // cost the next picture its base layer.
    if (platform::geom::isEmpty(annotation->bounds())) {
        if (dynamic_cast<KLSpotlightBackgroundObject *>(annotation.get()))
            annotation->setLayer(overlayLayer, selectionLayer);
        return;
    }
    const std::shared_ptr<KLImageDocument> imageDocument = document();
    const bool picture = dynamic_cast<KLImageObject *>(annotation.get()) != nullptr;
    if (picture && imageDocument && imageDocument->isSpotlightObjectPresent())
        annotation->setLinkedLayers(baseLayer ? QList<std::shared_ptr<KLDrawingViewLayer>> { baseLayer }
                                              : QList<std::shared_ptr<KLDrawingViewLayer>>());
    // Tested before the picture branch: a canvas that is also a KLImageObject would otherwise take
    // the base layer and set imagePlaced, pushing the real first picture up to the annotations
    // layer. The linked layers set here replace those from the spotlight case above.
    if (dynamic_cast<KLCanvasObject *>(annotation.get())) {
        annotation->setLayer(canvasLayer, selectionLayer);
        annotation->setLinkedLayers({ std::make_shared<KLEditViewLayer>(mEditorView.data()) });
        return;
    }
    if (picture && !imagePlaced) {
        // Relinking runs on every document update, so layers are set only when they differ.
        // updateDirtyRect comes before setLayer so that it still works against the old layer,
        // where the picture has to disappear.
        if (annotation->layer() != baseLayer || annotation->selectionLayer() != selectionLayer) {
            if (annotation->layer())
                annotation->updateDirtyRect();
            annotation->setLayer(baseLayer, selectionLayer);
        }
        imagePlaced = true;
        return;
    }
    imagePlaced = true;
    if (annotation->layer() != annotationsLayer || annotation->selectionLayer() != selectionLayer)
        annotation->setLayer(annotationsLayer, selectionLayer);
    // Links are added only when there are none, which preserves those that didCreatePendingObject
    // gave the spotlight while it was being drawn.
    if (dynamic_cast<KLSpotlightObject *>(annotation.get()) && annotation->linkedLayers().isEmpty())
        annotation->setLinkedLayers(bothOrNone(baseLayer, overlayLayer));
}

// Clears the layers and linked layers of every annotation, so the document, which can outlive the
// session, does not keep references to this session's layers.
void KLImageEditActionsManager::unlinkDocumentLayers()
{
    const std::shared_ptr<KLImageDocument> imageDocument = document();
    if (!imageDocument)
        return;
    for (const KLAnnotationObject &annotation : imageDocument->annotations()) {
        annotation->setLayer(nullptr, nullptr);
        annotation->setLinkedLayers({});
    }
}

void KLImageEditActionsManager::documentLayersDidUpdate(const platform::Notification &notification)
{
    // Relinking touches views, which Qt allows only on the main thread; a notification delivered
    // on another thread is logged and dropped, not forwarded.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        qCWarning(lcEditSession) << "Edit Save callback not in main thread";
        return;
    }
    const std::shared_ptr<KLImageDocument> imageDocument = document();
    // Updates from other documents are ignored. The sender is compared as a KLDocument pointer,
    // the same form that executeRemoveAnnotationsAction posts.
    if (imageDocument && notification.sender == static_cast<const KLDocument *>(imageDocument.get()))
        linkDocumentWithLayers(true);
}

// Compares layer pointers, so an annotation without a layer matches an index whose layer is
// missing, as null equals null. The optimisation calls cope with that by checking for the base
// layer themselves.
bool KLImageEditActionsManager::isOnLayerAt(const KLAnnotationObject &annotation,
                                            std::initializer_list<qsizetype> indexes) const
{
    if (!annotation)
        return false;
    return std::any_of(indexes.begin(), indexes.end(),
                       [&](qsizetype index) { return annotation->layer() == layerAt(index); });
}

// Must be matched by layerOptimizedOperationStopped at the end of the gesture, or the base layer
// stays in its optimised mode. Without a base layer both do nothing.
void KLImageEditActionsManager::layerOptimizedOperationStarted()
{
    if (auto *base = dynamic_cast<KLEditBaseLayer *>(layerAt(kBaseLayerIndex) ? layerAt(kBaseLayerIndex)->viewLayer() : nullptr))
        base->setLayerDrawingOptimizationEnabled(true);
}

void KLImageEditActionsManager::layerOptimizedOperationStopped()
{
    if (auto *base = dynamic_cast<KLEditBaseLayer *>(layerAt(kBaseLayerIndex) ? layerAt(kBaseLayerIndex)->viewLayer() : nullptr)) {
        base->setLayerDrawingOptimizationEnabled(false);
        // The mode is switched off before the redraw, so that this final pass is drawn in the
        // normal way.
        base->redrawWhole();
    }
}

KLAnnotationObject KLImageEditActionsManager::firstSelected() const
{
    const KLAnnotationObjects selection = selectedAnnotations();
    return selection.isEmpty() ? nullptr : selection.first();
}

// The first selected annotation stands for the whole selection: if it lies on the base layer, the
// optimisation is turned on, whatever layers the others are on.
void KLImageEditActionsManager::didStartAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLAnnotationToolSessionManager::didStartAnnotationActionDragOnEvent(event);
    if (isOnLayerAt(firstSelected(), { kBaseLayerIndex }))
        layerOptimizedOperationStarted();
}

void KLImageEditActionsManager::didEndAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLAnnotationToolSessionManager::didEndAnnotationActionDragOnEvent(event);
    if (isOnLayerAt(firstSelected(), { kBaseLayerIndex }))
        layerOptimizedOperationStopped();
}

void KLImageEditActionsManager::willStartAnnotationActionRotate()
{
    if (isOnLayerAt(firstSelected(), { kBaseLayerIndex }))
        layerOptimizedOperationStarted();
}

void KLImageEditActionsManager::didEndAnnotationActionRotate()
{
    if (isOnLayerAt(firstSelected(), { kBaseLayerIndex }))
        layerOptimizedOperationStopped();
}

void KLImageEditActionsManager::willStartAnnotationActionResize(const KLAnnotationObject &annotation,
                                                                const platform::Event &event)
{
    KLAnnotationToolSessionManager::willStartAnnotationActionResize(annotation, event);
    if (isOnLayerAt(annotation, { kBaseLayerIndex, kCanvasLayerIndex }))
        layerOptimizedOperationStarted();
}

void KLImageEditActionsManager::didEndAnnotationActionResize(const KLAnnotationObject &annotation,
                                                             const platform::Event &event)
{
    // Decided before the base class finishes the resize, so that a change of layer during that
    // call cannot leave the optimisation switched on.
    const bool optimised = isOnLayerAt(annotation, { kBaseLayerIndex, kCanvasLayerIndex });
    KLAnnotationToolSessionManager::didEndAnnotationActionResize(annotation, event);
    if (optimised)
        layerOptimizedOperationStopped();
}

// --- Answers to handlers and creators --------------------------------------------------------------

void KLImageEditActionsManager::addObject(const KLAnnotationObject &annotation)
{
    // The layer is chosen before the base class adds the object, because layerForKey looks through
    // the document's annotations and must not count the new one. In a document without pictures it
    // gets the base layer; with one already there, the annotations layer.
    if (dynamic_cast<KLImageObject *>(annotation.get()))
        annotation->setLayer(layerForKey(kImageLayer), layerForKey(kSelectionLayer));
    KLAnnotationToolSessionManager::addObject(annotation);
}

void KLImageEditActionsManager::addToSelection(const KLAnnotationObject &annotation)
{
    if (!annotation)
        return;
    const KLAnnotationsContainerInterface *container = annotationsContainer();
    const KLAnnotationObjects annotations = container ? container->annotations() : KLAnnotationObjects();
    // The canvas is not kept selected together with other objects: if the first annotation is a
    // selected canvas and something else is being added, the canvas is deselected first. Adding
    // the canvas itself skips this.
    if (!annotations.isEmpty() && annotation != annotations.first()
        && dynamic_cast<KLCanvasObject *>(annotations.first().get()) && annotations.first()->selectionState())
        newSelectAction().executeDeselection({ annotations.first() });
    KLAnnotationToolSessionManager::addToSelection(annotation);
}

bool KLImageEditActionsManager::shouldSelectAnnotation(const KLAnnotationObject &annotation) const
{
    const auto *picture = dynamic_cast<const KLImageObject *>(annotation.get());
    const bool backdrop = (picture && picture->imageType() == 0) || dynamic_cast<const KLCanvasObject *>(annotation.get());
    // While a creation tool is active, a canvas or a picture of image type 0 cannot be selected,
    // so a press on it starts a new object instead. Everything else stays selectable.
    return !backdrop || !isCreationToolActive();
}

bool KLImageEditActionsManager::shouldSelectAnnotationPart(const KLAnnotationObject &annotation, qint32 partCode) const
{
    if (!isCreationToolActive())
        return shouldSelectAnnotation(annotation);
    // With a creation tool active, only the handles of an already selected annotation respond. A
    // press on an annotation's body, or on a handle of an unselected one, is left to the tool.
    const bool handle = partCode == KLPartCode::kResizeKnob || partCode == KLPartCode::kControlPoint
        || partCode == KLPartCode::kRotateKnob || partCode == KLPartCode::kTextBoxResizeKnob;
    return handle && annotation->selectionState();
}

bool KLImageEditActionsManager::isDeletable(const KLAnnotationObject &annotation) const
{
    // The null check must stay first, as isCapture takes a reference. A capture is refused before
    // the base class is asked.
    return annotation && !KLAnnotationAction::isCapture(*annotation) && KLAnnotationToolSessionManager::isDeletable(annotation);
}

bool KLImageEditActionsManager::isFitsWithinCanvasBounds(const QPointF &point) const
{
    const std::shared_ptr<KLImageDocument> imageDocument = document();
    // Without a document no point fits. Points on the edge of the canvas rectangle count as
    // inside.
    return imageDocument && imageDocument->getCanvasRect().contains(point);
}

void KLImageEditActionsManager::didCreatePendingObject()
{
    KLAnnotationToolSessionManager::didCreatePendingObject();
    if (!isCreationInProgress())
        return;
    const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(currentHandler());
    const KLAnnotationObject pending = creator ? creator->pendingObject() : nullptr;
    // A spotlight still being drawn is not yet reached by linkAnnotation, so it gets its base and
    // overlay links here. Both layers must exist, since the list must not hold null.
    if (dynamic_cast<KLSpotlightObject *>(pending.get()) && pending->linkedLayers().isEmpty()
        && layerAt(kBaseLayerIndex) && layerAt(kOverlayLayerIndex))
        pending->setLinkedLayers({ layerAt(kBaseLayerIndex), layerAt(kOverlayLayerIndex) });
}

// Posts a content update after the removal, which brings documentLayersDidUpdate to relink what is
// left. If A is removed from canvas, picture A, picture B, then B becomes the first picture and
// moves to the base layer.
void KLImageEditActionsManager::executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations)
{
    KLAnnotationToolSessionManager::executeRemoveAnnotationsAction(annotations);
    if (const std::shared_ptr<KLImageDocument> imageDocument = document())
        platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateContentNotification,
                                                           static_cast<const KLDocument *>(imageDocument.get()));
}

namespace {

// A drag over the middle third of the canvas's visible part, from its
// top-left to its bottom-right corner, as a hand would draw the tool's object.
void dragOverTheMiddleThird(KLAnnotationToolSessionManager &manager, KLToolsSessionView &view, const platform::Event &key)
{
    const QRectF canvas = view.visibleRect();
    // For a visible rect at (0, 0) of 300 by 150, the area is (100, 50) of 100 by 50. The drag
    // then starts at (100, 100), passes (150, 75) and ends at (200, 50).
    const QRectF area(canvas.x() + canvas.width() / 3, canvas.y() + canvas.height() / 3, canvas.width() / 3, canvas.height() / 3);
    QObject *window = view.eventWindow();
    const auto mouse = [&](platform::EventType type, const QPointF &viewPoint) {
        // Mouse events carry window coordinates, so each point is converted from the view. They
        // reuse the key event's timestamp.
        return platform::Event::mouseEvent(type, view.convertPointToWindow(viewPoint), 0, key.timestamp(), window);
    };
    // The view's y grows upwards: the top-left corner has the larger y.
    const QPointF start(area.left(), area.bottom());
    const QPointF end(area.right(), area.top());
    // The events go through the manager's own mouse methods, so the active tool handles them like
    // a real drag. The sequence needs its mouseUp, or the gesture would remain open.
    manager.mouseDown(mouse(platform::EventType::LeftMouseDown, start));
    manager.mouseDragged(mouse(platform::EventType::LeftMouseDragged, (start + end) / 2));
    manager.mouseDragged(mouse(platform::EventType::LeftMouseDragged, end));
    manager.mouseUp(mouse(platform::EventType::LeftMouseUp, end));
}

} // namespace

void KLImageEditActionsManager::keyDown(const platform::Event &event)
{
    if (event.keyCode() == KLKeyCode::kReturn || event.keyCode() == KLKeyCode::kKeypadEnter) {
        const std::shared_ptr<KLBaseTool> &tool = activeTool();
        const auto creator = tool ? std::dynamic_pointer_cast<KLAnnotationCreator>(tool->getCreator()) : nullptr;
        // Only while the tool waits for its next object: not while a text box
        // or another gesture has the keys.
        const std::shared_ptr<KLBaseEventHandler> current = currentHandler();
        // The tool is waiting if the current handler is its own creator or a selection handler.
        // Testing creator first also protects the tool dereference, as creator is null without a
        // tool.
        const bool waits = (creator && current == tool->getCreator()) || std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(current);
        // If any condition fails, for example because an object is already pending, Return falls
        // through to the base class like any other key.
        if (KLToolsSessionView *view = editorView(); creator && waits && !creator->pendingObject() && view) {
            // A new object, as a drag that meets no handle of an object chosen before would draw.
            removeAllSelections();
            dragOverTheMiddleThird(*this, *view, event);
            return;
        }
    }
    KLAnnotationToolSessionManager::keyDown(event);
    // The base class handles Escape first, and only then is the switch to the select tool
    // requested.
    if (event.keyCode() == KLKeyCode::kEscape)
        platform::NotificationCenter::defaultCenter().post(kActivateSelectToolActionNotification, this);
}
