#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <functional>

class KLAnnotationRemoveAction;
class KLAnnotationsContainerInterface;

// Clear: removes, in one step, every annotation the user placed: all but the
// canvas, the pictures, the crop shapes and the locked annotations. Disabled
// while text is being edited in place. The container and the remover are
// the caller's and must outlive the call.
class KLClearAnnotationsAction
{
public:
    void setDatasource(const KLAnnotationsContainerInterface *container) { mDatasource = container; }
    void setDeleteActionHandler(KLAnnotationRemoveAction *remover) { mDeleteActionHandler = remover; }
    // Whether text is being edited in place now; none counts as no.
    void setTextEditingQuery(std::function<bool()> query) { mIsEditingText = std::move(query); }

    bool shouldEnable() const;
    void executeAction();
    bool isDeletableAnnotationPresent() const;
    // In container order, bottom first.
    KLAnnotationObjects deletableAnnotations() const;

private:
    const KLAnnotationsContainerInterface *mDatasource = nullptr;
    KLAnnotationRemoveAction *mDeleteActionHandler = nullptr;
    std::function<bool()> mIsEditingText;
};
