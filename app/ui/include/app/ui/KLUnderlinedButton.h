#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A button with a 1-point line under it, 2 points in from each end, in its
// line colour (black unless set; setting it does not redraw).
class KLUnderlinedButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLUnderlinedButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor lineColor() const { return mLineColor; }
    void setLineColor(const QColor &color) { mLineColor = color; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mLineColor = Qt::black;
};
