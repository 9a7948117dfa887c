#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A rule along the bottom edge, half the view's height thick (the stroke of
// the bottom edge as wide as the view is high; its lower half falls outside).
// No colour until one is set; setting it does not redraw.
class KLHorizontalLine : public platform::View
{
    Q_OBJECT
public:
    explicit KLHorizontalLine(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor lineColor() const { return mLineColor; }
    void setLineColor(const QColor &color) { mLineColor = color; }

    void drawRect(const QRectF &dirtyRect) override;

protected:
    // The stroked line and its width.
    virtual std::pair<QLineF, qreal> rule() const;

private:
    QColor mLineColor;
};

// The same rule along the left edge, half the view's width thick.
class KLVerticalLine : public KLHorizontalLine
{
    Q_OBJECT
public:
    using KLHorizontalLine::KLHorizontalLine;

protected:
    std::pair<QLineF, qreal> rule() const override;
};
