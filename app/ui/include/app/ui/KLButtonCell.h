#pragma once

#include "platform/ui/ButtonCell.h"

#include <QImage>

// A cell of a picture grid: a thumbnail fitted (never enlarged) and centred,
// at least 6 points from the sides of its area, over the values' matrix
// background (black behind a picture while the cell is on), and its title as
// a white 10-point caption in the last 12 points of its height.
class KLButtonCell : public platform::ButtonCell
{
public:
    static constexpr qreal kCaptionHeight = 12.0;

    QImage getCIImage() const { return mImage; }
    void setCIImage(const QImage &image) { mImage = image; }
    void setDeactiveState(bool deactivated) { mDeactivated = deactivated; }
    bool isDeactivated() const { return mDeactivated; }

    // Where the picture goes in the cell's frame (flipped, as controls are).
    QRectF imageArea(const QRectF &frame) const;
    QRectF fittedImageRect(const QRectF &frame) const;

    void drawWithFrame(const QRectF &frame, platform::Button &button) override;
    void drawInterior(const QRectF &frame, platform::Button &button) override;

private:
    QImage mImage;
    bool mDeactivated = false;
};
