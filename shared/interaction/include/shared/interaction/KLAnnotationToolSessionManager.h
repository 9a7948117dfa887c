#pragma once

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotateSelectActionDatasource.h"
#include "shared/interaction/KLAnnotationAddAction.h"
#include "shared/interaction/KLAnnotationAllSelectModeDatasource.h"
#include "shared/interaction/KLAnnotationAllSelectModeDelegate.h"
#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLAnnotationCreatorDelegate.h"
#include "shared/interaction/KLAnnotationGestureRelay.h"
#include "shared/interaction/KLAnnotationOptionDragCreateDatasource.h"
#include "shared/interaction/KLAnnotationRemoveAction.h"
#include "shared/interaction/KLAnnotationSessionSelection.h"
#include "shared/interaction/KLAnnotationSessionUndo.h"
#include "shared/interaction/KLCursorControllerOwner.h"
#include "shared/interaction/KLEventActionToolCreatorDataSource.h"
#include "shared/interaction/KLEventBehaviorDatasource.h"
#include "shared/interaction/KLEventBehaviorList.h"

#include <QList>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class KLAnnotationSelectionHandler;
class KLAnnotationToolSessionManagerDatasource;
class KLAnnotationToolSessionManagerDelegate;
class KLAnnotationsContainerInterface;
class KLBaseEventHandler;
class KLBaseTool;
class KLCursorController;
class KLEventBehavior;
class KLEventManager;
class KLUndoManager;

namespace platform {
class Event;
struct Notification;
} // namespace platform

