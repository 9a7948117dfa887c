#pragma once

#include "shared/ui/KLStrokeButton.h"

// A stroke button with an image at half its size left of the title, the
// group [8][image][8][title][8] centred; the title never wraps.
class KLImageStrokeButton : public KLStrokeButton
{
    Q_OBJECT
public:
    using KLStrokeButton::KLStrokeButton;

    platform::Image buttonImage() const { return mButtonImage; }
    void setButtonImage(const platform::Image &image) { mButtonImage = image; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    platform::Image mButtonImage;
};
