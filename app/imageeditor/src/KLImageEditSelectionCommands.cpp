/*
 * Carries out the edit commands on the session's selection: cut, copy, paste, delete, duplicate,
 * select all and invert. For cut, copy, delete and duplicate, the active tool's creator is asked
 * first and may take over both the enabled check and the command; otherwise a short-lived action
 * object is filled from the session and run. Paste skips the tool and goes straight to its action.
 * The manager itself serves these actions as remover, adder and data source, so it must be owned
 * by a shared_ptr.
 */
#include "app/imageeditor/KLImageEditSelectionCommands.h"

#include "app/imageeditor/KLAnnotationCopyAction.h"
#include "app/imageeditor/KLAnnotationCutAction.h"
#include "app/imageeditor/KLAnnotationDeleteAction.h"
#include "app/imageeditor/KLAnnotationDuplicateAction.h"
#include "app/imageeditor/KLAnnotationPasteAction.h"
#include "app/imageeditor/KLImageEditActionsManager.h"

#include "shared/interaction/KLAnnotationOperationProtocol.h"
#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLBaseTool.h"
#include "shared/interaction/KLEventActionToolCreator.h"

// True only while crop is the active action and its creator already holds objects.
// shouldEnablePaste uses this to keep paste disabled meanwhile.
bool KLImageEditSelectionCommands::isCropHoldingToolObjects() const
{
    const std::shared_ptr<KLBaseTool> &tool = mSession.activeTool();
    if (activeEditAction() != KLImageEditAction::kCrop || !tool)
        return false;
    const auto creator = std::dynamic_pointer_cast<KLEventActionToolCreator>(tool->getCreator());
    return creator && !creator->toolObjects().isEmpty();
}

// Takes the handles query as a member pointer, so one lookup serves several commands. Gives null
// if there is no tool, if its creator lacks the protocol, or if it declines this command. The
// pointer is not owning: use it at once and do not store it.
KLAnnotationOperationProtocol *
KLImageEditSelectionCommands::toolHandling(bool (KLAnnotationOperationProtocol::*handles)() const) const
{
    const std::shared_ptr<KLBaseTool> &tool = mSession.activeTool();
    auto *operations = tool ? dynamic_cast<KLAnnotationOperationProtocol *>(tool->getCreator().get()) : nullptr;
    return operations && (operations->*handles)() ? operations : nullptr;
}

// Built anew for each use, so it works on the session's current selection container.
KLAnnotateSelectAction KLImageEditSelectionCommands::newSelectAction() const
{
    return KLAnnotateSelectAction(mSession.shared_from_this(), mSession.annotationsSelectionContainer());
}

// --- First responder --------------------------------------------------------------------------------

template<typename Action>
bool KLImageEditSelectionCommands::shouldEnableCommand(bool (KLAnnotationOperationProtocol::*handles)() const,
                                                       bool (KLAnnotationOperationProtocol::*enabled)() const) const
{
    // A tool that handles the command has the last word: if it answers false, the command is
    // disabled and the action is not consulted.
    if (const KLAnnotationOperationProtocol *tool = toolHandling(handles))
        return (tool->*enabled)();
    Action action;
    action.setSelectedAnnotations(mSession.selectedAnnotations());
    return action.shouldEnable();
}

namespace {

// Runs a selection command through the tool that takes it over; false
// without one.
bool runByTool(KLAnnotationOperationProtocol *tool, void (KLAnnotationOperationProtocol::*run)())
{
    // The result says whether a tool took the command, not whether it succeeded. Callers run their
    // default action only on false, so the command is not carried out twice.
    if (tool)
        (tool->*run)();
    return tool != nullptr;
}

// A command that takes the selection away, with the manager as its remover.
template<typename Action>
void runRemovingAction(KLAnnotationToolSessionManager &manager)
{
    Action action;
    action.setSelectedAnnotations(manager.selectedAnnotations());
    // The action does not remove annotations by itself but is given the manager as handler. The
    // cast yields null if the manager does not implement the interface.
    action.setDeleteActionHandler(std::dynamic_pointer_cast<KLAnnotationRemoveAction>(manager.shared_from_this()));
    action.executeAction();
}

// A command that adds annotations, with the manager as their source and
// adder and the session's undo.
template<typename Action>
void runAddingAction(KLAnnotationToolSessionManager &manager)
{
    Action action;
    action.setDatasource(std::dynamic_pointer_cast<KLAnnotateSelectActionDatasource>(manager.shared_from_this()));
    action.setAnnotationSelectionContainer(manager.annotationsSelectionContainer());
    action.setSelectedAnnotations(manager.selectedAnnotations());
    action.setAddActionHandler(std::dynamic_pointer_cast<KLAnnotationAddAction>(manager.shared_from_this()));
    // Passing the session's undo manager puts the added annotations in the same undo history as
    // the session's other edits.
    action.setUndoManager(manager.sessionUndoManager());
    action.executeAction();
}

} // namespace

