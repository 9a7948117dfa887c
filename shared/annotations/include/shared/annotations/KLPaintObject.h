#pragma once

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLImageObject.h"

#include "platform/graphics/Color.h"

#include <memory>
#include <optional>

// An area of a picture filled with a colour by the paint bucket. It belongs
// to its image object: the image draws it, writes it inside its own element
// ("PaintAnnotation") and removes it on undo. The area is kept in the canvas
// coordinates the image had when it was painted, with the inverse of the
// image's transform at that time, so that the paint follows the image when
// it is moved, scaled or rotated later.
class KLPaintObject : public KLDrawableObject, public KLImageObject::PaintFill
{
public:
    static constexpr double kDefaultTolerance = 0.04;

    QString className() const override;

    // "kPaintColorKey", and "kPaintToleranceKey" when present.
    void setProperties(const QVariantMap &properties);
    std::optional<platform::Color> paintColor() const { return mPaintColor; }
    void setPaintColor(const std::optional<platform::Color> &colour) { mPaintColor = colour; }
    // A fraction of the sample range.
    double paintTolerance() const { return mPaintTolerance; }
    void setPaintTolerance(double tolerance);
    platform::BezierPath bezierPath() const override { return mPaintPath; }
    void setPath(const platform::BezierPath &path) override { mPaintPath = path; }
    QSizeF imageSize() const { return mImageSize; }
    void setImageSize(const QSizeF &size) { mImageSize = size; }
    int imageWidth() const { return int(mImageSize.width()); }
    int imageHeight() const { return int(mImageSize.height()); }
    std::shared_ptr<KLImageObject> baseImageObject() const { return mBaseImageObject.lock(); }
    void setBaseImageObject(const std::weak_ptr<KLImageObject> &image) override { mBaseImageObject = image; }
    std::optional<platform::AffineTransform> reverseTransformation() const { return mReverseTransformation; }
    void setReverseTransformation(const std::optional<platform::AffineTransform> &transform)
    {
        mReverseTransformation = transform;
    }

    // Fills from the pixel under `point` (pixels, y up from the bottom-left
    // corner of `shown`) on the picture as it is shown on the canvas (see
    // KLCanvasPicture). The area becomes the path,
    // in canvas coordinates; it stays empty when the seed is off the
    // picture or already has the paint colour.
    void paintAtPoint(const QPointF &point, const QImage &shown);

    // The area through the inverse transform and then the image's current
    // transform, filled even-odd with the colour.
    void drawInRect(const QRectF &rect) override;
    QRectF bounds() const override;
    qint64 hitTest(const QPointF &) const override { return kHitNone; }
    bool isSelectable() const override { return false; }

    QStringList bindableKeyPaths() const override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    // Inverse transform first, then the image's transform.
    platform::AffineTransform canvasTransform() const;

    std::optional<platform::Color> mPaintColor;
    platform::BezierPath mPaintPath;
    QSizeF mImageSize;
    double mPaintTolerance = kDefaultTolerance;
    std::weak_ptr<KLImageObject> mBaseImageObject;
    std::optional<platform::AffineTransform> mReverseTransformation;
    geometry::StoredPathReader mPathReader;
};
