#pragma once

#include "app/imageeditor/KLAnnotationPropertyActionBase.h"

// The base of the two flips: every unlocked, flippable selected annotation
// mirrors about itself.
class KLFlipAction : public KLAnnotationPropertyActionBase
{
public:
    // Whether at least one selected annotation can flip (unlocked and
    // flippable).
    bool isAllAnnotationNotFlippable() const;
    bool shouldEnable() const override { return isAllAnnotationNotFlippable(); }
    void executeAction() override;

protected:
    virtual void flip(KLDrawableObject &annotation) const = 0;
    virtual QString notificationName() const = 0;
};
