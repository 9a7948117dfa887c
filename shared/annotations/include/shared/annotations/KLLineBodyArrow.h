#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLLineObject.h"
#include "shared/geometry/DKArrowStroke.h"

#include <memory>

// An arrow drawn by a line of its own, its body: the straight arrow (a
// straight or cornered shaft) and the smooth arrow (a curve through knots).
// The arrow keeps the stroke colour, width and style and the double-ended
// flag; the body keeps the geometry, the knobs, the lock flag, the selection
// state, the shadow and the zoom, and draws. The heads are drawn by the
// body's one renderer, an arrow stroke that reads the arrow's stroke.
//
// Until its arrow type is first set an arrow has no body: it draws nothing,
// its rectangles are zero and what it passes on does nothing.
class KLLineBodyArrow : public KLCommonStyles
{
public:
    // The bit of objectStyleTags() that shows the double-ended control.
    static constexpr qint64 kDoubleEndedStyleTag = 32;

    qint32 arrowType() const { return mArrowType; }
    // Stores the type and gives the arrow the body that type asks for; the
    // body gets the arrow's undo manager.
    void setArrowType(qint32 arrowType);
    bool doubleEndArrowCheck() const { return mIsDoubleEnded; }
    // With undo: a head at the start too, or none there.
    void setDoubleEndArrowCheck(bool doubleEnded);
    KLLineObject *arrowBody() const { return mArrowBody.get(); }
    // The renderer of the body that draws the arrow; null without a body.
    DKArrowStroke *arrowStroke() const;

    // "kArrowKey" (which makes the body), "kDoubleEndedKey",
    // "kStrokeColorKey", "kStrokeWidthKey", "kStrokeStyleKey", "kShadowKey";
    // the stroke is switched on whatever the dictionary says. The body gets
    // a new arrow stroke in place of any it had.
    void setProperties(const QVariantMap &properties);
    // The properties an arrow's "AnnotationProperty" element holds, with the
    // arrow type and stroke style given.
    void setPropertiesFromAttributes(const platform::XmlAttributes &attributes, qint64 arrowType, qint64 strokeStyle);
    // "kArrowKey", "kStrokeColorKey", "kStrokeWidthKey", "kStrokeStyleKey",
    // "kShadowKey", "kDoubleEndedKey" and "LockState", in this order.
    void writeArrowAttributes(const KLXmlWriter &writer, const KLXmlWriter::Element &property) const;
    // Also sizes the heads.
    void setStrokeWidth(qreal width) override;
    // 0 solid, 1 dashed 5 on 5 off, 2 dotted 0.5 on 1.5 off, in stroke
    // widths, for the shaft only; any other style keeps the dash.
    void setStrokeStyle(qint64 strokeStyle) override;
    // A zero width or height becomes 1.
    void setSize(const QSizeF &size) override;
    void setToolId(const QString &toolId) override;
    void setLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                  std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    void setCurrentUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) override;
    bool isLocked() const override;
    void setLockState(bool locked) override;
    void setSelectionState(bool selected) override;
    bool isRotatable() const override { return false; }
    qint64 objectStyleTags() const override;
    QStringList bindableKeyPaths() const override;

    // The knob or control point the body reports, else 4 when the point lies
    // on the arrow as drawn, heads included, else 0.
    qint64 hitTest(const QPointF &point) const override;
    // The arrow as drawn: the dashed, stroked shaft with its heads.
    platform::BezierPath hitTestPath() const override;
    void drawContentForHitBitmap() const override;

    // --- Passed on to the body ---------------------------------------------------------------
    void flipHorizontal() override;
    void flipVertical() override;
    void setPath(const platform::BezierPath &path) override;
    void initialLineCreation();
    void continueLineCreation();
    void setAsCanonicalPath(const platform::BezierPath &path);
    platform::BezierPath updatePath(const platform::BezierPath &path) override;
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    void moveToLocation(const QPointF &location) override;
    void moveBy(const QPointF &delta) override;
    void rotateByAngle(qreal angle) override;
    void reshapePath() override;
    QPointF location() const override;
    QSizeF size() const override;
    qreal angle() const override;
    platform::BezierPath bezierPath() const override;
    platform::BezierPath transformedPath() const override;
    platform::AffineTransform transform() const override;
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    void updateDirtyRect() override;
    void drawKnob(qint64 partCode) override;
    int knobTypeForPartCode(qint64 partCode) const override;
    QPointF knobPoint(qint64 partCode) const override;
    QPointF canonicalCornerPoint(qint64 partCode) const override;
    qint64 knobAtPoint(const QPointF &point) const override;
    QRectF knobRect(qint64 partCode) const override;
    qint64 partcodeOppositeKnob(qint64 partCode) const override;
    QPointF getResizeAnchorForPoint(const QPointF &point, qint64 *anchorPartCode) const override;
    bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                         qint64 anchorCode) override;
    void rotateWithKnob(qint64 partCode, const QPointF &point) override;
    void moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to) override;
    qint64 getControlPointPartCodeAtPoint(const QPointF &point) const override;
    qreal zoomFactor() const override;
    void setZoomFactor(qreal zoomFactor) override;
    bool shadowCheck() const override;
    void setShadowCheck(bool shadow) override;
    std::optional<platform::Color> shadowColor() const override;
    void setShadowColor(const std::optional<platform::Color> &colour) override;
    qreal shadowOpacity() const override;
    void setShadowOpacity(qreal opacity) override;
    qreal shadowBlurRadius() const override;
    void setShadowBlurRadius(qreal radius) override;
    qreal horizontalOffset() const override;
    void setHorizontalOffset(qreal offset) override;
    qreal verticalOffset() const override;
    void setVerticalOffset(qreal offset) override;
    QSizeF shadowOffset() const override;

    // --- Copies ------------------------------------------------------------------------------
    // The dimension and shadow entries, "BezierPath", "kArrowKey",
    // "kStrokeColorKey", "kStrokeWidthKey", "kStrokeStyleKey", "kShadowKey"
    // and "kDoubleEndedKey".
    void fillBasicProperties(QVariantMap &properties) const override;
    // A body from the properties, then the geometry and the shadow, then the
    // path.
    void addBasicProperties(const QVariantMap &properties) override;

protected:
    const Property *propertyForKey(const QString &key) const override;
    // Gives the arrow the body the type asks for: a new one, the one it has
    // changed, or the one it has as it is.
    virtual void updateBodyForType(qint32 arrowType) = 0;
    // Takes the body, on the arrow's surfaces and with its tool id.
    void setBody(std::shared_ptr<KLLineObject> body);
    // What a copy takes of the properties besides the geometry; nothing
    // here.
    virtual void addBodyProperties(const QVariantMap &properties);

private:
    std::shared_ptr<KLLineObject> mArrowBody;
    qint32 mArrowType = 0;
    bool mIsDoubleEnded = false;
};