// The editing session between an editing view and the annotations it edits;
// the image editor's, the video editor's, the timeline's, the web-capture
// selection's and an event-action tool's sessions derive from it.
//
// Events. The view hands the session its mouse and key events. Mouse events
// are translated (their window location comes to stand for the document
// point), validated by the datasource, handed to the handler on top of the
// session's stack and then to every behaviour; key events go to the handler
// (unless the delegate takes key-downs) and the behaviours.
//
// Tools and modes. activateTool() pushes the tool's creator and, for
// annotation tools, a selection handler above it. A click on empty space
// takes the selection handler off, so that the creator starts a new
// annotation with that very click; a finished creation (or a plain click,
// which makes none) puts the selection handler back. A gesture handler
// (resizer, dragger, rotator, control-point editor) sits on top while its
// gesture runs.
//
// Annotations and undo. Every change of the annotations goes through the
// session: creators hand it new objects, commands add and remove through it,
// and each change records its inverse on the undo manager, aimed at the
// session, so undo and redo replay them. The selection stays in z-order and
// changes only through the selection commands (KLAnnotateSelectAction).
//
// The selection (KLAnnotationSessionSelection), the behaviours
// (KLEventBehaviorList), the owner's undo and redo (KLAnnotationSessionUndo)
// and the relay of the gestures' reports to the delegate
// (KLAnnotationGestureRelay) are classes of their own the session is made of.
//
// Ownership. A session lives in a std::shared_ptr (it hands itself to its
// handlers, which hold it weakly). Its owner sets the datasource, delegate
// and undo manager (all held weakly), calls beginSession(), sets the
// annotation container, activates tools and calls endSession() when editing
// stops. Events before beginSession() and after endSession() are lost.
// Main thread only.
class KLAnnotationToolSessionManager : public std::enable_shared_from_this<KLAnnotationToolSessionManager>,
                                       public KLCursorControllerOwner,
                                       public virtual KLAnnotationAllSelectModeDatasource,
                                       public KLAnnotationGestureRelay,
                                       public KLAnnotationOptionDragCreateDatasource,
                                       public virtual KLAnnotationCreatorDataSource,
                                       public virtual KLAnnotationCreatorDelegate,
                                       public virtual KLEventActionToolCreatorDataSource,
                                       public virtual KLEventBehaviorDatasource,
                                       public KLAnnotationSessionSelection,
                                       public KLAnnotationAddAction,
                                       public KLAnnotationRemoveAction,
                                       public KLAnnotateSelectActionDatasource,
                                       public KLEventBehaviorList,
                                       public KLAnnotationSessionUndo
{
public:
    // An annotation and its index in the container's list before it was
    // removed: what undoing a removal puts back.
    struct OrderInfo
    {
        KLAnnotationObject annotation;
        qsizetype order = 0;
    };
    // Several removed annotations by their former index.
    using MultiOrderInfo = std::map<qsizetype, KLAnnotationObject>;

    KLAnnotationToolSessionManager();
    ~KLAnnotationToolSessionManager() override;
    KLAnnotationToolSessionManager(const KLAnnotationToolSessionManager &) = delete;
    KLAnnotationToolSessionManager &operator=(const KLAnnotationToolSessionManager &) = delete;

    // --- Owner ------------------------------------------------------------------------------
    std::shared_ptr<KLAnnotationToolSessionManagerDelegate> delegate() const override { return mDelegate.lock(); }
    void setDelegate(const std::shared_ptr<KLAnnotationToolSessionManagerDelegate> &delegate) { mDelegate = delegate; }
    std::shared_ptr<KLAnnotationToolSessionManagerDatasource> datasource() const { return mDatasource.lock(); }
    void setDatasource(const std::shared_ptr<KLAnnotationToolSessionManagerDatasource> &datasource)
    {
        mDatasource = datasource;
    }
    const std::shared_ptr<KLAnnotationsContainerInterface> &sessionAnnotationContainer() const
    {
        return mSessionAnnotationContainer;
    }
    void setSessionAnnotationContainer(std::shared_ptr<KLAnnotationsContainerInterface> container)
    {
        mSessionAnnotationContainer = std::move(container);
    }

    // --- Lifecycle --------------------------------------------------------------------------
    virtual void beginSession();
    virtual void endSession();

    // --- Events from the view ----------------------------------------------------------------
    virtual void mouseDown(const platform::Event &event);
    void mouseDragged(const platform::Event &event);
    void mouseMoved(const platform::Event &event);
    virtual void mouseUp(const platform::Event &event);
    void mouseExited(const platform::Event &event);
    void keyDown(const platform::Event &event);
    void keyUp(const platform::Event &event);
    void flagsChanged(const platform::Event &event);
    void scrollWheel(const platform::Event &event);
    bool validateEvent(const platform::Event &event) const;
    // The event with its window location standing for the document point.
    virtual platform::Event translateEvent(const platform::Event &event) const;
    bool validateEventForSession(const platform::Event &translated) const;
    // A key-down for the current handler only, past the delegate and the
    // behaviours.
    void handleKeyDown(const platform::Event &event);
    // "FlagsDidSetEventNotification": the event under "Event".
    void didFlagsChange(const platform::Notification &notification);
    // The window lost the keyboard: handlers drop their modifier states.
    void windowDidResignKey();

    // --- Tools and modes ---------------------------------------------------------------------
    void activateTool(const std::shared_ptr<KLBaseTool> &tool);
    const std::shared_ptr<KLBaseTool> &activeTool() const { return mActiveTool; }
    virtual bool shouldActiveSelectionModeForActiveTool() const;
    void activateSelectMode();
    // The selection handler of this session's selection mode.
    virtual std::shared_ptr<KLAnnotationSelectionHandler> selectionHandler();
    // Posts a mouse-moved event at the pointer, through the view, so that
    // new handlers set their cursor at once.
    void triggerMouseMovedEvent();
    void exitSelectionMode();
    void activateCreatorMode() { exitSelectionMode(); }
    // Pops the creator of the active tool (only with the creator on top) and
    // lets its panel save its settings.
    void cleanupActiveTool();
    bool isSelectionMode() const;
    // A gesture or an editor over the selection handler: a resizer, dragger
    // or rotator, and in the main application an annotation editor or the
    // in-place text editor.
    bool isSelectionTriggeredMode() const;
    bool isDragModeActive() const;
    bool isResizeModeActive() const;
    bool isRotateModeActive() const;
    bool isCreationInProgress() const;
    bool isAnnotationCreationInProgress() const;
    bool isCreationToolActive() const;
    bool validateAnnotationCreationOnEvent(const platform::Event &event) const;
    std::shared_ptr<KLPropertiesHandler> activeToolPropertyHandler() const;

    // --- Views and managers ------------------------------------------------------------------
    virtual KLToolsSessionView *editorView() const;
    KLToolsSessionView *sourceView() const override { return editorView(); }
    KLEventManager *eventManager() const override { return mToolSessionEventManager.get(); }
    KLCursorController *cursorManager() const override { return mToolSessionCursorManager.get(); }
    std::shared_ptr<KLUndoManager> undoManager() const override { return mToolSessionUndoManager; }
    KLAnnotationsContainerInterface *annotationsContainer() const override { return mSessionAnnotationContainer.get(); }
    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationsSelectionContainer() const override;
    std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const override;
    double zoomFactor() const override;

    // --- Select-mode answers -----------------------------------------------------------------
    bool supportsOptionDrag() const override { return true; }
    bool supportsRubberbandSelection() const override { return true; }
    bool shouldEnableRubberbandSelection() const override { return isSelectionMode(); }
    bool shouldDrawSelectionOnRotation() const override { return false; }
    bool shouldDrawPendingObjectOnRotation() const override { return false; }
    bool isDeletable(const KLAnnotationObject &annotation) const override;
    bool shouldSelectAnnotation(const KLAnnotationObject &) const override { return true; }
    bool shouldSupportGuidelines() const override { return false; }
    virtual bool shouldSelectAnnotationOnCreation() const { return true; }
    std::shared_ptr<KLAnnotationAddAction> annotationCreateActionHandler() const override;
    std::shared_ptr<KLAnnotationRemoveAction> annotationDeleteActionHandler() const override;
    void drawSelectedState() override {}
    std::shared_ptr<KLPropertiesHandler> propertiesHandlerWithToolId(const QString &toolId) const override;
    std::shared_ptr<KLPropertiesHandler> getPropertiesHandlerForTool(const QString &toolId) const override;

    // --- Selection handler and creator reports ------------------------------------------------
    // A mouse-down (or, from the web-capture variant, a move) that hit no
    // annotation: the delegate may take it, else an active creation tool
    // starts a new annotation with it.
    void didHitAnnotation(bool hit, const platform::Event &event, qint32 partCode,
                          const KLAnnotationObject &annotation) override;
    void didCreatePendingObject() override;
    void didCreateDummyObject() override;
    bool canCreateObject(const KLAnnotationObject &) const override { return true; }
    bool guideLinesNeeded() const override { return false; }

    // --- Cursor owner -------------------------------------------------------------------------
    void getToolCursor() override;
    // The controller's cursor with an active tool, the arrow without one.
    std::optional<QCursor> getCursor() const;
    void setAsCurrentCursor();
    // Installs the cursor over the view's visible area (or lets an
    // event-action tool's creator do so while it is current).
    virtual void resetCursorRects();
    void resetCursor() override;
    bool shouldForwardCursorChangeToNextHandler() const override { return isCreationToolActive(); }
    KLAnnotationObjects getSelectedObjects() const override { return selectedAnnotations(); }
    KLAnnotationObjects getAnnotations() const override;
    KLToolsSessionView *getView() const override { return sourceView(); }

    // --- Annotations ---------------------------------------------------------------------------
    void addObject(const KLAnnotationObject &annotation) override;
    void addObject(const KLAnnotationObject &annotation, const QVariantMap &info) override;
    void removeObject(const KLAnnotationObject &annotation);
    void insertObjectWithOrderInfo(const OrderInfo &info);
    void removeObjects(const KLAnnotationObjects &annotations);
    void insertObjectsWithOrderInfo(const MultiOrderInfo &info);
    void executeAddAnnotationAction(const KLAnnotationObject &annotation) override { addObject(annotation); }
    void executeAddAnnotationsAction(const KLAnnotationObjects &annotations) override;
    void executeRemoveAnnotationAction(const KLAnnotationObject &annotation) override { removeObject(annotation); }
    void executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations) override { removeObjects(annotations); }

    // --- Selection ----------------------------------------------------------------------------
    // Deselects everything (through a selection command) and leaves
    // selection mode.
    void cleanupSelectionMode();

    // --- Gesture hooks ---------------------------------------------------------------------------
    // Removes the selected annotation when the resize collapsed it (with an
    // undo step, and without telling the delegate of the resize).
    void didEndAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;

