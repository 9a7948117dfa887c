#pragma once

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

#include <QColor>
#include <optional>

// A fill with an optional border: within the border path (when there is one)
// the bounds are filled, then the path (or, without one, the bounds rounded
// by the corner radius) is stroked in the border colour.
class KLColorView : public platform::View
{
    Q_OBJECT
public:
    explicit KLColorView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor fillColor() const { return mFillColor; }
    void setFillColor(const QColor &color) { mFillColor = color; }
    QColor borderColor() const { return mBorderColor; }
    void setBorderColor(const QColor &color) { mBorderColor = color; }
    std::optional<platform::BezierPath> borderPath() const { return mBorderPath; }
    void setBorderPath(const std::optional<platform::BezierPath> &path) { mBorderPath = path; }
    qreal strokeWidth() const { return mStrokeWidth; }
    void setStrokeWidth(qreal width) { mStrokeWidth = width; }
    qreal cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qreal radius) { mCornerRadius = radius; }

    void drawRect(const QRectF &dirtyRect) override;

private:
    QColor mFillColor;
    QColor mBorderColor;
    std::optional<platform::BezierPath> mBorderPath;
    qreal mStrokeWidth = 0;
    qreal mCornerRadius = 0;
};
