#pragma once

#include "shared/annotations/KLSpotlightBackgroundObject.h"

#include "platform/graphics/BezierPath.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QVariantMap>

#include <memory>
#include <mutex>

class KLImageObject;
class KLSpotlightObject;

// The part of an image document that draws its image annotations with what
// masks or alters them: the areas rubbed out by the eraser, the areas
// deleted with the marquee (mask paths), and the spotlight effect, blurred
// outside the holes and sharp inside them, with the dimming colour drawn in
// a pass of its own. The blurred copy of an image for the screen is kept on
// the image object; pictures drawn off the screen (thumbnails, exports)
// always blur afresh and never touch it. The pictures with the eraser's
// strokes rubbed out are kept per image until the picture, its blurred copy
// or the strokes change, so that redrawing for a moved spotlight or another
// annotation does not rub them out again.
class KLMaskDrawEngine
{
public:
    // What the engine needs of its image document.
    class Document : public KLSpotlightDocument
    {
    public:
        // Index 0 is the canvas object; the engine looks from index 1 up.
        virtual QList<std::shared_ptr<KLDrawableObject>> annotations() const = 0;
        // The hole the spotlight tool is drawing out; null while none is.
        virtual std::shared_ptr<KLSpotlightObject> pendingSpotlightHole() const { return nullptr; }
        // Whether the eraser tool is the current tool.
        virtual bool isEraserActive() const { return false; }
    };

    enum DrawingType : int { kScreen = 0,
                             kOffscreen = 1 };

    std::shared_ptr<Document> imageDocument() const { return mImageDocument.lock(); }
    void setImageDocument(const std::weak_ptr<Document> &document) { mImageDocument = document; }

    // The first background object from index 1 up, found by class alone.
    std::shared_ptr<KLSpotlightBackgroundObject> spotlightBackgroundObject() const;
    bool isSpotlightBackgroundObjectPresent() const { return spotlightBackgroundObject() != nullptr; }
    bool isSpotlightCreationInProgress() const;
    // Narrows the current clip to the canvas outside every hole.
    void setSpotlight() const;

    // Makes the image's blurred copy at the background's radius.
    void prepareImageObjectForSpotlight(KLImageObject &image) const;
    void prepareSpotlight() const;
    // A panel's settings: "BackgroundColorState", "SpotlightBgColor" (or
    // "SpotlightBackgroundColor"), "SpotlightBlurIntensity".
    void didUpdateSpotlightProperties(const QVariantMap &properties) const;
    // Drops the blurred copies and redraws the canvas.
    void didUpdateBlurIntensity() const;
    void clearCache() const;

    // One image annotation with its masks and the spotlight effect.
    void drawImageObject(KLImageObject &image, int type, const QRectF &rect) const;
    // The dimming colour outside the holes.
    void drawSpotlightColorOverlayInRect(const QRectF &rect) const;

private:
    QList<std::shared_ptr<KLImageObject>> imageObjects() const;
    QList<std::shared_ptr<KLSpotlightObject>> holes() const;
    // The holes of the document, then the one being drawn out.
    QList<std::shared_ptr<KLSpotlightObject>> holesWithPending() const;
    bool hasHoles() const;
    // The canvas with the path cut out, as a clip.
    void clipOutside(const platform::BezierPath &hole) const;

    // An image's sharp and blurred pictures with the strokes rubbed out.
    struct ErasedPictures
    {
        qint64 sharpKey = 0;
        qint64 blurredKey = 0;
        QList<platform::BezierPath> strokes;
        QImage shown;
        QImage blurred;
    };
    ErasedPictures erasedPictures(const KLImageObject &image, const QImage &sharp, const QImage &blurred,
                                  const QList<platform::BezierPath> &strokes) const;

    std::weak_ptr<Document> mImageDocument;
    // Pictures may be drawn for a thumbnail off the main thread.
    mutable std::mutex mErasedLock;
    mutable QHash<const KLImageObject *, ErasedPictures> mErased;
};
