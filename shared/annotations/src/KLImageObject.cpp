/*
 * Places a picture on the canvas and keeps its edits apart from its pixels. Eraser strokes, fill
 * masks and clip paths are held in image pixels, and imageTransform takes them to the canvas, so
 * they follow the picture when it is moved, resized or turned. Erasing and masking reach the
 * pixels in burnedInImage, which both writeImage and transformedImage use, while clip paths are
 * applied when drawing. The XML methods write the shape, clip paths and paint objects and read
 * them back through parser callbacks.
 */
#include "shared/annotations/KLImageObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/geometry/BezierPathConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/CompositeFilters.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageIO.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

// copyWithZone creates its copy through this registry, so the name here has to match what
// className returns.
PLATFORM_REGISTER_CLASS(KLDrawableObject, KLImageObject, "KLImageObject");

namespace geom = platform::geom;

namespace {

const QString kImageFilePathAttribute = QStringLiteral("ImageFilePath");
const QString kImageTypeKeyAttribute = QStringLiteral("ImageTypeKey");
const QString kClipPathElement = QStringLiteral("ClipPath");
const QString kPaintAnnotationElement = QStringLiteral("PaintAnnotation");
const QString kPaintObjectClass = QStringLiteral("KLPaintObject");

} // namespace

KLImageObject::KLImageObject()
{
    // A new image starts locked, while copyImageObjectInto unlocks the copies it fills.
    storeLockState(true);
    mZoomObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kZoomValuesDidChange, [this](const platform::Notification &notification) {
            // The notification carries a percentage, so 150 becomes a factor of 1.5. One without a
            // value leaves the zoom alone.
            const QVariant percent = notification.userInfo.value(kZoomFactorKey);
            if (percent.isValid())
                setZoomFactor(double(percent.toFloat()) / 100.0);
        });
}

KLImageObject::~KLImageObject() = default;

std::shared_ptr<KLImageObject> KLImageObject::withRect(const QRectF &rect)
{
    auto image = std::make_shared<KLImageObject>();
    image->mShapePath.appendRect(rect);
    image->initializeShapeWithRect(rect);
    return image;
}

QString KLImageObject::className() const
{
    return QStringLiteral("KLImageObject");
}

void KLImageObject::initializeShapeWithRect(const QRectF &rect)
{
    mImageScale = 1.0;
    // The location is the centre, not a corner: a rectangle at (10,20) measuring 100 by 50 is
    // stored as location (60,45), size 100 by 50 and angle 0.
    storeGeometry(geom::center(rect), rect.size(), 0.0);
}

// --- Picture and file ----------------------------------------------------------------------

QImage KLImageObject::burnedInImage() const
{
    QImage burned = image();
    if (burned.isNull())
        return burned;
    const QSize size = burned.size();
    // Read before the filters run and set again at the end, because the filters return a new image
    // and the resolution has to survive into the written file.
    const qreal pixelsPerInch = platform::ImageIO::resolution(burned).height();
    // The last argument picks how paths become a mask: eraser strokes count with their line width
    // and caps, whereas mask paths are areas whose inside is filled.
    if (!mEraserPaths.isEmpty())
        burned = platform::filters::eraseWithMask(burned, maskOfPaths(size, mEraserPaths, false));
    if (!mMaskPaths.isEmpty())
        burned = platform::filters::eraseWithMask(burned, maskOfPaths(size, mMaskPaths, true));
    platform::ImageIO::setResolution(burned, pixelsPerInch);
    return burned;
}

bool KLImageObject::writeImage(const QString &path) const
{
    if (path.isEmpty() || image().isNull())
        return false;
    // The file gets the picture with erased and masked parts already taken out, so the result
    // can't be edited back to the full picture.
    const QImage burned = burnedInImage();
    const QFileInfo file(path);
    (void)platform::FileUtilities::createDirectory(file.absolutePath());
    // Writing goes through a temporary file renamed over the target, which
    // would follow a link planted in the folder; the link is removed instead.
    if (file.isSymLink() && !QFile::remove(path))
        return false;
    platform::ImageWriteOptions options;
    options.pixelsPerInch = platform::ImageIO::resolution(burned).height();
    // The writer reports a failure through its result, so a null result means success.
    return platform::ImageIO::write(burned, path, platform::ImageFileFormat::PNG, options).isNull();
}

