#pragma once

#include "app/imageeditor/KLAnnotationAction.h"

#include <memory>

class KLAnnotationRemoveAction;

// Delete: the unlocked members of the selection that can be deleted are
// removed in one step.
class KLAnnotationDeleteAction : public KLAnnotationAction
{
public:
    void setDeleteActionHandler(const std::shared_ptr<KLAnnotationRemoveAction> &handler) { mDeleteActionHandler = handler; }

    bool shouldEnable() const override;
    void executeAction() override;

private:
    std::weak_ptr<KLAnnotationRemoveAction> mDeleteActionHandler;
};
