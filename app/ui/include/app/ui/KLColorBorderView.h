#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A rounded panel (radius 10) filled with its background colour and, when
// asked, outlined in its stroke colour. Every property redraws.
class KLColorBorderView : public platform::View
{
    Q_OBJECT
public:
    explicit KLColorBorderView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor strokeLineColor() const { return mStrokeLineColor; }
    void setStrokeLineColor(const QColor &color);
    qreal cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qreal radius);
    qreal strokeWidth() const { return mStrokeWidth; }
    void setStrokeWidth(qreal width);
    bool canDrawStroke() const { return mCanDrawStroke; }
    void setCanDrawStroke(bool draw);
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color);

    void drawRect(const QRectF &dirtyRect) override;

protected:
    // The rect the panel's path is made on.
    virtual QRectF pathRect() const { return bounds(); }

private:
    QColor mStrokeLineColor = Qt::white;
    qreal mCornerRadius = 10;
    qreal mStrokeWidth = 1;
    bool mCanDrawStroke = false;
    QColor mBackgroundColor = Qt::transparent;
};

// The same with a 0.5-point line, on the bounds inset by 1 point.
class KLSmoothColorBorderView : public KLColorBorderView
{
    Q_OBJECT
public:
    explicit KLSmoothColorBorderView(const QRectF &frame = {}, QWidget *parent = nullptr);

protected:
    QRectF pathRect() const override { return bounds().adjusted(1, 1, -1, -1); }
};
