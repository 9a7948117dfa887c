#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A rounded rectangle filled with a background colour (the desktop's blue
// unless set) holding the image and, offset() points right of it, the
// title; the two are centred as a group while the title is narrower than the
// button. Each setter redraws.
class KLImageButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLImageButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    double offset() const { return mOffset; }
    void setOffset(double offset);
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color);
    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius);

    void drawRect(const QRectF &dirtyRect) override;

private:
    double mOffset = 10.0;
    QColor mBackgroundColor;
    double mCornerRadius = 4.0;
};
