#pragma once

#include "app/imageeditor/KLAnnotationAction.h"

// Copy: copies of the copyable members of the selection on the program's
// pasteboard (the paste counter becomes 1) and, in an image document, a
// picture of them without the canvas and blurs on the system clipboard.
class KLAnnotationCopyAction : public KLAnnotationAction
{
public:
    bool shouldEnable() const override;
    void executeAction() override;

    KLAnnotationObjects getObjectsToBeCopied() const;
    KLAnnotationObjects getSelectedAnnotationsExcludeCanvasAndBlur() const;
};
