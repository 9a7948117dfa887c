#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

// Shows an image at its own size, or scaled down to fit keeping its
// proportions, centred; dragging it moves its window.
class KLImageView : public platform::View
{
    Q_OBJECT
public:
    explicit KLImageView(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::Image image() const { return mImage; }
    void setImage(const platform::Image &image);

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;

private:
    platform::Image mImage;
};
