/*
 * Paints image objects blurred outside the spotlight holes and sharp inside them, and fills the
 * same outside area with a colour overlay. The queries search the document's annotations on each
 * call and give null or an empty list without a document. drawImageObject() picks the pictures,
 * takes eraser strokes out through erasedPictures(), clips away the marquee masks and then paints
 * in two passes. A change of blur intensity empties the images' blurred pictures, and the next
 * screen drawing asks for new ones. The erased pictures are kept between drawings and guarded by
 * mErasedLock.
 */
#include "shared/annotations/KLMaskDrawEngine.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLSpotlightObject.h"
#include "shared/geometry/BezierPathClipping.h"

#include "platform/graphics/CompositeFilters.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace geom = platform::geom;

namespace {

// Rectangles, rounded rectangles and ovals show the blur in a ring inside
// their outline: the outline shrunk to this share of its size.
constexpr qreal kRingShrink = 0.9;

template<typename Kind>
QList<std::shared_ptr<Kind>> objectsOf(const QList<std::shared_ptr<KLDrawableObject>> &list)
{
    QList<std::shared_ptr<Kind>> found;
    for (qsizetype i = 1; i < list.size(); ++i) {
        if (auto object = std::dynamic_pointer_cast<Kind>(list.at(i)))
            found.append(object);
    }
    return found;
}

// Scales about the centre of the bounds, so the outline stays in place instead of drifting towards
// the origin: one spanning 0 to 100 becomes 5 to 95.
platform::BezierPath shrunkAboutCentre(const platform::BezierPath &path)
{
    const QPointF centre = path.bounds().center();
    platform::AffineTransform shrink;
    shrink.translate(centre.x(), centre.y());
    shrink.scale(kRingShrink);
    shrink.translate(-centre.x(), -centre.y());
    platform::BezierPath shrunk = path;
    shrunk.transformUsingAffineTransform(shrink);
    return shrunk;
}

} // namespace

// --- Queries ------------------------------------------------------------------------------------------

std::shared_ptr<KLSpotlightBackgroundObject> KLMaskDrawEngine::spotlightBackgroundObject() const
{
    const std::shared_ptr<Document> document = imageDocument();
    if (!document)
        return nullptr;
    // value(0) gives a null pointer when the list is empty, so callers test the result and need no
    // separate check for a missing background.
    return objectsOf<KLSpotlightBackgroundObject>(document->annotations()).value(0);
}

bool KLMaskDrawEngine::isSpotlightCreationInProgress() const
{
    const std::shared_ptr<Document> document = imageDocument();
    const std::shared_ptr<KLSpotlightObject> pending = document ? document->pendingSpotlightHole() : nullptr;
    // A pending hole whose path is still empty does not count as in progress, so it neither adds a
    // clip nor makes hasHoles() true.
    return pending && !pending->transformedPath().isEmpty();
}

QList<std::shared_ptr<KLImageObject>> KLMaskDrawEngine::imageObjects() const
{
    const std::shared_ptr<Document> document = imageDocument();
    return document ? objectsOf<KLImageObject>(document->annotations()) : QList<std::shared_ptr<KLImageObject>>();
}

QList<std::shared_ptr<KLSpotlightObject>> KLMaskDrawEngine::holes() const
{
    const std::shared_ptr<Document> document = imageDocument();
    return document ? objectsOf<KLSpotlightObject>(document->annotations()) : QList<std::shared_ptr<KLSpotlightObject>>();
}

QList<std::shared_ptr<KLSpotlightObject>> KLMaskDrawEngine::holesWithPending() const
{
    QList<std::shared_ptr<KLSpotlightObject>> all = holes();
    // isSpotlightCreationInProgress() is false without a document, so the document can be used
    // here without another null test.
    if (isSpotlightCreationInProgress())
        all.append(imageDocument()->pendingSpotlightHole());
    return all;
}

bool KLMaskDrawEngine::hasHoles() const
{
    return !holesWithPending().isEmpty();
}

// --- Spotlight settings -------------------------------------------------------------------------------

void KLMaskDrawEngine::clipOutside(const platform::BezierPath &hole) const
{
    // The exclusive or of the canvas and a hole inside it is the canvas without the hole.
    // Successive calls narrow the clip further, so two holes leave the area outside both.
    // Combining overlapping holes into one exclusive or would bring their overlap back. The caller
    // must have a document and a current context.
    const platform::BezierPath canvas = platform::BezierPath::withRect(imageDocument()->canvasRect());
    platform::GraphicsContext::current()->clipToPath(geometry::pathFromExclusiveOrWithPath(canvas, hole));
}

