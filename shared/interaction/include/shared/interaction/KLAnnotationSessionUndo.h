#pragma once

#include <memory>

class KLUndoManager;

// The undo and redo an editing session offers its owner's menus: through
// the undo manager the owner sets (held weakly), with hooks around each for
// the views to refresh.
class KLAnnotationSessionUndo
{
public:
    virtual ~KLAnnotationSessionUndo();

    std::shared_ptr<KLUndoManager> sessionUndoManager() const { return mSessionUndoManager.lock(); }
    void setSessionUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) { mSessionUndoManager = undoManager; }
    // Both false while a gesture has registration switched off.
    bool shouldEnableUndo() const;
    bool shouldEnableRedo() const;
    void performUndo();
    void performRedo();

protected:
    // Hooks around undo and redo for the views to refresh; nothing here.
    virtual void willPerformUndo() {}
    virtual void didPerformUndo() {}
    virtual void willPerformRedo() {}
    virtual void didPerformRedo() {}

private:
    std::weak_ptr<KLUndoManager> mSessionUndoManager;
};
