#pragma once

#include "shared/annotations/KLArtworkTextObject.h"
#include "shared/annotations/KLFill.h"
#include "shared/geometry/KLStroke.h"

#include <memory>
#include <optional>

class CSVGImage;

// The speech bubble: a body and a tail from artwork, the tail turned and
// stretched about the body's centre (the pivot) towards the tip the user
// drags, and text inside the body. Six path styles are built from body and
// tail; two picture styles (Bang, Pow) are pictures drawn whole, without
// tail, text, fill or stroke.
//
// Types: 0 Rectangular, 1 Circular, 2 DottedCloud, 3 DottedCircular,
// 4 Cloud, 5 SharpEdged (path styles), 6 Bang, 7 Pow (picture styles). The
// first type a callout receives stays.
//
// Hit codes: 3 the tail-tip knob, 2 and 5 the base's knobs, 6 the body
// (the text area), 4 what the callout paints.
class KLCallout : public KLArtworkTextObject
{
public:
    static constexpr qint32 kRectangular = 0;
    static constexpr qint32 kCircular = 1;
    static constexpr qint32 kBang = 6;
    static constexpr qint32 kPow = 7;
    static constexpr qint32 kTypeCount = 8;

    KLCallout();
    // A picture style showing the picture.
    explicit KLCallout(std::shared_ptr<const CSVGImage> picture);

    QString className() const override;
    static bool isPictureType(qint32 type) { return type == kBang || type == kPow; }

    // --- Artwork -------------------------------------------------------------------------
    qint32 calloutType() const { return mCalloutType; }
    // Takes effect only on a callout that has no type yet.
    void setCalloutType(qint32 type);
    bool isMutable() const { return mIsMutable; }
    platform::BezierPath tail() const { return mTail; }
    void setTail(const platform::BezierPath &tail);
    QPointF pivot() const { return mTailPivot; }
    void setPivot(const QPointF &pivot) { mTailPivot = pivot; }
    QPointF tailTip() const { return mTailTip; }
    // The artwork's tip, which is also the current one.
    void setTailTip(const QPointF &tip);
    platform::AffineTransform artworkNormalization() const { return mNormalizationTransform; }
    void setNormalizationTransform(const platform::AffineTransform &transform) { mNormalizationTransform = transform; }
    void setGlossyBody(std::shared_ptr<const CSVGImage> gloss) { mGlossyBody = std::move(gloss); }
    std::shared_ptr<const CSVGImage> picture() const { return mImage; }
    // Takes the artwork of another callout: its paths, tips and pictures.
    void takeArtworkOf(const KLCallout &artwork);

    // Turns the artwork's tail onto the current tip: rotated about the
    // pivot and stretched by the ratio of the tips' distances. A tip on the
    // pivot gives a tail of no length.
    platform::AffineTransform tailTransform() const;
    platform::BezierPath unifiedPath() const override;
    void reunifyPath() { mNeedReunification = true; }

    // --- Geometry, knobs, drawing ---------------------------------------------------------
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    qint64 hitTest(const QPointF &point) const override;
    qint64 knobAtCursorPoint(const QPointF &point) const override;
    // Moves the tail tip under the mouse; the body keeps its place.
    void moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to) override;
    bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                         qint64 anchorCode) override;
    bool isResizable() const { return !isLocked(); }
    bool hitTestForTailWidthControlPoint(const QPointF &) const { return false; }
    bool isFlippable() const override { return !isPictureType(mCalloutType); }
    qint64 objectStyleTags() const override { return isPictureType(mCalloutType) ? 0 : 217; }
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    void drawContentForHitBitmap() const override;

    // --- Text -------------------------------------------------------------------------------
    void textBoxFrameDidChange(const QRectF &frame) override;

    // --- Properties and XML -------------------------------------------------------------------
    void loadProperties(const QVariantMap &properties);
    void setProperties(const QVariantMap &properties);
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    QStringList bindableKeyPaths() const override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    // The artwork of the type from the callout factory.
    void takeArtworkOfType(qint32 type);
    // Moves the tip and registers the move back.
    void setTailTipUndoably(const QPointF &tip);
    KLFill &filler();
    KLStroke &stroker();

    platform::BezierPath mTail;
    QPointF mTailPivot;
    QPointF mTailTip;
    platform::AffineTransform mNormalizationTransform;
    std::shared_ptr<const CSVGImage> mGlossyBody;
    std::shared_ptr<const CSVGImage> mImage;
    bool mIsMutable = true;
    qint32 mCalloutType = -1;
    std::unique_ptr<KLFill> mFiller;
    std::unique_ptr<KLStroke> mStroker;
    mutable platform::BezierPath mUnifiedPath;
    mutable bool mNeedReunification = true;
};
