/*
 * Passes the edit commands and their enabling questions on to the current editing session, which
 * it asks for anew at each call. Without a session the questions answer false and the commands do
 * nothing. Undo and redo go one step further: they also refresh the property bar and tell the
 * delegate.
 */
#include "app/imageeditor/KLImageEditorSessionCommands.h"

#include "app/imageeditor/KLImageEditActionsManager.h"

// The method name serves both as the member defined here and as the one called on the session, so
// the two must be spelled alike. The null check comes first and spares the call when there is no
// session.
#define KL_EDITOR_SESSION_ANSWER(method)              \
    bool KLImageEditorSessionCommands::method() const \
    {                                                 \
        return session() && session()->method();      \
    }
KL_EDITOR_SESSION_ANSWER(shouldEnableCut)
KL_EDITOR_SESSION_ANSWER(shouldEnableCopy)
KL_EDITOR_SESSION_ANSWER(shouldEnablePaste)
KL_EDITOR_SESSION_ANSWER(shouldEnableDelete)
KL_EDITOR_SESSION_ANSWER(shouldEnableDuplicate)
KL_EDITOR_SESSION_ANSWER(shouldEnableSelectAll)
#undef KL_EDITOR_SESSION_ANSWER

// Text typed in place has its own undo and selection meanwhile.
#define KL_EDITOR_SESSION_ANSWER_UNLESS_TYPING(method)                  \
    bool KLImageEditorSessionCommands::method() const                   \
    {                                                                   \
        return !textBoxIsVisible() && session() && session()->method(); \
    }
KL_EDITOR_SESSION_ANSWER_UNLESS_TYPING(shouldEnableInvertSelection)
KL_EDITOR_SESSION_ANSWER_UNLESS_TYPING(shouldEnableUndo)
KL_EDITOR_SESSION_ANSWER_UNLESS_TYPING(shouldEnableRedo)
#undef KL_EDITOR_SESSION_ANSWER_UNLESS_TYPING

#define KL_EDITOR_SESSION_COMMAND(method)       \
    void KLImageEditorSessionCommands::method() \
    {                                           \
        if (const auto commands = session())    \
            commands->method();                 \
    }
KL_EDITOR_SESSION_COMMAND(cutItems)
KL_EDITOR_SESSION_COMMAND(copyItems)
KL_EDITOR_SESSION_COMMAND(pasteItems)
KL_EDITOR_SESSION_COMMAND(deleteItems)
KL_EDITOR_SESSION_COMMAND(duplicateItems)
KL_EDITOR_SESSION_COMMAND(selectAllItems)
KL_EDITOR_SESSION_COMMAND(invertSelectionItems)
#undef KL_EDITOR_SESSION_COMMAND

void KLImageEditorSessionCommands::performUndo()
{
    performHistoryStep(&KLAnnotationToolSessionManager::performUndo, &KLEditorViewControllerDelegate::didPerformUndo);
}

void KLImageEditorSessionCommands::performRedo()
{
    performHistoryStep(&KLAnnotationToolSessionManager::performRedo, &KLEditorViewControllerDelegate::didPerformRedo);
}

// Undo and redo differ only in the two member pointers. The order matters: the step runs first, so
// the property bar is validated against the new history, and the delegate hears of it last. The
// bar and the delegate are served even when there is no session and no step was taken.
void KLImageEditorSessionCommands::performHistoryStep(void (KLAnnotationToolSessionManager::*step)(),
                                                      void (KLEditorViewControllerDelegate::*tell)())
{
    if (const std::shared_ptr<KLImageEditActionsManager> commands = session())
        (commands.get()->*step)();
    validatePropertyBar();
    if (delegate())
        (delegate()->*tell)();
}