// --- Geometry -----------------------------------------------------------------------------------

platform::AffineTransform KLImageObject::imageTransform() const
{
    // Maps image pixels to the canvas. The steps take effect on a point from last to first: scale
    // to the shape's size, move to its upper left corner, then turn about its centre. With 200 by
    // 100 pixels, size 100 by 50, location (60,45) and no angle, pixel (200,100) is scaled to
    // (100,50) and lands at (110,70).
    const QPointF l = location();
    const QSizeF s = size();
    const QSizeF pixels = imageSize();
    platform::AffineTransform transform;
    transform.translate(l.x(), l.y());
    transform.rotateByDegrees(angle());
    transform.translate(-l.x(), -l.y());
    // Rounding the corner down puts an unturned picture on whole canvas units: centre 60.5 with
    // width 100 gives 10.5, which becomes 10.
    transform.translate(std::floor(float(l.x() - s.width() / 2)), std::floor(float(l.y() - s.height() / 2)));
    // Without a picture the pixel size can be zero; a scale of 1 avoids the division and keeps the
    // transform invertible for the eraser and mask methods.
    transform.scale(pixels.width() > 0 ? s.width() / pixels.width() : 1.0,
                    pixels.height() > 0 ? s.height() / pixels.height() : 1.0);
    return transform;
}

QImage KLImageObject::transformedImage() const
{
    // Renders the edited picture as it lies on the canvas and caches it. The cache is valid while
    // the picture, the transform, the eraser strokes and the mask paths are all unchanged, so
    // anything else that is to affect this rendering must be added to the comparison and to the
    // stored entry. Clip paths and opacity play no part here.
    const QImage picture = image();
    if (picture.isNull())
        return {};
    const platform::AffineTransform transform = imageTransform();
    TransformedPicture &made = mTransformedPicture;
    if (made.pictureKey == picture.cacheKey() && made.transform == transform && made.eraserPaths == mEraserPaths
        && made.maskPaths == mMaskPaths)
        return made.picture;
    const QRectF pixels(QPointF(0, 0), QSizeF(picture.size()));
    // A turned picture needs its bounding box, widened to whole pixels so that no edge is cut off.
    const QRect placed = geom::integral(transform.mapRect(pixels)).toRect();
    std::unique_ptr<platform::BitmapContext> bitmap
        = platform::BitmapContext::create(placed.size(), platform::BitmapFormat::PremultipliedARGB32);
    if (!bitmap)
        return {};
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        // Shifts the box's corner to the bitmap's origin. This has to precede the image transform,
        // since the shift is measured in canvas units and not in image pixels.
        bitmap->translate(-placed.x(), -placed.y());
        bitmap->concat(transform);
        bitmap->drawImage(burnedInImage(), pixels);
    }
    QImage result = bitmap->makeImage();
    // The image's offset tells the caller where on the canvas the bitmap belongs, which its pixels
    // alone no longer show.
    result.setOffset(placed.topLeft());
    made = { picture.cacheKey(), transform, mEraserPaths, mMaskPaths, result };
    return result;
}

QRectF KLImageObject::boundsWithoutSelection() const
{
    return mShapePath.isEmpty() ? geom::zeroRect() : transformedPath().bounds();
}

QRectF KLImageObject::bounds() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    // The negative inset grows the area by a whole knob on every side, leaving room for the knobs
    // that stick out over the edge.
    const QSizeF knob = selectionKnob() ? selectionKnob()->knobSize() : QSizeF(0, 0);
    return geom::inset(knobBounds(), -knob.width(), -knob.height());
}

bool KLImageObject::pointHitsPath(const QPointF &point) const
{
    return transformedPath().containsPoint(point);
}

bool KLImageObject::isMouseHitOnImage(const QPointF &point, const platform::BezierPath &cropPath) const
{
    // An empty crop path means that nothing is cropped, so the hit test alone decides.
    return hitTest(point) != kHitNone && (cropPath.isEmpty() || cropPath.containsPoint(point));
}

// --- Drawing -----------------------------------------------------------------------------------

