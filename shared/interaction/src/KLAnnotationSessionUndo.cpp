/*
 * Reports whether undo and redo are available and runs them through the session's undo manager,
 * wrapped in will and did hooks.
 */
#include "shared/interaction/KLAnnotationSessionUndo.h"

#include "shared/undo/KLUndoManager.h"

KLAnnotationSessionUndo::~KLAnnotationSessionUndo() = default;

// False without a manager, while undo is disabled, or when there is nothing to undo.
bool KLAnnotationSessionUndo::shouldEnableUndo() const
{
    const std::shared_ptr<KLUndoManager> undo = sessionUndoManager();
    return undo && undo->isUndoEnabled() && undo->canUndo();
}

bool KLAnnotationSessionUndo::shouldEnableRedo() const
{
    const std::shared_ptr<KLUndoManager> undo = sessionUndoManager();
    return undo && undo->isUndoEnabled() && undo->canRedo();
}

void KLAnnotationSessionUndo::performUndo()
{
    // Both hooks run even if there is nothing to undo, so they stay paired.
    willPerformUndo();
    if (const std::shared_ptr<KLUndoManager> undo = sessionUndoManager(); undo && undo->canUndo())
        undo->undo();
    didPerformUndo();
}

void KLAnnotationSessionUndo::performRedo()
{
    willPerformRedo();
    if (const std::shared_ptr<KLUndoManager> undo = sessionUndoManager(); undo && undo->canRedo())
        undo->redo();
    didPerformRedo();
}
