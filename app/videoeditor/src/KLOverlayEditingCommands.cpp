/*
 * Carries out editing commands for the movie overlay: switching interaction on and off, ending
 * text entry, cropping, undo and redo, flips, locks and layer order. It keeps little state of its
 * own and works on the session, view and undo manager that mOverlay supplies, any of which may be
 * null. Crops pass through applyCrop, whether they come from a timeline notification or from the
 * undo stack. The enabling queries and the methods that perform the commands are separate, and the
 * performing side does not repeat the checks.
 */
#include "app/videoeditor/KLOverlayEditingCommands.h"

#include "app/videoeditor/KLMovieOverlayerController.h"
#include "app/videoeditor/KLVideoCropAction.h"
#include "app/videoeditor/KLVideoEditActionsManager.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "app/imageeditor/KLFLipVerticalAction.h"
#include "app/imageeditor/KLFlipHorizontalAction.h"
#include "app/imageeditor/KLLockAction.h"

#include "shared/capturedocuments/KLMovie.h"
#include "shared/interaction/KLImageObjectCreator.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/textediting/KLTextEditorView.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/ResponderChain.h"

#include <QApplication>

namespace {
constexpr int kReturnKey = 36;
constexpr int kKeypadEnterKey = 76;
} // namespace

void KLOverlayEditingCommands::setUserInteractionEnabled(bool enabled)
{
    mUserInteractionEnabled = enabled;
    const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session();
    if (!session)
        return;
    // Text entry ends before the selection is cleared, because removeTextBox runs its deselection
    // on whatever the session still has selected and would find nothing afterwards.
    if (!enabled) {
        removeTextBox();
        session->removeAllSelections();
    }
    // While interaction is off, the track views pass their events to mNextHandler instead of the
    // session. The handler travels as a weak pointer, so handing it over gives the views no share
    // in its lifetime.
    const std::weak_ptr<KLOverlayEventHandler> handler = enabled ? std::weak_ptr<KLOverlayEventHandler>(mOverlay.sessionEvents()) : mNextHandler;
    for (const KLVideoOverlayLayerList::Surface &surface : session->layers().viewLayers()) {
        if (KLOverlayTrackView *view = KLVideoOverlayLayerList::trackViewOf(surface))
            view->setEventHandler(handler);
    }
}

bool KLOverlayEditingCommands::textBoxIsVisible() const
{
    const KLVideoEditorView *view = mOverlay.view();
    // The view's constness is dropped to reach its text host, but nothing beyond the editing state
    // is read.
    return view && const_cast<KLVideoEditorView *>(view)->textEditingHost().isEditing();
}

void KLOverlayEditingCommands::removeTextBox()
{
    KLVideoEditorView *view = mOverlay.view();
    const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session();
    if (!view || !session || !textBoxIsVisible())
        return;
    // Editing must be finished before the focus moves to the view and the selection is read, so
    // that the deselection below acts on what the finished edit left selected.
    view->finishEditing();
    session->setAsCurrentCursor();
    platform::ResponderChain::makeFirstResponder(view);
    if (const KLAnnotationObjects selected = session->selectedAnnotations(); !selected.isEmpty())
        KLAnnotateSelectAction(session, session->annotationsSelectionContainer()).executeDeselection(selected);
}

bool KLOverlayEditingCommands::isCropMode() const
{
    const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session();
    return session && session->activeEditAction() == KLVideoEditAction::kCrop;
}

// Undoing a crop registers the crop again, so that it can be redone.
void KLOverlayEditingCommands::applyCrop(bool registerUndo, const QRectF &rect)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mOverlay.session() ? mOverlay.session()->timeManager() : nullptr;
    const std::shared_ptr<KLUndoManager> undo = mOverlay.undoManager();
    // Read before the new rectangle is applied, since the undo step must carry the old bounds.
    // Cropping a width of 100 to 60 stores 100; undoing that comes back through applyCrop and
    // stores 60 for the redo.
    const QRectF previous = manager ? manager->finalProjectBounds() : QRectF();
    if (registerUndo && undo)
        undo->registerUndo(this, [this, previous] { undoCrop(previous); });
    if (manager)
        manager->canvas().applyCropRectToMovieProject(rect);
    // Runs even without a time manager, so the overlay is refreshed whether or not a canvas was
    // changed.
    mOverlay.updateContents();
}