void KLImageObject::addClipPaths() const
{
    // Must run before drawThroughImageTransform: the paths are brought to the canvas here, and
    // under an already changed context they would be transformed twice. The loop takes each path
    // by value, so the stored ones stay in image pixels.
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const platform::AffineTransform transform = imageTransform();
    for (platform::BezierPath clip : mClipPaths) {
        clip.transformUsingAffineTransform(transform);
        clip.setWindingRule(platform::WindingRule::EvenOdd);
        context->clipToPath(clip);
    }
}

// Changes the blend mode, alpha and transform of the current context without putting them back, so
// callers wrap it in a save and a restore.
void KLImageObject::drawThroughImageTransform(const QImage &picture, qreal opacity)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->setBlendMode(platform::BlendMode::Normal);
    context->setAlpha(opacity);
    context->concat(imageTransform());
    // The target is the size of the object's own image, not of the picture passed in, so a version
    // with another pixel count still covers the same area.
    context->drawImage(picture, QRectF(QPointF(), imageSize()));
}

void KLImageObject::drawInRect(const QRectF &)
{
    drawImage(orgQualityImage());
}

void KLImageObject::drawImage(const QImage &picture)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || picture.isNull())
        return;
    context->saveGraphicsState();
    addClipPaths();
    drawThroughImageTransform(picture, imageOpacity());
    context->restoreGraphicsState();
}

// For the screen, drawing is limited to the part of the object inside the dirty area and skipped
// when they don't meet. Other output gets the whole picture.
void KLImageObject::drawImage(const QImage &picture, bool screen, const QRectF &dirtyRect)
{
    if (!screen) {
        drawImage(picture);
        return;
    }
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const QRectF part = geom::intersection(boundsWithoutSelection(), dirtyRect);
    if (!context || picture.isNull() || geom::isEmpty(part))
        return;
    context->saveGraphicsState();
    addClipPaths();
    context->clipToRect(part);
    drawThroughImageTransform(picture, imageOpacity());
    context->restoreGraphicsState();
}

// Draws the canvas area fromRect scaled into inRect, at full opacity instead of the object's own.
// With fromRect at (100,50) of 200 by 100 and inRect at (0,0) of 400 by 200, the scale is 2 and
// canvas point (150,75) lands at (100,50). An empty fromRect is refused above all because its size
// is the divisor.
void KLImageObject::drawImage(const QImage &picture, const QRectF &inRect, const QRectF &fromRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || picture.isNull() || geom::isEmpty(fromRect))
        return;
    context->saveGraphicsState();
    context->translate(inRect.x(), inRect.y());
    context->scale(inRect.width() / fromRect.width(), inRect.height() / fromRect.height());
    context->translate(-fromRect.x(), -fromRect.y());
    addClipPaths();
    drawThroughImageTransform(picture, 1.0);
    context->restoreGraphicsState();
}

void KLImageObject::drawPaintObjects(const QRectF &rect)
{
    // List order is drawing order, so a fill added later covers earlier ones.
    for (const std::shared_ptr<KLDrawableObject> &paint : mPaintObjects)
        paint->drawInRect(rect);
}

// --- Edit data -----------------------------------------------------------------------------------

QImage KLImageObject::getEraserMaskImage()
{
    // Made on first request, all white and in image pixels. Until it exists, addEraser and
    // removeEraser skip their mask work. If the bitmap can't be created, a null image is returned
    // and the next call tries again.
    if (mEraserMaskImage.isNull()) {
        if (std::unique_ptr<platform::BitmapContext> mask = platform::BitmapContext::create(
                imageSize().toSize(), platform::BitmapFormat::PremultipliedARGB32)) {
            mask->setFillColor(1.0, 1.0, 1.0, 1.0);
            mask->fillRect(QRectF(0, 0, mask->width(), mask->height()));
            mEraserMaskImage = mask->makeImage();
        }
    }
    return mEraserMaskImage;
}

void KLImageObject::cleanupEraser()
{
    mEraserPaths.clear();
    mCurrentEraser.reset();
    setOrgQualityBlurredImage(QImage());
}

void KLImageObject::addFillMaskInPath(platform::BezierPath &path)
{
    // The caller's path itself is converted to image pixels. That converted path is the one to
    // pass to removeFillMaskPath, which finds its entry by equality.
    path.transformUsingAffineTransform(imageTransform().inverted());
    mMaskPaths.append(path);
    updateDirtyRect();
}