// Leaves its clip on the current context, so the caller has to save the graphics state before and
// restore it after, as the colour overlay does.
void KLMaskDrawEngine::setSpotlight() const
{
    if (!imageDocument() || !platform::GraphicsContext::current())
        return;
    for (const std::shared_ptr<KLSpotlightObject> &hole : holesWithPending())
        clipOutside(hole->transformedPath());
}

void KLMaskDrawEngine::prepareImageObjectForSpotlight(KLImageObject &image) const
{
    // The blur's strength is the background object's property value, so without a background the
    // image keeps whatever blurred picture it had.
    if (const std::shared_ptr<KLSpotlightBackgroundObject> background = spotlightBackgroundObject())
        image.generateBlurredImage(background->propertyValue());
}

void KLMaskDrawEngine::prepareSpotlight() const
{
    for (const std::shared_ptr<KLImageObject> &image : imageObjects())
        prepareImageObjectForSpotlight(*image);
}

void KLMaskDrawEngine::didUpdateSpotlightProperties(const QVariantMap &properties) const
{
    const std::shared_ptr<KLSpotlightBackgroundObject> background = spotlightBackgroundObject();
    if (!background)
        return;
    using Keys = KLSpotlightBackgroundObject;
    // The background state and the blur intensity are written on each call, whether or not the map
    // has their keys. The colour is touched just when one of its two keys is present, and
    // kSpotlightBgColorKey wins if both are.
    background->setBackgroundState(KLPropertyValues::boolean(properties.value(Keys::kBackgroundColorStateKey)));
    if (properties.contains(Keys::kSpotlightBgColorKey))
        background->setCanvasColor(KLPropertyValues::colour(properties.value(Keys::kSpotlightBgColorKey)));
    else if (properties.contains(Keys::kSpotlightBackgroundColorKey))
        background->setCanvasColor(KLPropertyValues::colour(properties.value(Keys::kSpotlightBackgroundColorKey)));
    background->setPropertyValue(KLPropertyValues::floatNumber(properties.value(Keys::kSpotlightBlurIntensityKey)));
}

void KLMaskDrawEngine::clearCache() const
{
    // A null picture marks the blur as missing, which is what makes drawImageObject() prepare it
    // again for the screen.
    for (const std::shared_ptr<KLImageObject> &image : imageObjects())
        image->setOrgQualityBlurredImage(QImage());
}

void KLMaskDrawEngine::didUpdateBlurIntensity() const
{
    // The blurred pictures go before the hole is marked dirty, so the redraw cannot pick up one
    // made with the former intensity. Without a hole nothing is marked, as no blur shows then.
    clearCache();
    if (const std::shared_ptr<KLSpotlightObject> hole = holes().value(0))
        hole->updateDirtyRect();
}

// --- Drawing ------------------------------------------------------------------------------------------

