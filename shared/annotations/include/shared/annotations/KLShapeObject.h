#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLStyle.h"

#include <memory>

// The closed-shape annotation: rectangle, rounded rectangle with a draggable
// corner-radius knob, oval, diamond, parallelogram, star, regular polygon and
// outlines the shape tool builds. The outline lives in unit space and is
// drawn through a style holding a fill and a stroke.
//
// Shape codes ("kShapeTypeKey", "Shape_Type"): 0 rectangle, 1 rounded
// rectangle, 2 oval, 3 polygon placed point by point, 4 diamond, 5 free
// outline, 6 reshapable rounded shape, 8 regular polygon, 9 star.
//
// Cut-out mode (should fill composite) draws the outline and clears the
// inside to transparent instead of casting a shadow.
class KLShapeObject : public KLCommonStyles
{
public:
    // The part code of the corner-radius knob.
    static constexpr qint64 kCornerRadiusKnob = 8192;

    KLShapeObject();

    // Shapes in a rectangle, normally the unit rectangle at the origin;
    // placed at the rectangle's centre with its size and no rotation. A
    // blank shape given (a shape with text) is built instead of a new one.
    using Blank = std::shared_ptr<KLShapeObject>;
    static Blank withRect(const QRectF &rect, Blank blank = {});
    static Blank withOvalInRect(const QRectF &rect, Blank blank = {});
    // The capsule of the rectangle.
    static Blank withRoundedRect(const QRectF &rect, Blank blank = {});
    // Corner radius 0.05, with the corner-radius knob.
    static Blank withRoundCorneredRect(const QRectF &rect, Blank blank = {});
    static Blank withDiamond(const QRectF &rect, Blank blank = {});
    static Blank withParallelogram(const QRectF &rect, Blank blank = {});
    static Blank withStarInRect(const QRectF &rect, Blank blank = {});
    static Blank withPolygonInRect(int sides, const QRectF &rect, Blank blank = {});

    QString className() const override;
    void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                       std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    // Phase 0, no fill image, a new empty style, not in cut-out mode.
    void initializeStyles();
    void initializeShapeWithRect(const QRectF &rect);

    platform::BezierPath bezierPath() const override { return mShapePath; }
    void setPath(const platform::BezierPath &path) override;
    // Takes a path in canvas coordinates: the object moves to its bounds and
    // keeps the outline in unit space.
    void setAsCanonicalPath(const platform::BezierPath &path);
    qint64 shapeType() const { return mShapeType; }
    void setShapeType(qint64 shapeType);
    // 0 to 0.5 in unit space; setting rebuilds the rounded rectangle.
    qreal cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qreal radius);
    QImage getImage() const override { return mFillImage; }
    void setImage(const QImage &image) { mFillImage = image; }
    bool isFillComposite() const { return mShouldFillComposite; }
    void shouldFillComposite(bool composite) { mShouldFillComposite = composite; }
    qreal phaseValue() const { return mPhaseValue; }
    void setPhaseValue(qreal phase) { mPhaseValue = phase; }
    KLStyle *drawStyle() const { return mDrawStyle.get(); }
    KLKnob *controlKnob() const { return mControlKnob.get(); }

    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    bool supportsLinearStyle() const override { return true; }
    qint64 objectStyleTags() const override { return 89; }
    void setZoomFactor(qreal zoomFactor) override;

    void drawInRect(const QRectF &rect) override;
    void drawInRect(const QRectF &rect, const platform::AffineTransform &transformation) override;
    void drawSolidLine();
    void drawContentForHitBitmap() const override;
    void drawSelectedState() override;
    void drawSelectedStateWithoutControlKnobs();
    void drawControlPoint(qint64 partCode);

    QPointF knobPoint(qint64 partCode) const override;
    qint64 hitTest(const QPointF &point) const override;
    qint64 knobAtCursorPoint(const QPointF &point) const override;
    // Moves the corner-radius knob to `to`, within its limits.
    void moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to) override;

    // The style as setProperties() reads it from its map, each value
    // converted already; the fill, its gradient and the stroke only where
    // given.
    struct ShapeStyle
    {
        qint64 shapeType = 0;
        bool hasFill = false;
        qint64 style = 0;
        qint64 fillStyle = 0;
        QImage fillImage;
        std::optional<platform::Color> fillColour;
        bool hasGradient = false;
        std::optional<platform::Color> startColour;
        std::optional<platform::Color> endColour;
        float colourStop = 0.0f;
        bool hasStroke = false;
        bool stroke = false;
        std::optional<platform::Color> strokeColour;
        float strokeWidth = 0.0f;
        qint64 strokeStyle = 0;
        std::optional<bool> fillComposite;
        bool shadow = false;
    };
    // Loads the style: a fill when "kFillStyleKey" is given, a stroke when
    // "kStrokeKey" is, each replacing the one the shape had.
    void setProperties(const QVariantMap &properties);
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    QStringList bindableKeyPaths() const override;

    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;
    QRectF bezierPathBounds() const override;
    // What a shape with text writes after its outline; nothing here.
    virtual void writeTextContent(const KLXmlWriter &, const KLXmlWriter::Element &) const {}

private:
    // Replaces the style with this one.
    void loadStyle(const ShapeStyle &style);

    struct KnobTrack
    {
        qreal centre;
        qreal right;
        qreal left;
        qreal edge;
    };

    static Blank shapeInRect(const QRectF &rect, platform::BezierPath outline, Blank blank);
    bool hitsControlKnob(const QPointF &point) const;
    void makeControlKnob();
    KnobTrack cornerKnobTrack() const;
    void drawNormally(const platform::BezierPath &path, const std::function<void()> &drawStyle);
    void drawCutOut(const platform::BezierPath &path);

    platform::BezierPath mShapePath;
    mutable std::optional<QRectF> mShapePathBounds;
    qint64 mShapeType = 0;
    qreal mCornerRadius = 0.0;
    std::unique_ptr<KLStyle> mDrawStyle;
    bool mShouldFillComposite = false;
    qreal mPhaseValue = 0.0;
    QImage mFillImage;
    std::unique_ptr<KLKnob> mControlKnob;
};
