/*
 * Fills the two hooks KLFlipAction leaves pure virtual, so running and enabling stay in the base.
 */
#pragma once

#include "app/imageeditor/KLFlipAction.h"

// Flips the selection horizontally.
class KLFlipHorizontalAction : public KLFlipAction
{
protected:
    void flip(KLDrawableObject &annotation) const override;
    QString notificationName() const override { return kKLAnnotationUpdateHorizontalFlipNotification; }
};
