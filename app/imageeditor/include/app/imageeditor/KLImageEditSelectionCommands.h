#pragma once

#include <QtGlobal>

class KLAnnotateSelectAction;
class KLAnnotationOperationProtocol;
class KLAnnotationToolSessionManager;

// The selection commands of the image editor's session and their enabling:
// cut, copy, delete and duplicate go to the active tool when it handles them
// (KLAnnotationOperationProtocol), else to the selected annotations; paste,
// select all and invert selection act on the session. While the crop tool
// holds objects of its own, paste, select all and invert selection are off.
// A part of KLImageEditActionsManager, which callers name.
class KLImageEditSelectionCommands
{
public:
    bool shouldEnableCut() const;
    bool shouldEnableCopy() const;
    bool shouldEnableDelete() const;
    bool shouldEnableDuplicate() const;
    bool shouldEnablePaste() const;
    bool shouldEnableSelectAll() const { return !isCropHoldingToolObjects(); }
    bool shouldEnableInvertSelection() const { return !isCropHoldingToolObjects(); }
    void cutItems();
    void copyItems();
    void deleteItems();
    void pasteItems();
    void duplicateItems();
    void selectAllItems();
    void invertSelectionItems();

    // The edit action the session runs (KLImageEditAction).
    virtual quint64 activeEditAction() const = 0;

protected:
    explicit KLImageEditSelectionCommands(KLAnnotationToolSessionManager &session) : mSession(session) {}
    virtual ~KLImageEditSelectionCommands() = default;
    // A select action on the session's selection container.
    KLAnnotateSelectAction newSelectAction() const;

private:
    bool isCropHoldingToolObjects() const;
    // The active tool's creator when it takes over the command its
    // handles-action operation asks about.
    KLAnnotationOperationProtocol *toolHandling(bool (KLAnnotationOperationProtocol::*handles)() const) const;
    // Whether a selection command may run: as the active tool says when it
    // takes the command over, else whether Action may run on the selection.
    template<typename Action>
    bool shouldEnableCommand(bool (KLAnnotationOperationProtocol::*handles)() const,
                             bool (KLAnnotationOperationProtocol::*enabled)() const) const;

    KLAnnotationToolSessionManager &mSession;
};
