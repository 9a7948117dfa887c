#pragma once

#include "shared/annotations/KLCommonStyles.h"

#include <memory>
#include <optional>

// The template arrow: a filled outline made of the head and the tail of the
// bundle's artwork "arrow_template1.svg" (elements "head" and "tail", drawn
// level with the head on the left), stretched from a tip (the start point)
// to an end point. The head keeps its proportions at a width the user can
// drag with the control knob; the tail keeps the head's thickness and fills
// the rest of the length. It is filled with the stroke colour.
//
// The two points are the truth while the user edits; location (the start
// point), size (the length and 1) and angle follow them. Unlike every other
// annotation it keeps its angle in radians. When the geometry is set (files,
// copies, setSize()) the points are rebuilt from it, the end point on whole
// numbers.
class KLStyledArrow : public KLCommonStyles
{
public:
    static constexpr qint32 kStyledArrowType = 13;

    // The artwork's outlines (read once per program) and the three knobs.
    KLStyledArrow();

    QString className() const override;

    QPointF startPoint() const { return mStartPoint; }
    // With undo.
    void setStartPoint(const QPointF &point);
    QPointF endPoint() const { return mEndPoint; }
    void setEndPoint(const QPointF &point);
    // Location, size and angle from the two points.
    void updateArrow();
    // The two points from location, size and angle, when they differ.
    void updatePoints();
    void setSize(const QSizeF &size) override;

    // The head's width along the arrow: the width dragged (at most 40 % of
    // the length), or the artwork's own, scaled down on an arrow shorter
    // than the artwork.
    qreal headWidth() const;
    // The width dragged, 0 or less for the artwork's; with undo.
    void setHeadWidth(qreal width);
    qreal storedHeadWidth() const { return mHeadWidth; }
    // The control knob's point: on the axis, at the head's width from the tip.
    QPointF controlPoint() const;
    // The arrow's outline in canvas coordinates; empty without a head.
    platform::BezierPath arrowShape() const;

    qint32 arrowType() const { return kStyledArrowType; }
    // Stays 13 whatever is given.
    void setArrowType(qint32 arrowType);
    // Kept and written; not drawn.
    bool doubleEndArrowCheck() const { return mIsDoubleEnded; }
    void setDoubleEndArrowCheck(bool doubleEnded);

    platform::BezierPath bezierPath() const override { return arrowShape(); }
    platform::BezierPath transformedPath() const override { return arrowShape(); }
    // The artwork's box mapped onto the segment from start to end.
    platform::AffineTransform transform() const override;
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    void moveBy(const QPointF &delta) override;
    // Mirror both points about the centre of the outline's bounds; with undo.
    void flipHorizontal() override;
    void flipVertical() override;
    qint64 objectStyleTags() const override { return 4160; }
    QStringList bindableKeyPaths() const override;
    void setZoomFactor(qreal zoomFactor) override;

    // 2 on the tip or tail knob, 3 on the control knob, 4 on the arrow, 0
    // elsewhere.
    qint64 hitTest(const QPointF &point) const override;
    QCursor cursorAtPoint(const QPointF &point) const override;
    // A drag that starts within 10 points (in x and in y) of the tip moves
    // the tip, else one near the end moves the end; any other moves nothing.
    bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                         qint64 anchorCode) override;
    // Sets the head width from the knob's place projected on the axis: at
    // least 40, at most 40 % of the length; beyond either end nothing
    // changes. Nothing while locked.
    void moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to) override;
    void drawSelectedState() override;
    void drawInRect(const QRectF &rect) override;

    // "kStrokeColorKey", "kStrokeWidthKey", "kShadowKey", "kDoubleEndedKey".
    void setProperties(const QVariantMap &properties);
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    struct Outlines
    {
        std::optional<platform::BezierPath> head;
        std::optional<platform::BezierPath> tail;
    };
    static const Outlines &artwork();
    qreal length() const;
    QRectF templateBounds() const;
    // The outline's bounds; without an outline, those of the two points.
    QRectF outlineBounds() const;
    void flip(bool horizontally);

    bool mIsDoubleEnded = false;
    std::optional<platform::BezierPath> mHead;
    std::optional<platform::BezierPath> mTail;
    qreal mHeadWidth = 0.0;
    std::unique_ptr<KLKnob> mTipKnob;
    std::unique_ptr<KLKnob> mTailKnob;
    std::unique_ptr<KLKnob> mControlKnob;
    QPointF mStartPoint;
    QPointF mEndPoint;
    // The outline last made, and what it was made from.
    struct ShapeCache
    {
        QPointF start;
        qreal angle = 0.0;
        qreal length = 0.0;
        qreal headWidth = 0.0;
        platform::BezierPath shape;
    };
    mutable std::optional<ShapeCache> mShape;
};
