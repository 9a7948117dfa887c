#pragma once

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

#include <QColor>
#include <optional>

// The translucent dark fill in front of a blurred background: the dirty part
// filled with its colour (a deep blue-grey at 80 percent unless set), within
// the bounds rounded by the radius when it is not 0. Setting the properties
// does not redraw.
class KLCustomBackgroundViewForVisualEffect : public platform::View
{
    Q_OBJECT
public:
    explicit KLCustomBackgroundViewForVisualEffect(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }
    qreal radius() const { return mRadius; }
    void setRadius(qreal radius) { mRadius = radius; }

    void drawRect(const QRectF &dirtyRect) override;

protected:
    // The clip of the fill; none fills without one.
    virtual std::optional<platform::BezierPath> clipPath() const;

private:
    QColor mBackgroundColor;
    qreal mRadius = 0;
};

// The same at 88 percent with the corners of its corner type rounded: 16
// rounds all four; otherwise the corner bits of cornerType & 15.
class KLRoundCornerVisualEffectBackgroundView : public KLCustomBackgroundViewForVisualEffect
{
    Q_OBJECT
public:
    explicit KLRoundCornerVisualEffectBackgroundView(const QRectF &frame = {}, QWidget *parent = nullptr);

    int cornerType() const { return mCornerType; }
    void setCornerType(int type) { mCornerType = type; }
    // The same number under the name interface files give it.
    int corner() const { return mCornerType; }
    void setCorner(int type) { mCornerType = type; }

protected:
    std::optional<platform::BezierPath> clipPath() const override;

private:
    int mCornerType = 16;
};
