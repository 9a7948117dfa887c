#pragma once

#include "app/imageeditor/KLEditorViewController.h"

#include <memory>

class KLAnnotationToolSessionManager;
class KLImageEditActionsManager;

// The image editor's clipboard, selection and history commands and their
// enabling, answered by the edit session while a document is edited and
// off without one. While text is typed in place, which has its own undo and
// selection, invert selection, undo and redo are off. After an undo or redo
// the property bar is validated and the host told.
// A part of KLImageEditorViewController, which callers name.
class KLImageEditorSessionCommands : public KLEditorViewController
{
public:
    bool isFirstResponder() const override { return false; }
    bool shouldEnableCut() const override;
    bool shouldEnableCopy() const override;
    bool shouldEnablePaste() const override;
    bool shouldEnableDelete() const override;
    bool shouldEnableDuplicate() const override;
    bool shouldEnableSelectAll() const override;
    bool shouldEnableInvertSelection() const override;
    bool shouldEnableUndo() const override;
    bool shouldEnableRedo() const override;
    void cutItems();
    void copyItems();
    void pasteItems();
    void deleteItems();
    void duplicateItems();
    void selectAllItems();
    void invertSelectionItems();
    void performUndo();
    void performRedo();

    // The session while a document is edited, else none.
    virtual std::shared_ptr<KLImageEditActionsManager> session() const = 0;
    // The editor view's in-place text box is shown.
    virtual bool textBoxIsVisible() const = 0;

protected:
    KLImageEditorSessionCommands() = default;

private:
    // Undo or redo in the session, then the property bar and the host.
    void performHistoryStep(void (KLAnnotationToolSessionManager::*step)(), void (KLEditorViewControllerDelegate::*tell)());
};
