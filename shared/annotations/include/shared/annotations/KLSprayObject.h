#pragma once

#include "shared/annotations/KLDrawableObject.h"

#include "platform/graphics/Color.h"

#include <QImage>

#include <optional>

// A spray particle: one small picture of the program's image resources,
// placed over the capture at a point, sized from a nozzle size with a
// random reduction and drawn at an opacity. It is passive: never selected,
// hit or moved. Particles come from documents.
//
// The picture is named by a document, so only a plain resource name is
// taken: one that could lead out of the resource folder ("..", a "/") is
// refused and leaves the particle without a picture.
class KLSprayObject : public KLDrawableObject
{
public:
    QString className() const override;

    qint64 sprayType() const { return mSprayType; }
    void setSprayType(qint64 type) { mSprayType = type; }
    double nozzleSize() const { return mNozzleSize; }
    void setNozzleSize(double size) { mNozzleSize = size; }
    double flowRate() const { return mFlowRate; }
    void setFlowRate(double rate) { mFlowRate = rate; }
    double spreadRate() const { return mSpreadRate; }
    void setSpreadRate(double rate) { mSpreadRate = rate; }
    double sprayOpacity() const { return mSprayOpacity; }
    void setSprayOpacity(double opacity) { mSprayOpacity = opacity; }
    std::optional<platform::Color> sprayColor() const { return mSprayColor; }
    void setSprayColor(const std::optional<platform::Color> &colour) { mSprayColor = colour; }
    QImage sprayImage() const { return mDrawingImage; }
    void setSprayImage(const QImage &image) { mDrawingImage = image; }
    QString sprayImageName() const { return mSprayImageName; }
    // False, and nothing changed, for a name that is not a plain resource
    // name.
    bool setSprayImageName(const QString &name);
    QRectF imageRect() const { return mImageSprayRect; }
    void setImageRect(const QRectF &rect) { mImageSprayRect = rect; }

    // A spray tool's settings: kind, nozzle size, flow rate (a quarter of
    // the tool's value, rounded up), spread, opacity and colour.
    void setProperties(const QVariantMap &properties);
    // Places a particle of the named picture centred on the point: the
    // nozzle size less 0, 10, 20 or 30 percent at random, cut to whole
    // points.
    void spray(const QString &imageName, const QPointF &point);
    // The side of a particle for a reduction step of 0 to 3.
    static int particleSize(double nozzleSize, int reduction);

    void drawInRect(const QRectF &rect) override;
    QRectF bounds() const override { return mImageSprayRect; }
    platform::BezierPath transformedPath() const override;
    void drawSelectedState() override {}
    qint64 hitTest(const QPointF &) const override { return kHitNone; }
    bool isSelectable() const override { return false; }

    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    // Keeps the stored flow rate as it is.
    void setAttributes(const platform::XmlAttributes &attributes) override;

private:
    // The picture of a resource name; null for a name refused or missing.
    static QImage imageNamed(const QString &name);

    qint64 mSprayType = 0;
    double mNozzleSize = 0.0;
    double mFlowRate = 0.0;
    double mSprayOpacity = 0.0;
    double mSpreadRate = 0.0;
    std::optional<platform::Color> mSprayColor;
    QRectF mImageSprayRect;
    QImage mDrawingImage;
    QString mSprayImageName;
};
