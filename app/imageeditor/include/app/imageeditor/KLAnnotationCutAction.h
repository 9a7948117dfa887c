#pragma once

#include "app/imageeditor/KLAnnotationAction.h"

#include <memory>

class KLAnnotationRemoveAction;

// Cut: the unlocked members of the selection that can be cut go onto the
// program's pasteboard themselves and are removed; the paste counter is 0,
// so the first paste puts them back where they were.
class KLAnnotationCutAction : public KLAnnotationAction
{
public:
    void setDeleteActionHandler(const std::shared_ptr<KLAnnotationRemoveAction> &handler) { mDeleteActionHandler = handler; }

    bool shouldEnable() const override;
    void executeAction() override;

private:
    std::weak_ptr<KLAnnotationRemoveAction> mDeleteActionHandler;
};
