#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A rule that fills its whole bounds with its colour, replacing what was
// there: device grey 0.3 unless set. Setting the colour does not redraw.
class KLHorizontalSeparator : public platform::View
{
    Q_OBJECT
public:
    explicit KLHorizontalSeparator(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor color() const { return mColor; }
    void setColor(const QColor &color) { mColor = color; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mColor;
};
