#pragma once

#include "shared/annotations/KLImageObject.h"

// The picture of a video project: an image object with a frame line, a
// shadow and an opacity that the video palette edits. It is always of the
// tool "827" and is drawn in the video editor's image layer.
class KLStyledImageObject : public KLImageObject
{
public:
    QString className() const override;
    QString toolId() const override { return QStringLiteral("827"); }
    bool supportsProperties() const override { return true; }
    bool isInImageLayer() const override { return true; }
    qint64 objectStyleTags() const override { return 16456; }
    qreal imageOpacity() const override { return mImageOpacity; }
    QStringList bindableKeyPaths() const override;

    // The stroke and the opacity when "kStrokeKey" is given (an absent
    // "kImageOpacityKey" leaves the picture opaque), and the shadow switch.
    void loadProperties(const QVariantMap &properties);
    void setProperties(const QVariantMap &properties) { loadProperties(properties); }
    void addBasicProperties(const QVariantMap &properties) override;
    // A copy with the same picture, style, shadow and opacity, in the same
    // folder without a file name and without surfaces: whoever takes it
    // attaches it and names its file.
    std::shared_ptr<KLDrawableObject> copyWithZone() const override;

    // The frame line (the stroke width at the screen's scale, whatever the
    // stroke switch says) and the picture, casting the shadow.
    void drawInRect(const QRectF &rect) override;

    void serializeImagePropertiesWithObject(const KLXmlWriter &writer,
                                            const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;
};
