#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A view framed by a 2-point line in its stroke colour around its bounds.
class KLTextFieldContainerView : public platform::View
{
    Q_OBJECT
public:
    using View::View;

    QColor strokeColor() const { return mStrokeColor; }
    void setStrokeColor(const QColor &color);

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mStrokeColor;
};
