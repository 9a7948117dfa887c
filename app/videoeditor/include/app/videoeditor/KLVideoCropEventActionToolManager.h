#pragma once

#include "shared/interaction/KLCropEventActionToolManager.h"

class KLUndoManager;

// The video crop tool's session: edits of the crop rectangle go on an undo
// stack of its own, which ends with the tool; the rectangle cannot be
// deselected or caught in a rubber band, and a press beside it draws
// nothing.
class KLVideoCropEventActionToolManager : public KLCropEventActionToolManager
{
public:
    void beginSession() override;
    const std::shared_ptr<KLUndoManager> &videoCropSessionUndoManager() const { return mVideoCropSessionUndoManager; }

    bool supportsDeselection() const override { return false; }
    bool supportsRubberbandSelection() const override { return false; }
    bool shouldEnableRubberbandSelection() const override { return false; }
    void didHitAnnotation(bool, const platform::Event &, qint32, const KLAnnotationObject &) override {}

private:
    std::shared_ptr<KLUndoManager> mVideoCropSessionUndoManager;
};
