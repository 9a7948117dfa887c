/*
 * Turns numbered editor commands into calls on short-lived action objects or on the editing
 * session. The commands come in pairs: one method answers whether a command may run and a second
 * one runs it, both switching over the same numbers. Annotation commands read the selection
 * through the session, while document commands use the document's annotation container, the
 * flatten and revert actions or the session's own item methods. Without a session the questions
 * answer false and the commands do nothing. Flatten and revert clean the session up first and
 * restart it with the tool that was active only when they report that nothing was done.
 */
#include "app/imageeditor/KLImageEditorCommands.h"

#include "app/imageeditor/KLAlignmentAction.h"
#include "app/imageeditor/KLBackLayer.h"
#include "app/imageeditor/KLClearAnnotationsAction.h"
#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLFLipVerticalAction.h"
#include "app/imageeditor/KLFlattenAction.h"
#include "app/imageeditor/KLFlipHorizontalAction.h"
#include "app/imageeditor/KLFrontLayer.h"
#include "app/imageeditor/KLImageEditActionsManager.h"
#include "app/imageeditor/KLLockAction.h"
#include "app/imageeditor/KLRevertToOriginalAction.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/NotificationCenter.h"

KLImageEditorCommands::KLImageEditorCommands(std::shared_ptr<KLImageEditActionsManager> session,
                                             std::shared_ptr<KLImageDocument> document)
    : mSession(std::move(session)), mDocument(std::move(document))
{
}

namespace {
// The action is given the address of the session, not a copy, so the result must not be used once
// the session is gone. The callers here use it up within one statement or one case. Action needs a
// default constructor.
template<typename Action>
Action onSelection(const KLImageEditActionsManager &session)
{
    Action action;
    action.setSelectionDatasource(&session);
    return action;
}
} // namespace

// Both pointers are checked at the top, so the layer cases can read the document without a check
// of their own.
bool KLImageEditorCommands::shouldEnableAnnotationAction(int type) const
{
    if (!mSession || !mDocument)
        return false;
    switch (type) {
    case kFlipHorizontal:
        return onSelection<KLFlipHorizontalAction>(*mSession).shouldEnable();
    case kFlipVertical:
        return onSelection<KLFLipVerticalAction>(*mSession).shouldEnable();
    // The lock action gives one answer for the whole selection, so at most one of kLock and
    // kUnlock is enabled at a time. Both are off when the answer is neither of the two.
    case kLock:
        return onSelection<KLLockAction>(*mSession).lockActionType() == KLLockAction::kLock;
    case kUnlock:
        return onSelection<KLLockAction>(*mSession).lockActionType() == KLLockAction::kUnlock;
    case kFrontLayer: {
        auto action = onSelection<KLFrontLayer>(*mSession);
        action.setDatasource(mDocument->annotationContainer());
        return action.shouldEnable();
    }
    case kBackLayer: {
        auto action = onSelection<KLBackLayer>(*mSession);
        action.setDatasource(mDocument->annotationContainer());
        return action.shouldEnable();
    }
    case kAlign:
        return onSelection<KLAlignmentAction>(*mSession).shouldEnable();
    default:
        return false;
    }
}

void KLImageEditorCommands::handleAnnotationAction(int type) const
{
    if (!mSession || !mDocument)
        return;
    switch (type) {
    case kFlipHorizontal:
        onSelection<KLFlipHorizontalAction>(*mSession).executeAction();
        break;
    case kFlipVertical:
        onSelection<KLFLipVerticalAction>(*mSession).executeAction();
        break;
    case kLock:
    case kUnlock: {
        // The selection decides between locking and unlocking.
        auto action = onSelection<KLLockAction>(*mSession);
        action.executeLockAction(action.lockActionType());
        break;
    }
    // Both layer orders share their set-up through the base class. Running needs the undo manager
    // on top of what the enabling question needs, and it has to be set before executeAction.
    case kFrontLayer:
    case kBackLayer: {
        std::unique_ptr<KLLayerOrderAction> action;
        if (type == kFrontLayer)
            action = std::make_unique<KLFrontLayer>(onSelection<KLFrontLayer>(*mSession));
        else
            action = std::make_unique<KLBackLayer>(onSelection<KLBackLayer>(*mSession));
        action->setDatasource(mDocument->annotationContainer());
        action->setUndoManager(mDocument->undoManager());
        action->executeAction();
        break;
    }
    default:
        break;
    }
}

