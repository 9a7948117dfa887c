#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLStyle.h"

#include <functional>
#include <memory>
#include <optional>

// The highlighter: a translucent freehand stroke (kind 0) or a translucent
// filled rectangle (any other kind).
//
// Freehand. While it is drawn, the path is the raw polyline of the pointer,
// stroked with round caps and joins. When it ends, the centre line (curve
// fitted unless smoothing was switched off) becomes the base path and its
// stroked outline the path, filled once in the marker colour, so a stroke
// that crosses itself is not darker where it crosses. Freehand markers are
// neither resized nor rotated; moving translates both paths.
//
// Rectangle. The path is the unit rectangle, placed by the object's
// transform like a shape, and filled.
//
// The colour is laid translucently: the colour panel multiplies the alpha
// of the colour the user picks by strokeOpacity(). Fill and stroke colour
// are always the same.
class KLMarkerObject : public KLCommonStyles
{
public:
    enum MarkerType : qint32 { kFreehand = 0, kRectangle = 1 };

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
    void initializeStyles();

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
    KLStyle *drawStyle() const { return mDrawStyle.get(); }

    platform::BezierPath bezierPath() const override { return mShapePath; }
    void setPath(const platform::BezierPath &path) override { mShapePath = path; }
    platform::BezierPath basePath() const { return mBasePath; }
    void setBasePath(const platform::BezierPath &path) { mBasePath = path; }
    // Rectangle: the placed unit rectangle; freehand: the centre line.
    platform::BezierPath transformedPath() const override;

    // --- Drawing a freehand stroke -------------------------------------------------
    void moveToInitialPoint(const QPointF &point);
    // A line to the point; invalidates only the new segment.
    void moveToCurrentPoint(const QPointF &point);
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
    // Registers the current paths for undo, then takes these.
    void undoPathLocation(const platform::BezierPath &path, const platform::BezierPath &basePath);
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
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    // The area stroking the path at the width paints, round caps and joins.
    static platform::BezierPath strokeOutline(const platform::BezierPath &path, qreal width);
    // A round-capped, round-joined copy.
    static platform::BezierPath roundPath(const platform::BezierPath &path);
    void updateBrushSegmentFromPoint(const QPointF &from, const QPointF &to);
    // The style becomes one solid fill in the stroke colour.
    void useSolidFill(qint64 style);
    // The rectangle kind's drawing: the placed path, drawn by `drawPath`
    // into one transparency layer clipped to the bounds.
    void drawRectangle(const std::function<void(const platform::BezierPath &)> &drawPath);
    QRectF boundsForBrush() const;
    QRectF boundsForShape() const;

    platform::BezierPath mShapePath;
    platform::BezierPath mBasePath;
    QPointF mPreviousPoint;
    std::unique_ptr<KLStyle> mDrawStyle;
    qint32 mMarkerType = kFreehand;
    // The base path being read, from its "BrushBasePathElem" element on.
    std::optional<QVariantMap> mBasePathDict;
    QVariantList mBasePathElements;
    bool mShouldSmoothenPath = false;
};
