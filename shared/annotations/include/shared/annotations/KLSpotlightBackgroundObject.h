#pragma once

#include "shared/annotations/KLCommonStyles.h"

#include <memory>
#include <optional>

class KLSpotlightBackgroundObject;

// What the spotlight objects need of the image document they lie in.
class KLSpotlightDocument
{
public:
    virtual ~KLSpotlightDocument() = default;
    virtual QRectF canvasRect() const = 0;
    // The document's background object (see
    // KLSpotlightBackgroundObject::findIn()); null without one.
    virtual std::shared_ptr<KLSpotlightBackgroundObject> spotlightBackgroundObject() const = 0;
    // The blur radius changed: blurred pictures made with the old one go.
    virtual void didUpdateBlurIntensity() = 0;
};

// The settings all spotlight holes of a document share: the blur radius of
// the picture outside the holes, the dimming colour and whether it shows.
// One per image document, saved with it, never selectable or hit. Every
// change redraws the whole canvas.
class KLSpotlightBackgroundObject : public KLCommonStyles
{
public:
    // The tool id the spotlight tool gives its background object.
    static inline const QString kToolId = QStringLiteral("2006");
    // The spotlight panel's settings in a properties dictionary.
    static inline const QString kBackgroundColorStateKey = QStringLiteral("BackgroundColorState");
    static inline const QString kSpotlightBgColorKey = QStringLiteral("SpotlightBgColor");
    static inline const QString kSpotlightBackgroundColorKey = QStringLiteral("SpotlightBackgroundColor");
    static inline const QString kSpotlightBlurIntensityKey = QStringLiteral("SpotlightBlurIntensity");

    // The first annotation from index 1 up of this class with kToolId.
    static std::shared_ptr<KLSpotlightBackgroundObject> findIn(const QList<std::shared_ptr<KLDrawableObject>> &annotations);

    QString className() const override;
    std::shared_ptr<KLSpotlightDocument> document() const { return mDocument.lock(); }
    void setDocument(const std::weak_ptr<KLSpotlightDocument> &document) { mDocument = document; }

    QString filterName() const { return mFilterName; }
    void setFilter(const QString &filterName) { mFilterName = filterName; }
    // The blur radius outside the holes.
    double propertyValue() const { return mPropertyValue; }
    void setPropertyValue(double radius);
    // Whether the dimming colour shows.
    bool backgroundState() const { return mBackgroundState; }
    void setBackgroundState(bool state);
    std::optional<platform::Color> canvasColor() const { return mCanvasColor; }
    // None, or the colour it holds, changes nothing.
    void setCanvasColor(const std::optional<platform::Color> &colour);
    void setImageEffectObject(const std::weak_ptr<KLDrawableObject> &object) { mImageObject = object; }

    // The whole canvas on its surface (and its selection surface while
    // selected); its own area without a document.
    void updateDirtyRect() override;
    void updateDirtyRect(const QRectF &rect) override;
    // The image object's bounds; zero without one.
    QRectF bounds() const override;
    // The part `rect` of a picture on the canvas (see KLCanvasPicture), sharp
    // where the mask (a grey image of that part) is white and box-blurred at
    // the radius where it is black, drawn where it lies.
    void drawBackgroundObject(const QImage &picture, const QRectF &rect, const QImage &mask) const;

    QStringList bindableKeyPaths() const override;
    QStringList bindableKeyPathsForObject(const KLBindable &partner) const override;
    bool isBindable() const override { return false; }
    bool isSelectable() const override { return false; }
    bool isRotatable() const override { return false; }
    bool isResizable() const { return false; }
    qint64 hitTest(const QPointF &) const override { return kHitNone; }
    qint64 objectStyleTags() const override { return 2048; }
    bool supportsCopy() const override { return false; }
    bool supportsCut() const override { return false; }
    bool supportsDelete() const override { return true; }

    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    QString mFilterName;
    double mPropertyValue = 0.0;
    bool mBackgroundState = false;
    std::weak_ptr<KLDrawableObject> mImageObject;
    std::optional<platform::Color> mCanvasColor;
    std::weak_ptr<KLSpotlightDocument> mDocument;
};
