#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A panel with a rounded border and a background colour: the border strokes
// the bounds inset by the border width, 2 × that width wide, rounding the top
// corners, the bottom ones, or all four; the background fills the same shape
// over it. Without a border, the shape is the bounds, rounded by 4 points at
// the bottom or all round when asked. Setting showBorder or the background
// colour redraws.
class KLBorderedContainerView : public platform::View
{
    Q_OBJECT
public:
    explicit KLBorderedContainerView(const QRectF &frame = {}, QWidget *parent = nullptr);

    bool showBorder() const { return mShowBorder; }
    void setShowBorder(bool show);
    bool setBottomCornerRadius() const { return mSetBottomCornerRadius; }
    void setSetBottomCornerRadius(bool flag) { mSetBottomCornerRadius = flag; }
    bool setAllCornerRadius() const { return mSetAllCornerRadius; }
    void setSetAllCornerRadius(bool flag) { mSetAllCornerRadius = flag; }
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color);
    // Unset: the values' layout border colour.
    QColor borderColor() const { return mBorderColor; }
    void setBorderColor(const QColor &color) { mBorderColor = color; }
    double borderWidth() const { return mBorderWidth; }
    void setBorderWidth(double width) { mBorderWidth = width; }
    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius) { mCornerRadius = radius; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    bool mShowBorder = true;
    bool mSetBottomCornerRadius = false;
    bool mSetAllCornerRadius = false;
    QColor mBackgroundColor = Qt::transparent;
    QColor mBorderColor;
    double mBorderWidth;
    double mCornerRadius = 4.0;
};