void KLOverlayEditingCommands::undoCrop(const QRectF &rect)
{
    // The order matters: the bounds have to be in place before executeCrop runs, because
    // didTriggerVideoTimelineAction compares the announced rectangle with them and skips one that
    // already matches.
    applyCrop(true, rect);
    KLVideoCropAction::executeCrop(rect, false);
}

void KLOverlayEditingCommands::didTriggerVideoEditAction(const QVariantMap &info)
{
    if (const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session())
        session->didExecuteEditAction(info.value(kToolActionIdKey).toULongLong());
}

void KLOverlayEditingCommands::willResignActiveEditAction(const QVariantMap &info)
{
    if (const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session())
        session->willResignActiveEditAction(info.value(kToolActionIdKey).toULongLong());
}

// Only while the crop tool is active: a crop applied sets the canvas; clips
// added and cuts change nothing; any other action ends the crop tool.
void KLOverlayEditingCommands::didTriggerVideoTimelineAction(const QVariantMap &info)
{
    if (!isCropMode())
        return;
    const int action = info.value(kKLTimelineActionID).toInt();
    if (action == kKLCropTimelineAction) {
        const QRectF rect = platform::geom::rectFromString(info.value(kKLCropRectKey).toString());
        const std::shared_ptr<KLMovieTimeManager> manager = mOverlay.session()->timeManager();
        // Doubles as the registerUndo argument. When set, the crop is applied in any case and can
        // be undone; when clear, it is applied without an undo step, and skipped if the manager's
        // bounds already match.
        const bool editMode = info.value(kKLIsEditCropMode).toBool();
        // The crop tool's start records its undo step even over an uncropped
        // movie; the action an undo posts finds its rectangle in place already.
        if (editMode || !manager || manager->finalProjectBounds() != rect)
            applyCrop(editMode, rect);
    } else if (action < kKLClipsAddedTimelineAction || action > kKLCutAppliedTimelineAction) {
        // The ids from kKLClipsAddedTimelineAction to kKLCutAppliedTimelineAction, both included,
        // do not get here. The test is a numeric range, so an id added between those two would
        // also leave the crop tool active.
        postNoToolAction();
    }
}

void KLOverlayEditingCommands::postNoToolAction()
{
    // Nothing is ended directly here. The change is announced with the same id key that
    // didTriggerVideoEditAction reads.
    platform::NotificationCenter::defaultCenter().post(kVideoEditToolTriggerActionNotification, nullptr,
                                                       { { kToolActionIdKey, qulonglong(KLVideoEditAction::kNoTool) } });
}

// --- Keys and responder answers -------------------------------------------------------------------------

bool KLOverlayEditingCommands::isTextEditorFirstResponder() const
{
    // Without a view, the application's active window is searched instead; if there is none
    // either, the answer is false.
    const QWidget *window = mOverlay.view() ? mOverlay.view()->window() : QApplication::activeWindow();
    return window && qobject_cast<KLTextEditorView *>(platform::ResponderChain::firstResponder(window));
}

bool KLOverlayEditingCommands::doesHandlesKeyDownEvent(const platform::Event &event) const
{
    const int key = event.keyCode();
    // The two keys are claimed during a crop, but not while a text editor has the focus, so that
    // Return still reaches the text being typed.
    return !isTextEditorFirstResponder() && isCropMode() && (key == kReturnKey || key == kKeypadEnterKey);
}

void KLOverlayEditingCommands::keyDown(const platform::Event &event)
{
    // Passes on whatever key arrives; the filter in doesHandlesKeyDownEvent is not applied again
    // here.
    if (const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session())
        session->handleKeyDown(event);
}

