#pragma once

#include "shared/annotations/KLLineBodyHost.h"
#include "shared/geometry/DKArrowStroke.h"

#include <memory>

// An arrow drawn by a line of its own, its body: the straight arrow (a
// straight or cornered shaft) and the smooth arrow (a curve through knots).
// The arrow keeps the stroke colour, width and style and the double-ended
// flag; the body keeps what KLLineBodyHost passes on to it, and draws. The
// heads are drawn by the body's one renderer, an arrow stroke that reads the
// arrow's stroke.
//
// Until its arrow type is first set an arrow has no body.
class KLLineBodyArrow : public KLLineBodyHost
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
    bool isRotatable() const override { return false; }
    qint64 objectStyleTags() const override;
    QStringList bindableKeyPaths() const override;

    // The knob or control point the body reports, else 4 when the point lies
    // on the arrow as drawn, heads included, else 0.
    qint64 hitTest(const QPointF &point) const override;
    // The arrow as drawn: the dashed, stroked shaft with its heads.
    platform::BezierPath hitTestPath() const;
    void drawContentForHitBitmap() const override;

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
    qint32 mArrowType = 0;
    bool mIsDoubleEnded = false;
};
