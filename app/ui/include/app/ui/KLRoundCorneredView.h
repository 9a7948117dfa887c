#pragma once

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/View.h"

#include <QColor>

// Told of the mouse presses, drags and releases in a round-cornered view, at
// points of the view's coordinates.
class KLRoundedCorneredViewDelegate
{
public:
    virtual ~KLRoundedCorneredViewDelegate() = default;
    virtual void mouseDownInsideView(const QPointF &point) { Q_UNUSED(point); }
    virtual void mouseDraggedInsideView(const QPointF &point) { Q_UNUSED(point); }
    virtual void mouseUpInsideView(const QPointF &point) { Q_UNUSED(point); }
};

// A panel with rounded corners whose colour follows whether its window is
// active: the app window colour, or the inactive colour (the values' inactive
// state colour) once one is set and the window is not active. Its fill
// rectangle grows with the view, keeping the margins it had on the far sides.
class KLRoundCorneredView : public platform::View
{
    Q_OBJECT
public:
    explicit KLRoundCorneredView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor backgroundColor() const { return mBackgroundColor; }
    // A colour other than the present one makes it the app window colour; the
    // colour given is not kept.
    void setBackgroundColor(const QColor &color);
    QColor deactiveBackgroundColor() const { return mDeactiveBackgroundColor; }
    // Likewise, with the values' inactive state colour.
    void setDeactiveBackgroundColor(const QColor &color);
    void setRoundCorners(int cornerType, qreal radius);
    int cornerType() const { return mCornerType; }
    qreal cornerRadius() const { return mCornerRadius; }
    // Takes the present bounds as those the fill rectangle belongs to.
    void setFillRect(const QRectF &rect);
    void setShadow(const std::optional<platform::Shadow> &shadow) { mShadow = shadow; }
    const platform::BezierPath &path() const { return mPath; }
    void setPath(const platform::BezierPath &path) { mPath = path; }
    KLRoundedCorneredViewDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KLRoundedCorneredViewDelegate *delegate) { mDelegate = delegate; }

    // The rectangle filled at the present size.
    QRectF currentFillRect() const;
    // The rounded path of the corner bits over a rectangle.
    platform::BezierPath bezierPathWithRoundedRect(const QRectF &rect, qreal radius, int cornerType) const;

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

private:
    QColor mBackgroundColor;
    QColor mDeactiveBackgroundColor;
    platform::BezierPath mPath;
    qreal mCornerRadius = 0;
    int mCornerType = 0;
    QRectF mFillRect;
    QRectF mInitialBounds;
    std::optional<platform::Shadow> mShadow;
    KLRoundedCorneredViewDelegate *mDelegate = nullptr;
};
