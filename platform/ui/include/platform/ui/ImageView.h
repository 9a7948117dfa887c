#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {

// Shows an image at its own size, or scaled down to fit keeping its
// proportions, centred in the view. The drawing can be turned about the
// view's centre (frameCenterRotation()). Main thread only.
class ImageView : public View
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);
    // A null frame leaves the view where it is.
    explicit ImageView(const QRectF &frame, QWidget *parent = nullptr);

    Image image() const { return mImage; }
    void setImage(const Image &image);
    // Degrees, counter-clockwise.
    qreal frameCenterRotation() const { return mRotation; }
    void setFrameCenterRotation(qreal degrees);

    void drawRect(const QRectF &dirtyRect) override;

private:
    Image mImage;
    qreal mRotation = 0.0;
};

} // namespace platform