// Aligning uses the selection alone, so only the session is checked here. The type is handed on as
// it comes; the editor's context menu sends 0 to 7.
void KLImageEditorCommands::handleAnnotationAlignmentAction(int alignmentType) const
{
    if (!mSession)
        return;
    auto action = onSelection<KLAlignmentAction>(*mSession);
    action.setAlignActionType(alignmentType);
    action.executeAction();
}

bool KLImageEditorCommands::shouldEnableDocumentContentEditAction(int type) const
{
    if (!mSession || !mDocument)
        return false;
    switch (type) {
    // This action is also told how to ask whether text is being typed in place. The running side
    // does without that query, because the view controller concludes text editing before it calls.
    case kClearAnnotations: {
        KLClearAnnotationsAction clear;
        clear.setDatasource(mDocument->annotationContainer());
        clear.setDeleteActionHandler(mSession.get());
        clear.setTextEditingQuery(mIsEditingText);
        return clear.shouldEnable();
    }
    case kRevertToOriginal:
        return KLRevertToOriginalAction::shouldRevertToOriginalEnabled();
    case kFlatten:
        return KLFlattenAction::shouldEnable(mDocument);
    case kCut:
        return mSession->shouldEnableCut();
    case kDelete:
        return mSession->shouldEnableDelete();
    case kPaste:
        return mSession->shouldEnablePaste();
    case kDuplicate:
        return mSession->shouldEnableDuplicate();
    default:
        return false;
    }
}

void KLImageEditorCommands::handleDocumentContentEditAction(int type) const
{
    if (!mSession || !mDocument)
        return;
    switch (type) {
    case kClearAnnotations: {
        KLClearAnnotationsAction clear;
        clear.setDatasource(mDocument->annotationContainer());
        clear.setDeleteActionHandler(mSession.get());
        clear.executeAction();
        break;
    }
    case kRevertToOriginal:
        revertToOriginal();
        break;
    case kFlatten:
        flatten();
        break;
    case kCut:
        mSession->cutItems();
        break;
    case kDelete:
        mSession->deleteItems();
        break;
    case kPaste:
        mSession->pasteItems();
        break;
    case kDuplicate:
        mSession->duplicateItems();
        break;
    default:
        break;
    }
}

// The active tool is read before the cleanup, because it is needed to put the session back if the
// revert does not happen. After a successful revert nothing is restarted from here.
void KLImageEditorCommands::revertToOriginal() const
{
    const quint64 tool = mSession->activeEditAction();
    mSession->cleanupSession();
    KLRevertToOriginalAction revert;
    // The handler holds its own shared pointer and does not capture this, so it stays valid if the
    // answer arrives after this command object is gone.
    const std::shared_ptr<KLImageEditActionsManager> session = mSession;
    revert.executeRevertToOriginalActionWithCompletionHandler([session, tool](bool reverted) {
        if (!reverted)
            restartSession(session, tool);
    });
}

// Follows the same order as the revert: remember the tool, clean up the session, then run, and
// restart only when the handler receives false.
void KLImageEditorCommands::flatten() const
{
    const quint64 tool = mSession->activeEditAction();
    mSession->cleanupSession();
    const std::shared_ptr<KLImageEditActionsManager> session = mSession;
    KLFlattenAction().executeWithCompletionHandler([session, tool](bool flattened) {
        if (!flattened)
            restartSession(session, tool);
    });
}

// The session is restarted before the tool is announced, so observers of the notification find it
// running again. The tool number travels as decimal text, 1005 as the string 1005, and a receiver
// has to convert it back.
void KLImageEditorCommands::restartSession(const std::shared_ptr<KLImageEditActionsManager> &session, quint64 tool)
{
    session->restartSession();
    platform::NotificationCenter::defaultCenter().post(kActivateToolActionNotification, session.get(),
                                                       { { kActivateToolActionType, QString::number(tool) } });
}
