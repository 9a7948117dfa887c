#pragma once

#include "shared/interaction/KLBaseEventActionToolCreator.h"

// The crop tool common to the editors: crop shapes are drawn, moved and
// resized in a session of its own, and Return (or keypad Enter) applies the
// crop once nothing is being drawn or moved and the crop rectangle is at
// least 2 × 2.
class KLCropCreator : public KLBaseEventActionToolCreator
{
public:
    // The pending crop shape's bounds, else the first crop shape's; zero
    // without either.
    QRectF cropRect() const;
    bool shouldEnableCrop() const;
    bool isDirty() const { return shouldEnableCrop(); }
    // Nothing here: the editors' crop tools apply the crop.
    virtual void applyCrop() {}

    void keyDown(const platform::Event &event) override;

protected:
    std::shared_ptr<KLEventActionToolManager> eventActionToolManager() const override;
};
