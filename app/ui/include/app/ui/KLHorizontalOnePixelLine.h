#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A faint hairline (0.5 points, white at 15 percent unless set) just below the
// top edge. Setting the colour does not redraw.
class KLHorizontalOnePixelLine : public platform::View
{
    Q_OBJECT
public:
    explicit KLHorizontalOnePixelLine(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor lineColor() const { return mLineColor; }
    void setLineColor(const QColor &color) { mLineColor = color; }

    void drawRect(const QRectF &dirtyRect) override;

protected:
    // The hairline's ends.
    virtual QLineF hairline() const;

private:
    QColor mLineColor;
};

// The same hairline just inside the right edge.
class KLVerticalOnePixelLine : public KLHorizontalOnePixelLine
{
    Q_OBJECT
public:
    using KLHorizontalOnePixelLine::KLHorizontalOnePixelLine;

protected:
    QLineF hairline() const override;
};
