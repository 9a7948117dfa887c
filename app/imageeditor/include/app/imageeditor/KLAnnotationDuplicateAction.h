#pragma once

#include "app/imageeditor/KLAnnotationInsertAction.h"

// Duplicate: copies of the copyable members of the selection, one cascade
// step (10 points right and down) from them, selected in their place.
class KLAnnotationDuplicateAction : public KLAnnotationInsertAction
{
public:
    bool shouldEnable() const override;
    void executeAction() override;
};
