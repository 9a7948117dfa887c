#pragma once

#include "platform/ui/View.h"
#include "shared/ui/KLInterfaceImage.h"

// A view that shows one picture of the interface's artwork at its own size,
// centred, or scaled down to fit when the view is smaller. It can be turned
// about its centre.
class KLImageView : public platform::View
{
    Q_OBJECT
public:
    explicit KLImageView(QWidget *parent = nullptr);

    KLInterfaceImage image() const { return mImage; }
    void setImage(const KLInterfaceImage &image);
    // Degrees, counter-clockwise.
    qreal frameCenterRotation() const { return mRotation; }
    void setFrameCenterRotation(qreal degrees);

    void drawRect(const QRectF &dirtyRect) override;

private:
    KLInterfaceImage mImage;
    qreal mRotation = 0.0;
};
