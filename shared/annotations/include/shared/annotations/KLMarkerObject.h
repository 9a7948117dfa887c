#pragma once

#include "shared/annotations/KLFreehandObject.h"

#include <functional>
#include <memory>

// The highlighter: a translucent freehand stroke (kind 0) or a translucent
// filled rectangle (any other kind).
//
// Freehand. While it is drawn, the polyline is stroked with round caps and
// joins. When it ends, the centre line is curve fitted unless smoothing was
// switched off (a stroke drawn with Shift keeps its straight runs), and its
// round outline is filled once in the marker colour, so a stroke that
// crosses itself is not darker where it crosses. Freehand markers are
// neither resized nor rotated.
//
// Rectangle. The path is the unit rectangle, placed by the object's
// transform like a shape, and filled.
//
// The colour is laid translucently: the colour panel multiplies the alpha
// of the colour the user picks by strokeOpacity(). Fill and stroke colour
// are always the same.
class KLMarkerObject : public KLFreehandObject
{
public:
    enum MarkerType : qint32 { kFreehand = 0,
                               kRectangle = 1 };

    KLMarkerObject();
    // A rectangle marker of the rectangle, normally the unit rectangle at
    // the origin.
    static std::shared_ptr<KLMarkerObject> withRect(const QRectF &rect);

    QString className() const override;
    // The set-up of a freehand marker: smoothing on, a new empty style.
    void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                       std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    // Size, centre and no rotation of the rectangle, without undo.
    void initializeShapeWithRect(const QRectF &rect);

    // The tool's properties: the kind from "kShapeTypeKey"; a round stroke
    // for freehand markers, a fill for rectangles.
    void setProperties(const QVariantMap &properties);
    // Stroke on, "kStrokeColorKey", "kStrokeWidthKey".
    void setStrokeProperties(const QVariantMap &properties);
    // Style and fill style 2 (solid), "kStrokeColorKey" as the colour,
    // "kStrokeWidthKey".
    void setFillProperties(const QVariantMap &properties);
    void setMarkerProperties(const QVariantMap &properties);
    qint32 shapeType() const { return mMarkerType; }
    // Without undo.
    void setShapeType(qint32 type) { mMarkerType = type; }
    bool isFreehand() const { return mMarkerType == kFreehand; }
    bool shouldSmoothenPath() const { return mShouldSmoothenPath; }
    void setSmoothenState(bool smoothen) { mShouldSmoothenPath = smoothen; }
    // Rectangle: the placed unit rectangle; freehand: the centre line.
    platform::BezierPath transformedPath() const override;

    // --- Drawing a freehand stroke -------------------------------------------------
    // A line to the point (the straight segment of a Shift-click);
    // invalidates the whole stroke.
    void lineToPoint(const QPointF &point);
    // Finishes the stroke: the centre line ends with a closed one-point
    // sub-path at `end`, and its outline becomes the filled path.
    void endBrushPathAtPoint(const QPointF &end);

    // --- Drawing --------------------------------------------------------------------
    void drawInRect(const QRectF &rect) override;
    void drawInRect(const QRectF &rect, const platform::AffineTransform &transformation) override;
    void drawSelectedState() override;
    // 0: the stroke's start; 1: its last point; the zero point otherwise or
    // without a base path.
    QPointF getKnobPointForBrush(int which) const;
    void drawContentForHitBitmap() const override;

    // --- Geometry ---------------------------------------------------------------------
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    qint64 hitTest(const QPointF &point) const override;
    void moveBy(const QPointF &delta) override;
    // A finished freehand stroke rebuilds its outline from the base path.
    void setStrokeWidth(qreal width) override;
    // Sets fill and stroke colour.
    void setStrokeColor(const std::optional<platform::Color> &colour) override;

    // --- Capabilities -----------------------------------------------------------------
    qint64 objectStyleTags() const override { return 8; }
    qreal strokeOpacity() const override { return 0.45; }
    bool supportsAllFillStyles() const override { return false; }
    bool isFlippable() const override { return false; }
    bool isRotatable() const override { return false; }
    bool isResizable() const { return !isFreehand(); }
    bool shouldSupportLayer() const override { return true; }

    // --- Properties and XML ---------------------------------------------------------------
    QStringList bindableKeyPaths() const override;
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;
    // Round caps and joins, whatever the centre line carries.
    platform::BezierPath outlineOf(const platform::BezierPath &centre, qreal width) const override;

private:
    // The rectangle kind's drawing: the placed path, drawn by `drawPath`
    // into one transparency layer clipped to the bounds.
    void drawRectangle(const std::function<void(const platform::BezierPath &)> &drawPath);
    QRectF boundsForBrush() const;
    QRectF boundsForShape() const;

    qint32 mMarkerType = kFreehand;
    bool mShouldSmoothenPath = false;
};
