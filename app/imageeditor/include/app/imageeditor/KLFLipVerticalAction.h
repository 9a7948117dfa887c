/*
 * Supplies the base flip action with its per-annotation step and notification name; enabling stays
 * inherited.
 */
#pragma once

#include "app/imageeditor/KLFlipAction.h"

// Flips the selection vertically.
class KLFLipVerticalAction : public KLFlipAction
{
protected:
    void flip(KLDrawableObject &annotation) const override;
    QString notificationName() const override { return kKLAnnotationUpdateVerticalFlipNotification; }
};
