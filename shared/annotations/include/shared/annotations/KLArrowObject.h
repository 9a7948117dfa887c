#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLStyle.h"

#include <memory>

// A general arrow whose outline is a path of its own, drawn as it stands
// (without the object's transform) through a fill and a stroke that the
// arrow type chooses, with the standard resize and rotation knobs. The
// inspectors can bind it; no tool makes one and documents do not hold it.
class KLArrowObject : public KLCommonStyles
{
public:
    KLArrowObject();

    QString className() const override;
    // The square (100, 100, 300, 300) and an empty style.
    void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                       std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    // A new empty style and a new selection knob.
    void initializeStyles();
    KLStyle *drawStyle() const { return mDrawStyle.get(); }

    // "kArrowKey", "kArrowStyleKey", "kDoubleEndedKey"; a fill ("kFillStyleKey",
    // "kFirstColorKey", "kSecondColorKey", "kColorMixtureRatioKey") when the
    // arrow type is a filled one; a stroke ("kStrokeKey", and while it is on
    // "kStrokeColorKey" and "kStrokeWidthKey"); "kShadowKey". Each call
    // replaces the arrow's fill and stroke rather than adding to them.
    void setProperties(const QVariantMap &properties);
    // Types 3 to 6 give style 0 and types 7 to 10 style 1 (filled), which
    // becomes the arrow's style; any other type answers 0 and leaves the
    // style alone.
    qint64 styleForArrowType(qint64 arrowType);

    qint64 arrowType() const { return mArrowType; }
    // No redraw.
    void setArrowType(qint64 arrowType);
    qint64 arrowDrawStyle() const { return mArrowStyle; }
    void setArrowDrawStyle(qint64 style);
    bool doubleEndArrowCheck() const { return mIsDoubleEnded; }
    void setDoubleEndArrowCheck(bool doubleEnded);

    platform::BezierPath bezierPath() const override { return mArrowPath; }
    void setPath(const platform::BezierPath &path) override { mArrowPath = path; }
    QRectF bounds() const override;
    QRectF knobBounds() const override;
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    // The resize knobs (2), the rotation knobs (5), the transformed path
    // (4), or nothing (0).
    qint64 hitTest(const QPointF &point) const override;
    QStringList bindableKeyPaths() const override;

    // Arrow objects are not written to documents, nor read from them.
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    qint64 mArrowType = 0;
    qint64 mArrowStyle = 0;
    bool mIsDoubleEnded = false;
    platform::BezierPath mArrowPath;
    std::unique_ptr<KLStyle> mDrawStyle;
};