void KLMaskDrawEngine::drawImageObject(KLImageObject &image, int type, const QRectF &rect) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const QImage sharp = image.orgQualityImage();
    if (!context || sharp.isNull())
        return;
    const std::shared_ptr<KLSpotlightBackgroundObject> background = spotlightBackgroundObject();
    const bool screen = type == kScreen;

    // The screen reuses the blurred picture stored in the image and has it made on first need;
    // other drawing types ask for one directly below, and just when there are holes.
    if (screen && image.orgQualityBlurredImage().isNull())
        prepareImageObjectForSpotlight(image);
    const std::shared_ptr<Document> document = imageDocument();
    const QList<std::shared_ptr<KLSpotlightObject>> spotlights = document ? holesWithPending() : QList<std::shared_ptr<KLSpotlightObject>>();
    // Only the parts outside spotlight holes show blurred: without holes (a
    // thumbnail, an export or a print of most pictures) no blur is made.
    QImage blurred;
    if (screen)
        blurred = image.orgQualityBlurredImage();
    else if (!spotlights.isEmpty())
        blurred = image.blurredImage(background ? background->propertyValue() : 0.0);

    // What the eraser rubbed out, the stroke in progress included while the
    // eraser is the tool, goes from the sharp and the blurred picture.
    QImage shown = sharp;
    const bool erasing = document && document->isEraserActive();
    if (!image.eraserPaths().isEmpty() || erasing) {
        // A copy, so that the stroke in progress can join the list for this drawing without
        // becoming part of the image's own eraser paths.
        QList<platform::BezierPath> strokes = image.eraserPaths();
        if (erasing && image.pendingEraserPath() && !image.pendingEraserPath()->isEmpty()) {
            platform::BezierPath pending = *image.pendingEraserPath();
            // The pending stroke is in canvas coordinates while the stored ones are in the image's
            // own, hence the inverse. With an imageTransform that just moves by (100, 50), the
            // point (130, 70) becomes (30, 20).
            pending.transformUsingAffineTransform(image.imageTransform().inverted());
            strokes.append(pending);
        }
        const ErasedPictures erased = erasedPictures(image, sharp, blurred, strokes);
        shown = erased.shown;
        blurred = erased.blurred;
    }

    // The areas deleted with the marquee are cut out of the image's place.
    context->saveGraphicsState();
    platform::BezierPath place = platform::BezierPath::withRect(image.boundsWithoutSelection());
    for (platform::BezierPath mask : image.maskPaths()) {
        mask.transformUsingAffineTransform(image.imageTransform());
        place.appendPath(mask);
    }
    // With the even-odd rule a point in the image alone is crossed once and drawn, while a point
    // also inside a mask is crossed twice and left out.
    place.setWindingRule(platform::WindingRule::EvenOdd);
    context->clipToPath(place);

    if (spotlights.isEmpty()) {
        image.drawImage(shown, screen, rect);
        // This early way out has to undo the save made before the marquee clip, or that clip would
        // stay on for whatever is drawn next.
        context->restoreGraphicsState();
        return;
    }
    // Blurred outside the holes, and in a ring inside the rounder ones.
    context->saveGraphicsState();
    for (const std::shared_ptr<KLSpotlightObject> &hole : spotlights) {
        const platform::BezierPath outline = hole->transformedPath();
        const qint64 shape = hole->shapeType();
        clipOutside(shape == 0 || shape == 1 || shape == 2 ? shrunkAboutCentre(outline) : outline);
    }
    if (!blurred.isNull())
        image.drawImage(blurred, screen, rect);
    context->restoreGraphicsState();
    // Sharp inside each hole.
    for (const std::shared_ptr<KLSpotlightObject> &hole : spotlights) {
        const platform::BezierPath outline = hole->transformedPath();
        // Holes that miss the image are skipped, and for the others the sharp drawing is limited
        // to the part they share with it.
        const QRectF part = geom::intersection(outline.bounds(), image.boundsWithoutSelection());
        if (outline.isEmpty() || geom::isEmpty(part))
            continue;
        context->saveGraphicsState();
        context->clipToPath(outline);
        image.drawImage(shown, screen, part);
        context->restoreGraphicsState();
    }
    context->restoreGraphicsState();
}

KLMaskDrawEngine::ErasedPictures KLMaskDrawEngine::erasedPictures(const KLImageObject &image, const QImage &sharp,
                                                                  const QImage &blurred,
                                                                  const QList<platform::BezierPath> &strokes) const
{
    // This const method changes mErased, so lookup, sweep and insertion run under one lock. The
    // result is returned by value, so it stays usable after another drawing has replaced or
    // removed the entry.
    const std::lock_guard<std::mutex> lock(mErasedLock);
    const auto kept = mErased.constFind(&image);
    // QImage changes its cacheKey() when its contents change, so a new picture, a new blur or one
    // more stroke each lead to fresh pictures. There is one entry per image, and the latest
    // combination replaces the one before.
    if (kept != mErased.cend() && kept->sharpKey == sharp.cacheKey() && kept->blurredKey == blurred.cacheKey()
        && kept->strokes == strokes)
        return *kept;
    ErasedPictures erased { sharp.cacheKey(), blurred.cacheKey(), strokes, {}, {} };
    // One mask in the sharp picture's size serves both pictures, so the same strokes vanish from
    // the sharp and the blurred one.
    const QImage mask = KLImageObject::maskOfPaths(sharp.size(), strokes, false);
    erased.shown = platform::filters::eraseWithMask(sharp, mask);
    if (!blurred.isNull())
        erased.blurred = platform::filters::eraseWithMask(blurred, mask);
    // Only the document's images keep pictures.
    const QList<std::shared_ptr<KLImageObject>> images = imageObjects();
    // The sweep compares addresses and never follows the stored keys, which may belong to images
    // that no longer exist.
    mErased.removeIf([&images](const QHash<const KLImageObject *, ErasedPictures>::iterator &entry) {
        return std::none_of(images.cbegin(), images.cend(),
                            [&entry](const std::shared_ptr<KLImageObject> &own) { return own.get() == entry.key(); });
    });
    mErased.insert(&image, erased);
    return erased;
}

void KLMaskDrawEngine::drawSpotlightColorOverlayInRect(const QRectF &rect) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const std::shared_ptr<KLSpotlightBackgroundObject> background = spotlightBackgroundObject();
    // Without a hole there would be no clip, and the fill would cover the whole canvas, so
    // hasHoles() is required here.
    if (!context || !background || !background->backgroundState() || !background->canvasColor() || !hasHoles())
        return;
    context->saveGraphicsState();
    setSpotlight();
    context->setFillColor(background->canvasColor()->toQColor());
    context->fillRect(geom::intersection(imageDocument()->canvasRect(), rect));
    context->restoreGraphicsState();
}
