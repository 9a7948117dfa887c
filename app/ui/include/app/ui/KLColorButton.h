#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A colour swatch: the colour in a rectangle with 4-point corners, or an
// oval; over a background image the colour tints only the image's opaque
// pixels. No title. The owner redraws after a change.
class KLColorButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLColorButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor color() const { return mColor; }
    void setColor(const QColor &color) { mColor = color; }
    bool isRounded() const { return mIsRounded; }
    void setIsRounded(bool rounded) { mIsRounded = rounded; }
    platform::Image backgroundImage() const { return mBackgroundImage; }
    void setBackgroundImage(const platform::Image &image) { mBackgroundImage = image; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mColor;
    bool mIsRounded = false;
    platform::Image mBackgroundImage;
};