bool KLOverlayEditingCommands::isFirstResponder() const
{
    const KLVideoEditorView *view = mOverlay.view();
    return view && platform::ResponderChain::firstResponder(view->window()) == view;
}

std::shared_ptr<KLUndoManager> KLOverlayEditingCommands::creatorUndoManager() const
{
    const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session();
    // The undo and redo methods below work on this manager, whereas applyCrop records its steps
    // through mOverlay.undoManager() and the flip and lock actions through session->undoManager().
    return session ? session->creatorSessionUndoManager() : nullptr;
}

bool KLOverlayEditingCommands::shouldEnableUndo() const
{
    const std::shared_ptr<KLUndoManager> undo = creatorUndoManager();
    return undo && undo->isUndoEnabled() && undo->canUndo();
}

bool KLOverlayEditingCommands::shouldEnableRedo() const
{
    const std::shared_ptr<KLUndoManager> undo = creatorUndoManager();
    // Stricter than shouldEnableUndo: redo is also tied to crop mode, so outside it the answer is
    // false even with steps left to redo.
    return isCropMode() && undo && undo->isUndoEnabled() && undo->canRedo();
}

void KLOverlayEditingCommands::performUndo()
{
    if (const std::shared_ptr<KLUndoManager> undo = creatorUndoManager())
        undo->undo();
}

void KLOverlayEditingCommands::performRedo()
{
    if (const std::shared_ptr<KLUndoManager> undo = creatorUndoManager())
        undo->redo();
}

bool KLOverlayEditingCommands::shouldEnableAnnotationAction(int code) const
{
    const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session();
    if (!session)
        return false;
    // The actions built here are temporary and just answer the question, so they get a selection
    // source but no undo manager.
    switch (code) {
    case kFlipHorizontal: {
        KLFlipHorizontalAction action;
        action.setSelectionDatasource(session.get());
        return action.shouldEnable();
    }
    case kFlipVertical: {
        KLFLipVerticalAction action;
        action.setSelectionDatasource(session.get());
        return action.shouldEnable();
    }
    case kBringToTop: {
        const KLAnnotationObjects selected = session->selectedAnnotations();
        // Needs exactly one selected annotation; with none, the size test fails before first() is
        // reached.
        return selected.size() == 1 && session->shouldEnableLayer(selected.first());
    }
    case kLock:
    case kUnlock: {
        KLLockAction action;
        action.setSelectionDatasource(session.get());
        // The action reports a single type for the current selection, so locking and unlocking are
        // not both enabled at once.
        return action.lockActionType() == (code == kLock ? KLLockAction::kLock : KLLockAction::kUnlock);
    }
    default:
        return false;
    }
}

void KLOverlayEditingCommands::handleAnnotationAction(int code)
{
    const std::shared_ptr<KLVideoEditActionsManager> &session = mOverlay.session();
    if (!session)
        return;
    if (code == kFlipHorizontal || code == kFlipVertical) {
        std::unique_ptr<KLFlipAction> action;
        if (code == kFlipHorizontal)
            action = std::make_unique<KLFlipHorizontalAction>();
        else
            action = std::make_unique<KLFLipVerticalAction>();
        // The action borrows the session through a plain pointer and is destroyed at the end of
        // this block, so it must not be stored beyond it.
        action->setSelectionDatasource(session.get());
        action->setUndoManager(session->undoManager());
        action->executeAction();
    } else if (code == kLock || code == kUnlock) {
        KLLockAction action;
        action.setSelectionDatasource(session.get());
        action.setUndoManager(session->undoManager());
        action.executeLockAction(code == kLock ? KLLockAction::kLock : KLLockAction::kUnlock);
    } else if (code == kBringToTop) {
        // Takes the first annotation even if several are selected; the limit of one is checked in
        // shouldEnableAnnotationAction.
        const KLAnnotationObjects selected = session->selectedAnnotations();
        if (const std::shared_ptr<KLMovieTimeManager> manager = session->timeManager(); manager && !selected.isEmpty())
            manager->annotationOrder().bringAnnotationTopmost(selected.first().get());
    }
}