void KLImageObject::removeFillMaskPath(const platform::BezierPath &path)
{
    mMaskPaths.removeOne(path);
    updateDirtyRect();
}

// Forms an undo pair with removePaintObject, each registering the other. The undo action shares
// ownership, so a removed object stays alive for as long as it can be brought back.
void KLImageObject::addPaintObject(const std::shared_ptr<KLDrawableObject> &paint)
{
    if (!paint)
        return;
    registerUndo([this, paint] { removePaintObject(paint); });
    mPaintObjects.append(paint);
    updateDirtyRect();
}

void KLImageObject::removePaintObject(const std::shared_ptr<KLDrawableObject> &paint)
{
    // An object that isn't in the list must not register an undo step, as undoing it would add
    // something that was never removed.
    if (!mPaintObjects.contains(paint))
        return;
    registerUndo([this, paint] { addPaintObject(paint); });
    mPaintObjects.removeOne(paint);
    updateDirtyRect();
}

platform::BezierPath KLImageObject::clipPath() const
{
    return mClipPaths.isEmpty() ? platform::BezierPath() : mClipPaths.first();
}

void KLImageObject::setZoomFactor(qreal zoomFactor)
{
    mZoomFactor = zoomFactor;
    KLCommonStyles::setZoomFactor(zoomFactor);
}

// --- Properties ------------------------------------------------------------------------------------

void KLImageObject::fillDimensionProperties(QVariantMap &properties) const
{
    properties.insert(kShapeSizeKey, geom::stringFromSize(size()));
    properties.insert(kShapeLocationKey, geom::stringFromPoint(location()));
    properties.insert(kShapeRotationAngleKey, float(angle()));
    properties.insert(kZoomFactorPropertyKey, float(zoomFactor()));
}

void KLImageObject::fillBasicProperties(QVariantMap &properties) const
{
    // Style properties depend on supportsProperties, but the dimensions are filled in either way,
    // because copyWithZone passes them on to the copy.
    if (supportsProperties())
        KLCommonStyles::fillBasicProperties(properties);
    fillDimensionProperties(properties);
}

// Takes back the four values that fillDimensionProperties writes, with the location again meaning
// the centre.
void KLImageObject::addBasicProperties(const QVariantMap &properties)
{
    rotateByAngle(KLPropertyValues::floatNumber(properties.value(kShapeRotationAngleKey)));
    moveToLocation(KLPropertyValues::point(properties.value(kShapeLocationKey)));
    setSize(KLPropertyValues::size(properties.value(kShapeSizeKey)));
    setZoomFactor(KLPropertyValues::floatNumber(properties.value(kZoomFactorPropertyKey)));
}

void KLImageObject::copyImageObjectInto(KLImageObject &copy) const
{
    copyPictureInto(copy);
    copy.setToolId(toolId());
    copy.mShapePath = mShapePath;
    copy.storeLockState(false);
    // Clip paths are relative to the image's pixels, so they fit the copy unchanged wherever it is
    // placed.
    copy.mClipPaths = mClipPaths;
    copy.mImageType = mImageType;
}

std::shared_ptr<KLDrawableObject> KLImageObject::copyWithZone() const
{
    // Asking the registry for className lets a derived class that reports its own name be copied
    // as that class. If nothing is registered, or the result isn't an image object, a plain
    // KLImageObject takes its place.
    platform::Result<std::unique_ptr<KLDrawableObject>> made
        = platform::ClassRegistry<KLDrawableObject>::shared().create(className());
    std::shared_ptr<KLImageObject> copy;
    if (made)
        copy = std::dynamic_pointer_cast<KLImageObject>(std::shared_ptr<KLDrawableObject>(std::move(made).value()));
    if (!copy)
        copy = std::make_shared<KLImageObject>();
    copy->initWithLayer(layer(), selectionLayer());
    QVariantMap properties;
    fillBasicProperties(properties);
    copy->addBasicProperties(properties);
    copyImageObjectInto(*copy);
    // Set last, after the copy has been given its geometry and picture, so those steps run before
    // it shares this object's undo manager.
    copy->setCurrentUndoManager(currentUndoManager());
    return copy;
}

// --- XML --------------------------------------------------------------------------------------------

void KLImageObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    for (const std::shared_ptr<KLDrawableObject> &paint : mPaintObjects) {
        const KLXmlWriter::Element paintElement = writer.createElement(kPaintAnnotationElement);
        writer.setParentElement(paintElement, property);
        paint->serializeWithObject(writer, paintElement);
    }
    // Paint elements this program couldn't turn into objects go back into the document as
    // recorded, so saving doesn't lose them.
    for (const std::unique_ptr<platform::XmlElementRecorder> &kept : mKeptPaintElements)
        writer.setParentElement(kept->element(), property);
    writeBezierpathElement(mShapePath, property, writer);
    // Clip paths are written under their own element name, which parserDidStartElement relies on
    // to keep them apart from the shape's path.
    for (const platform::BezierPath &clip : mClipPaths)
        writeBezierpathElement(clip, property, writer, kClipPathElement, kPathElementsElement);
    KLCommonStyles::serializeWithObject(writer, property);
    writer.setStringAttribute(kImageFileNameAttribute, imageName(), property);
    if (supportsProperties())
        serializeImagePropertiesWithObject(writer, property);
}

void KLImageObject::serializeImagePropertiesWithObject(const KLXmlWriter &, const KLXmlWriter::Element &) const {}

void KLImageObject::setAttributes(const platform::XmlAttributes &attributes)
{
    const std::optional<QString> filePath = attributes.value(kImageFilePathAttribute);
    const std::optional<QString> fileName = attributes.value(kImageFileNameAttribute);
    // A stored path takes precedence over a stored name, but just its last part is used:
    // "/a/b/pic.png" gives "pic.png". With neither attribute the name is empty.
    const QString name = filePath ? QFileInfo(*filePath).fileName() : fileName.value_or(QString());
    const bool taken = setImageName(name);
    if (attributes.contains(kImageTypeKeyAttribute))
        mImageType = qint32(platform::integerValue(KLPropertyValues::text(attributes, kImageTypeKeyAttribute)));
    // The registry hears of the name only if the file name attribute was present and setImageName
    // accepted the name.
    if (fileName && taken) {
        if (auto *registry = dynamic_cast<ImageNameRegistry *>(parserDelegate()))
            registry->setImageName(name);
    }
    KLCommonStyles::setAttributes(attributes);
}

void KLImageObject::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                          const platform::XmlAttributes &attributes)
{
    if (elementName == kClipPathElement) {
        // The element count given here tells the reader how many path elements belong to this clip
        // path.
        mClipPathReader.start(KLPropertyValues::text(attributes, geometry::kElementCount));
    } else if (elementName == kPathElementsElement && mClipPathReader.isStarted()) {
        // A clip path with nothing left of it would hide the whole picture.
        const std::optional<platform::BezierPath> clip = mClipPathReader.addElement(attributes);
        if (clip && !clip->isEmpty())
            addClipPath(*clip);
    } else if (elementName == kPaintAnnotationElement) {
        startPaintAnnotation(parser, attributes);
    } else {
        KLCommonStyles::parserDidStartElement(parser, elementName, attributes);
    }
}

void KLImageObject::startPaintAnnotation(platform::XmlParser &parser, const platform::XmlAttributes &attributes)
{
    platform::Result<std::unique_ptr<KLDrawableObject>> made
        = platform::ClassRegistry<KLDrawableObject>::shared().create(kPaintObjectClass);
    if (!made) {
        // No paint tool in this program: the fill is kept as it was written.
        auto kept = std::make_unique<platform::XmlElementRecorder>(kPaintAnnotationElement, attributes);
        // The recorder takes the parser's events from here on, so the element's content is kept
        // instead of reaching this object.
        kept->startRecording(parser);
        mKeptPaintElements.push_back(std::move(kept));
        return;
    }
    std::shared_ptr<KLDrawableObject> paint(std::move(made).value());
    paint->initWithLayer(layer(), selectionLayer());
    if (auto *fill = dynamic_cast<PaintFill *>(paint.get()))
        fill->setBaseImageObject(std::static_pointer_cast<KLImageObject>(weak_from_this().lock()));
    // Parsing passes to the paint object, with this image as its parent. Its layers and base image
    // are set beforehand, so they are in place when its content arrives.
    paint->startParsing(parser, this);
    addPaintObject(paint);
}
