#pragma once

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLPaintedHitTest.h"
#include "shared/geometry/KLStroke.h"

#include "platform/graphics/Color.h"

#include <QImage>

#include <optional>

// The styled annotation: fill, stroke and shadow properties that the fill
// and stroke renderers read, each change undoable; hit tests against what
// the object really paints (KLPaintedHitTest); and the shadow part of the
// annotation XML. It draws nothing itself: its subclasses do.
//
// Setters register the old value and invalidate the object's area; numbers
// register even when the value does not change, colours only when it does
// (but invalidate in every case). Colours are absent until set.
class KLCommonStyles : public KLDrawableObject, public KLStroke::Host, public KLPaintedHitTest
{
public:
    KLCommonStyles() = default;

    // 0: not filled (the fill renderer is off); 1: filled.
    qint64 style() const { return mStyle; }
    void setStyle(qint64 style);
    qint64 fillStyle() const { return mFillStyle; }
    void setFillStyle(qint64 fillStyle);
    std::optional<platform::Color> fillColor() const { return mFillColor; }
    void setFillColor(const std::optional<platform::Color> &colour);
    std::optional<platform::Color> startColor() const { return mStartColor; }
    void setStartColor(const std::optional<platform::Color> &colour);
    std::optional<platform::Color> endColor() const { return mEndColor; }
    void setEndColor(const std::optional<platform::Color> &colour);
    // The gradient stop in percent.
    qreal colorStopValue() const { return mColorStop; }
    void setColorStopValue(qreal stop);
    // An angle documents carry; no undo, nothing uses it.
    qreal objectAngle() const { return mObjectAngle; }
    void setObjectAngle(qreal angle) { mObjectAngle = angle; }
    bool strokeCheck() const override { return mStroke; }
    void setStrokeCheck(bool stroke);
    qreal strokeWidth() const override { return mWidth; }
    void setStrokeWidth(qreal width) override;
    std::optional<platform::Color> strokeColor() const override { return mStrokeColor; }
    void setStrokeColor(const std::optional<platform::Color> &colour) override;
    qint64 strokeStyle() const override { return mStrokeStyle; }
    virtual void setStrokeStyle(qint64 strokeStyle);
    virtual bool shadowCheck() const { return mShadowSet; }
    virtual void setShadowCheck(bool shadow);
    virtual std::optional<platform::Color> shadowColor() const { return mShadowColor; }
    virtual void setShadowColor(const std::optional<platform::Color> &colour);
    // The shadow colour's alpha, 0 to 1.
    virtual qreal shadowOpacity() const { return mShadowOpacity; }
    virtual void setShadowOpacity(qreal opacity);
    // In points at zoom 1.
    qreal shadowBlurRadius() const override { return mBlurRadius; }
    virtual void setShadowBlurRadius(qreal radius);
    virtual qreal horizontalOffset() const { return mHorizontalOffset; }
    virtual void setHorizontalOffset(qreal offset);
    virtual qreal verticalOffset() const { return mVerticalOffset; }
    virtual void setVerticalOffset(qreal offset);
    // 1 here whatever was set; pictures of videos honour it.
    virtual qreal imageOpacity() const { return 1.0; }
    virtual void setImageOpacity(qreal opacity);
    // The factor the colour panel multiplies a picked stroke colour's alpha
    // by; 1 here.
    virtual qreal strokeOpacity() const { return 1.0; }
    // The picture of fill style 5; none here.
    virtual QImage getImage() const { return {}; }

    virtual bool supportsAllFillStyles() const { return true; }
    virtual bool supportsLinearStyle() const { return false; }
    // The colour panel's action; nothing here.
    virtual void changeColor(const std::optional<platform::Color> &colour);
    QStringList bindableKeyPaths() const override;

    // --- Shadow ---------------------------------------------------------------------
    // "kShadowColorKey", "kShadowHorizontalOffsetKey", "kShadowVerticalOffsetKey",
    // "kShadowBlurkey", "kShadowOpacityKey", through the setters.
    void setShadowProperties(const QVariantMap &properties);
    // Black, offset (2, 2), blur 2, opacity 0.8.
    void setDefaultShadow();
    // While the shadow is on, sets it into the current graphics state,
    // scaled by the zoom, for everything drawn until the state is restored.
    void drawShadowToPath(const platform::BezierPath &path) const;
    QSizeF shadowOffset() const override { return { mHorizontalOffset, mVerticalOffset }; }
    // Grows a rectangle by the shadow's offset (not its blur) while the
    // shadow is on.
    QRectF addExtraShadowSpaceOccupiedForBounds(const QRectF &rect) const;

    // --- Hit testing -------------------------------------------------------------------
    bool pointHitsPath(const QPointF &point) const override;
    // Whether the object paints anything inside the rectangle (rubber band).
    bool rectHitsPath(const QRectF &rect) const;
    // Its transformed path in black, filled when style is 1, stroked 2
    // points wider than its stroke.
    void drawContentForHitBitmap() const override;

    // --- Properties and XML -----------------------------------------------------------
    void fillBasicProperties(QVariantMap &properties) const override;
    void fillShadowProperties(QVariantMap &properties) const;
    void addBasicProperties(const QVariantMap &properties) override;
    // The "CommonStyle_ShadowElement" child of the parent element.
    void writeShadowProperty(const KLXmlWriter::Element &parent, const KLXmlWriter &writer) const;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;
    // This object as its renderers' host; null when no shared_ptr holds it.
    std::shared_ptr<KLCommonStyles> sharedStyles();
    // Registers the old value, stores the new one, invalidates.
    template<typename Value>
    void changeValue(Value &field, const Value &value, void (KLCommonStyles::*setter)(Value), const QString &key);
    void changeColour(std::optional<platform::Color> &field, const std::optional<platform::Color> &colour,
                      void (KLCommonStyles::*setter)(const std::optional<platform::Color> &), const QString &key);

    qreal mImageOpacity = 0.0;

private:
    qint64 mStyle = 0;
    qint64 mFillStyle = 0;
    std::optional<platform::Color> mFillColor;
    std::optional<platform::Color> mStartColor;
    std::optional<platform::Color> mEndColor;
    qreal mColorStop = 0.0;
    qreal mObjectAngle = 0.0;
    bool mStroke = false;
    qreal mWidth = 0.0;
    std::optional<platform::Color> mStrokeColor;
    qint64 mStrokeStyle = 0;
    bool mShadowSet = false;
    std::optional<platform::Color> mShadowColor;
    qreal mShadowOpacity = 0.0;
    qreal mBlurRadius = 0.0;
    qreal mVerticalOffset = 0.0;
    qreal mHorizontalOffset = 0.0;
};
