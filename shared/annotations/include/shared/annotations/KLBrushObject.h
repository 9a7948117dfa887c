#pragma once

#include "shared/annotations/KLFreehandObject.h"

// The brush: an opaque or translucent freehand stroke with an optional drop
// shadow. A finished stroke is always curve fitted, and its outline keeps
// the fitted centre line's flat ends and mitred corners. Strokes also come
// from the companion phone as a centre line with a colour and a width
// (setBasePath(), then setAttributes()). Neither rotated, resized nor
// flipped.
class KLBrushObject : public KLFreehandObject
{
public:
    QString className() const override;
    // A new empty style.
    void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                       std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;

    // A stroke renderer with its default joins and caps, then
    // setBrushProperties().
    void setProperties(const QVariantMap &properties);
    // Stroke on, "kSolidColorKey", "kStrokeWidthKey", "kShadowKey".
    void setBrushProperties(const QVariantMap &properties);
    void endBrushPathAtPoint(const QPointF &end);

    platform::BezierPath transformedPath() const override { return mBasePath; }
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    void drawContentForHitBitmap() const override;
    // Grown by the style's margin, and by 3 more while selected.
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override { return strokeBoundsWithoutSelection(); }
    qint64 hitTest(const QPointF &point) const override { return strokeHitTest(point); }
    QCursor cursorAtPoint(const QPointF &point) const override;
    void moveBy(const QPointF &delta) override { moveStrokeBy(delta); }
    // Rebuilds the outline of a finished stroke.
    void setStrokeWidth(qreal width) override;
    // Sets stroke and fill colour.
    void setStrokeColor(const std::optional<platform::Color> &colour) override;

    qint64 objectStyleTags() const override { return 72; }
    bool isRotatable() const override { return false; }
    bool isFlippable() const override { return false; }

    QStringList bindableKeyPaths() const override;
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;
};