bool KLImageEditSelectionCommands::shouldEnableCut() const
{
    return shouldEnableCommand<KLAnnotationCutAction>(&KLAnnotationOperationProtocol::handlesCutAction,
                                                      &KLAnnotationOperationProtocol::shouldCutEnabled);
}

bool KLImageEditSelectionCommands::shouldEnableCopy() const
{
    return shouldEnableCommand<KLAnnotationCopyAction>(&KLAnnotationOperationProtocol::handlesCopyAction,
                                                       &KLAnnotationOperationProtocol::shouldCopyEnabled);
}

bool KLImageEditSelectionCommands::shouldEnableDelete() const
{
    return shouldEnableCommand<KLAnnotationDeleteAction>(&KLAnnotationOperationProtocol::handlesDeleteAction,
                                                         &KLAnnotationOperationProtocol::shouldDeleteEnabled);
}

bool KLImageEditSelectionCommands::shouldEnableDuplicate() const
{
    return shouldEnableCommand<KLAnnotationDuplicateAction>(&KLAnnotationOperationProtocol::handlesDuplicateAction,
                                                            &KLAnnotationOperationProtocol::shouldDuplicateEnabled);
}

bool KLImageEditSelectionCommands::shouldEnablePaste() const
{
    // Checked ahead of the action, so paste stays disabled here whatever the action would answer.
    if (isCropHoldingToolObjects())
        return false;
    KLAnnotationPasteAction action;
    action.setSelectedAnnotations(mSession.selectedAnnotations());
    return action.shouldEnable();
}

void KLImageEditSelectionCommands::cutItems()
{
    if (!runByTool(toolHandling(&KLAnnotationOperationProtocol::handlesCutAction), &KLAnnotationOperationProtocol::cutItems))
        runRemovingAction<KLAnnotationCutAction>(mSession);
}

// Copying leaves the document unchanged, so the action needs just the selection, with no remover,
// adder or undo manager.
void KLImageEditSelectionCommands::copyItems()
{
    if (runByTool(toolHandling(&KLAnnotationOperationProtocol::handlesCopyAction), &KLAnnotationOperationProtocol::copyItems))
        return;
    KLAnnotationCopyAction action;
    action.setSelectedAnnotations(mSession.selectedAnnotations());
    action.executeAction();
}

void KLImageEditSelectionCommands::deleteItems()
{
    if (!runByTool(toolHandling(&KLAnnotationOperationProtocol::handlesDeleteAction), &KLAnnotationOperationProtocol::deleteSelectedItems))
        runRemovingAction<KLAnnotationDeleteAction>(mSession);
}

// No tool is asked here, unlike in the other clipboard commands.
void KLImageEditSelectionCommands::pasteItems()
{
    runAddingAction<KLAnnotationPasteAction>(mSession);
}

void KLImageEditSelectionCommands::duplicateItems()
{
    if (!runByTool(toolHandling(&KLAnnotationOperationProtocol::handlesDuplicateAction), &KLAnnotationOperationProtocol::duplicateSelectedItems))
        runAddingAction<KLAnnotationDuplicateAction>(mSession);
}

// Works on the whole annotations container, not on the current selection; without a container
// nothing happens.
void KLImageEditSelectionCommands::selectAllItems()
{
    if (const KLAnnotationsContainerInterface *container = mSession.annotationsContainer())
        newSelectAction().executeSelectAllOnAnnotationsContainer(*container);
}

void KLImageEditSelectionCommands::invertSelectionItems()
{
    if (const KLAnnotationsContainerInterface *container = mSession.annotationsContainer())
        newSelectAction().executeInvertSelectionOnAnnotationsContainer(*container);
}
