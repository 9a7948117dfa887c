#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A button clipped, with everything it draws, to a rounded rectangle:
// filled with the background colour, then the usual title and image, then
// outlined in the stroke colour (both at 80 percent while disabled). Square
// until its corner radius is set.
class KLCustomButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLCustomButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor bgColor() const { return mBgColor; }
    void setBgColor(const QColor &color) { mBgColor = color; }
    QColor strokeColor() const { return mStrokeColor; }
    void setStrokeColor(const QColor &color) { mStrokeColor = color; }
    qint64 strokeWidth() const { return mStrokeWidth; }
    void setStrokeWidth(qint64 width) { mStrokeWidth = width; }
    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius) { mCornerRadius = radius; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mBgColor;
    QColor mStrokeColor;
    qint64 mStrokeWidth = 0;
    double mCornerRadius = 0.0;
};