protected:
    // The stack, the cursor controller and the undo manager beginSession()
    // sets up; a subclass may answer another stack from eventManager().
    virtual void configureEventManager();
    virtual void configureCursorManager();
    virtual void configureUndoManager();
    std::shared_ptr<KLBaseEventHandler> currentHandler() const;

private:
    using EventMethod = void (KLBaseEventHandler::*)(const platform::Event &);
    // Translated and validated, to the current handler, (for a mouse-down)
    // the delegate, and the behaviours; false when it reached none (no
    // session running, or the datasource refused it).
    bool routeMouseEvent(const platform::Event &event, EventMethod method, bool startsEditing);
    void routeKeyEvent(const platform::Event &event, EventMethod method);
    void registerUndo(std::function<void(KLAnnotationToolSessionManager &)> action);
    KLAnnotateSelectAction selectAction();
    void deselectIfSelected(const KLAnnotationObject &annotation);
    qsizetype indexInContainer(const KLAnnotationObject &annotation) const;
    template<typename Hook>
    void tellDelegate(Hook hook) const;

    std::weak_ptr<KLAnnotationToolSessionManagerDelegate> mDelegate;
    std::weak_ptr<KLAnnotationToolSessionManagerDatasource> mDatasource;
    std::shared_ptr<KLAnnotationsContainerInterface> mSessionAnnotationContainer;
    std::shared_ptr<KLEventManager> mToolSessionEventManager;
    std::shared_ptr<KLUndoManager> mToolSessionUndoManager;
    std::unique_ptr<KLCursorController> mToolSessionCursorManager;
    std::shared_ptr<KLBaseTool> mActiveTool;
};
