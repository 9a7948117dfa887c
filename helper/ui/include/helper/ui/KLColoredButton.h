#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A colour swatch: the bounds inset by 2 points, filled with its colour when
// it has one and framed by a 2-point dark grey line.
class KLColoredButton : public platform::Button
{
    Q_OBJECT
public:
    using Button::Button;

    static QColor frameColor() { return QColor::fromRgbF(46 / 255.0, 46 / 255.0, 46 / 255.0); }

    const QColor &color() const { return mColor; }
    // An invalid colour leaves the swatch empty.
    void setColor(const QColor &color);

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mColor;
};
