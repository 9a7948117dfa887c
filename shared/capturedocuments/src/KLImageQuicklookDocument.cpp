/*
 * Keeps an image document's annotations, effects and undo manager, reads them from XML, writes the
 * annotations back and draws the preview. The annotation list is ordered: position 0 is taken as
 * the canvas, and the search for the base picture starts at 1. During startParsing the parser
 * callbacks hand annotation and effect elements to the objects made for them; if the XML is
 * damaged or too new, the content is cleared and rebuilt from the original picture. Drawing
 * follows the list order, with blurs painted right after each image.
 */
#include "shared/capturedocuments/KLImageQuicklookDocument.h"

#include "DocumentElements.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLEffect.h"
#include "shared/annotations/KLEffectsContainer.h"
#include "shared/annotations/KLOffscreenLayer.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

const QString kEffectElement = QStringLiteral("Effect");
const QSizeF kPreviewBound { 640.0, 480.0 };
const QString kBlurClassName = QStringLiteral("KLBlur");

struct NumberingStyle
{
    QString element;
    QString type;
};
const std::array<NumberingStyle, 3> kNumberingStyles { {
    { QStringLiteral("SquareStyle"), kSquareNumberingType },
    { QStringLiteral("CircularStyle"), kCircularNumberingType },
    { QStringLiteral("PointerStyle"), kPointerNumberingType },
} };

QVariantMap dictionaryOf(const platform::XmlAttributes &attributes)
{
    QVariantMap dictionary;
    for (const platform::XmlAttributes::Attribute &attribute : attributes.items())
        dictionary.insert(attribute.name, attribute.value);
    return dictionary;
}

} // namespace

KLImageQuicklookDocument::KLImageQuicklookDocument() = default;

KLImageQuicklookDocument::~KLImageQuicklookDocument() = default;

// The undo manager has to exist before the base call, which deals with a subscription that depends
// on it; unloadDocument makes the same call without a manager to end that subscription.
void KLImageQuicklookDocument::initMembers()
{
    mAnnotations = makeAnnotationsContainer();
    mEffects = std::make_unique<KLEffectsContainer>();
    mUndoManager = std::make_shared<KLUndoManager>();
    mUndoManagerAttached = false;
    mSkippedEffectDepth = 0;
    KLDocument::initMembers();
}

// Replaces both containers but keeps the undo manager and its recorded actions. The flag is
// dropped because objects put into the new container have not been given the manager yet.
void KLImageQuicklookDocument::clearContent()
{
    mAnnotations = makeAnnotationsContainer();
    mEffects = std::make_unique<KLEffectsContainer>();
    mUndoManagerAttached = false;
}

// --- Content -------------------------------------------------------------------------------------------

std::shared_ptr<KLUndoManager> KLImageQuicklookDocument::undoManager() const
{
    // attachUndoManager asserts the main thread, so a call from another thread just returns the
    // manager and leaves the attaching to a later call.
    if (!mUndoManagerAttached && mAnnotations && platform::isMainThread())
        attachUndoManager();
    return mUndoManager;
}

void KLImageQuicklookDocument::attachUndoManager() const
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!mAnnotations)
        return;
    for (const Object &annotation : mAnnotations->annotations())
        annotation->setCurrentUndoManager(mUndoManager);
    mUndoManagerAttached = true;
}

void KLImageQuicklookDocument::refreshUI()
{
    // Runs even when the flag is already set, which covers objects loaded after an earlier attach,
    // since appendLoadedAnnotation does not pass the manager on itself.
    attachUndoManager();
}

std::unique_ptr<KLDocumentAnnotationsContainer> KLImageQuicklookDocument::makeAnnotationsContainer()
{
    return std::make_unique<KLDocumentAnnotationsContainer>(
        [this](const Object &annotation, bool added) { annotationsDidChange(annotation, added); });
}

void KLImageQuicklookDocument::appendLoadedAnnotation(const Object &annotation)
{
    mAnnotations->appendLoadedObject(annotation);
}

void KLImageQuicklookDocument::annotationsDidChange(const Object &, bool) {}

// Registers removeAnnotation as its inverse, and removeAnnotation registers this method in turn,
// so undoing either one records the way back. The closure shares ownership of the annotation,
// which keeps a removed object alive as long as its undo action exists.
void KLImageQuicklookDocument::addAnnotation(const Object &annotation)
{
    if (!annotation || !mAnnotations)
        return;
    // The manager needs no null check of its own: it is created and reset together with
    // mAnnotations, which was tested above.
    const std::shared_ptr<KLUndoManager> manager = undoManager();
    manager->registerUndo(this, [this, annotation] { removeAnnotation(annotation); });
    annotation->setCurrentUndoManager(manager);
    mAnnotations->addObject(annotation);
    annotation->updateDirtyRect();
}

void KLImageQuicklookDocument::removeAnnotation(const Object &annotation)
{
    if (!annotation || !mAnnotations)
        return;
    undoManager()->registerUndo(this, [this, annotation] { addAnnotation(annotation); });
    mAnnotations->removeAnnotation(annotation);
}

void KLImageQuicklookDocument::addEffect(const std::shared_ptr<KLEffect> &effect)
{
    if (effect && mEffects)
        mEffects->addObject(effect);
}

void KLImageQuicklookDocument::removeEffect(const std::shared_ptr<KLEffect> &effect)
{
    if (effect && mEffects)
        mEffects->removeObject(effect);
}

// Returns whatever stands at position 0 without checking its type; getCanvasRect, bgColor and
// setBgColor cast it to KLCanvasObject themselves and cope with a failed cast.
KLImageQuicklookDocument::Object KLImageQuicklookDocument::getCanvasObject() const
{
    return mAnnotations && mAnnotations->count() > 0 ? mAnnotations->objectAtIndex(0) : nullptr;
}

QRectF KLImageQuicklookDocument::getCanvasRect() const
{
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(getCanvasObject());
    return canvas ? canvas->getCanvasRect() : QRectF();
}

// Takes the first image object above position 0, whatever its image type: with canvas, arrow,
// picture A, picture B it returns A.
std::shared_ptr<KLImageObject> KLImageQuicklookDocument::getbaseImage() const
{
    if (!mAnnotations)
        return nullptr;
    const QList<Object> annotations = mAnnotations->annotations();
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        if (auto image = std::dynamic_pointer_cast<KLImageObject>(annotations.at(i)))
            return image;
    }
    return nullptr;
}

QList<std::shared_ptr<KLImageObject>> KLImageQuicklookDocument::imageObjects() const
{
    QList<std::shared_ptr<KLImageObject>> images;
    if (!mAnnotations)
        return images;
    for (const Object &annotation : mAnnotations->annotations()) {
        if (auto image = std::dynamic_pointer_cast<KLImageObject>(annotation))
            images.append(image);
    }
    return images;
}

QList<KLImageQuicklookDocument::Object> KLImageQuicklookDocument::getAnnotationsExcludingCanvas() const
{
    QList<Object> annotations;
    if (!mAnnotations)
        return annotations;
    for (const Object &annotation : mAnnotations->annotations()) {
        if (!std::dynamic_pointer_cast<KLCanvasObject>(annotation))
            annotations.append(annotation);
    }
    return annotations;
}

KLImageQuicklookDocument::Object KLImageQuicklookDocument::spotlightObject() const
{
    if (!mAnnotations)
        return nullptr;
    const QList<Object> annotations = mAnnotations->annotations();
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        if (annotations.at(i)->className() == u"KLSpotlightObject")
            return annotations.at(i);
    }
    return nullptr;
}

KLImageQuicklookDocument::Object KLImageQuicklookDocument::getSpotlightBackgroundObject(const QString &toolId) const
{
    if (!mAnnotations)
        return nullptr;
    const QList<Object> annotations = mAnnotations->annotations();
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        const Object &annotation = annotations.at(i);
        if (annotation->className() == u"KLSpotlightBackgroundObject" && annotation->toolId() == toolId)
            return annotation;
    }
    return nullptr;
}

void KLImageQuicklookDocument::clearUndoManager()
{
    if (mUndoManager)
        mUndoManager->removeAllActions();
}

std::optional<platform::Color> KLImageQuicklookDocument::bgColor() const
{
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(getCanvasObject());
    return canvas ? canvas->canvasColor() : std::nullopt;
}

void KLImageQuicklookDocument::setBgColor(const std::optional<platform::Color> &colour)
{
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(getCanvasObject());
    // A locked canvas keeps its colour, and the caller is not told.
    if (canvas && !canvas->isLocked())
        canvas->changeColor(colour);
}

void KLImageQuicklookDocument::setNumberingStyleProperties(const QVariantMap &properties)
{
    mNumberingStyleProperties = properties;
}

void KLImageQuicklookDocument::unloadDocument()
{
    std::lock_guard lock(documentLock());
    // The recorded actions capture this document and its annotations. They are removed explicitly
    // because undoManager hands out shared pointers, and another holder could keep the manager
    // alive past the reset below.
    if (mUndoManager)
        mUndoManager->removeAllActions();
    mAnnotations.reset();
    mEffects.reset();
    mUndoManager.reset();
    mUndoManagerAttached = false;
    // The qualified call runs only the base version; this class's own initMembers would build new
    // containers and a new undo manager right after they were dropped.
    KLDocument::initMembers(); // ends the subscription: there is no undo manager
}

// --- Reading ---------------------------------------------------------------------------------------------

platform::Error KLImageQuicklookDocument::startParsing(const QString &xmlPath)
{
    // Three outcomes follow: a read-only document shows its picture and reports success, a read
    // without error or a path that is no folder returns the base result unchanged, and an error in
    // a bundle folder leads to a rebuild.
    const platform::Error error = KLDocument::startParsing(xmlPath);
    const QString bundlePath = documentPath();
    if (isReadOnly()) {
        // A newer version: nothing of it was read; what it shows is its picture.
        clearContent();
        rebuildFromOriginal(bundlePath, {});
        // The refresh is sent to the main thread because attachUndoManager asserts it. The weak
        // pointer allows the document to be destroyed before the block runs, which then does
        // nothing.
        platform::dispatchMain([weak = weak_from_this()] {
            if (const auto document = std::static_pointer_cast<KLImageQuicklookDocument>(weak.lock()))
                document->refreshUI();
        });
        return {};
    }
    if (!error || !QFileInfo(bundlePath).isDir())
        return error;
    // What was read before the damage is dropped: the document is rebuilt
    // whole from its picture, and the user is told.
    const std::shared_ptr<KLImageObject> readBase = getbaseImage();
    // The name must be copied before clearContent drops the container it came from;
    // rebuildFromOriginal tries it ahead of its other candidates.
    const QString readBaseName = readBase ? readBase->imageName() : QString();
    clearContent();
    // If no picture can be read, the parser's error is returned and the document stays empty,
    // since its content was already cleared.
    if (!rebuildFromOriginal(bundlePath, readBaseName))
        return error;
    setLoadNotice(platform::Error(kDocumentErrorDomain, kDocumentRecoveredError,
                                  { { platform::kLocalizedDescriptionKey,
                                      QStringLiteral("The annotations of \u201c%1\u201d could not be read. The document was made again "
                                                     "from its original picture.")
                                          .arg(documentName()) },
                                    { platform::kUnderlyingErrorKey, QVariant::fromValue(error) } }));
    platform::dispatchMain([weak = weak_from_this()] {
        if (const auto document = std::static_pointer_cast<KLImageQuicklookDocument>(weak.lock()))
            document->refreshUI();
    });
    return {};
}

// Candidates run from the most to the least specific: the given name, the document name with .png,
// the backup name, then the files of the folder sorted by name. For a document "Plan" with no
// given name and a folder holding "Chart.png" and "Plan.png", "Plan.png" is tried first and taken
// if its pixel size can be read. A missing folder ends in false.
bool KLImageQuicklookDocument::rebuildFromOriginal(const QString &bundlePath, const QString &baseImageName)
{
    const QString folder = originalFolderPath(bundlePath);
    QStringList candidates;
    if (KLImageObject::isValidImageName(baseImageName))
        candidates.append(baseImageName);
    candidates.append(documentName() + QStringLiteral(".png"));
    candidates.append(kBackupImageName);
    candidates.append(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name));
    for (const QString &name : std::as_const(candidates)) {
        if (!KLImageObject::isValidImageName(name))
            continue;
        const platform::Result<QSize> size = platform::ImageIO::readPixelSize(folder + u'/' + name);
        if (!size)
            continue;
        // Only the size has been read so far. The null image makes initTransformationObjects use
        // that size, and the picture object gets a folder and a name instead of pixels.
        initTransformationObjects(QImage(), name, QSizeF(*size));
        return true;
    }
    return false;
}

void KLImageQuicklookDocument::initTransformationObjects(const QImage &image, const QString &imageName,
                                                         QSizeF pixelSize)
{
    // pixelSize counts only when the image is null. For 800 by 600 the rectangle is (0, 0, 800,
    // 600), and both objects below get that size and are moved to its centre, (400, 300).
    const QRectF reference(QPointF(0, 0), image.isNull() ? pixelSize : QSizeF(image.size()));
    std::shared_ptr<KLCanvasObject> canvas = KLCanvasObject::withRect(KLDrawableObject::unitRectAtOrigin());
    canvas->setRotatebleWithKnobs(KLDrawableObject::kNoRotation);
    canvas->setSize(reference.size());
    canvas->moveToLocation(platform::geom::center(reference));
    canvas->setLockState(false);
    canvas->changeColor(platform::Color { 0.67, 0.67, 0.67, 0.0 });
    // The canvas has to be appended before the picture, because getCanvasObject reads position 0
    // and getbaseImage starts its search at 1.
    appendLoadedAnnotation(canvas);
    std::shared_ptr<KLImageObject> picture = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    picture->setImageType(KLImageObject::kBaseImage);
    if (!image.isNull())
        picture->setImage(image);
    picture->setSize(reference.size());
    picture->moveToLocation(platform::geom::center(reference));
    picture->setImagePath(originalFolderPath(documentPath()));
    picture->setImageName(imageName);
    picture->setLockState(false);
    appendLoadedAnnotation(picture);
}

void KLImageQuicklookDocument::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                                     const platform::XmlAttributes &attributes)
{
    KLDocument::parserDidStartElement(parser, elementName, attributes);
    if (isReadOnly() || isLoadEnding())
        return;
    // Inside a skipped effect each nested start adds one and parserDidEndElement takes one off. An
    // unregistered effect with one child runs through 1, 2, 1, 0, after which elements are read
    // again.
    if (mSkippedEffectDepth > 0) {
        ++mSkippedEffectDepth;
        return;
    }
    for (const NumberingStyle &style : kNumberingStyles) {
        if (elementName == style.element) {
            if (!attributes.isEmpty())
                mNumberingStyleProperties.insert(style.type, dictionaryOf(attributes));
            return;
        }
    }
    if (elementName == kAnnotationElement) {
        const Object annotation = KLDrawableObject::objectForAnnotationElement(attributes);
        // The version number, and for images the folder, are set before startParsing so that they
        // are in place when the annotation begins to read its own content.
        annotation->setXMLVersionNumber(getVersionNumber());
        const auto image = std::dynamic_pointer_cast<KLImageObject>(annotation);
        if (image)
            image->setImagePath(originalFolderPath(documentPath()));
        annotation->startParsing(parser, this);
        // The helper program names the file on the element itself.
        if (const std::optional<QString> fileName = attributes.value(kImageFileNameAttribute)) {
            // The attribute counts only while the image has no name yet, and the document takes
            // the name over only if the image accepted it.
            if (image && image->imageName().isEmpty() && image->setImageName(*fileName))
                setImageName(*fileName);
        }
        mAnnotationObserver.annotationStarted(parser, annotation, attributes, this);
    } else if (elementName == kEffectElement) {
        // Effects are made only from the classes this program registers.
        const QString className = attributes.value(kClassNameAttribute).value_or(QString());
        platform::Result<std::unique_ptr<KLEffect>> made = platform::ClassRegistry<KLEffect>::shared().create(className);
        if (!made) {
            mSkippedEffectDepth = 1;
            return;
        }
        std::shared_ptr<KLEffect> effect(std::move(made).value().release());
        effect->setToolId(attributes.value(kToolIdAttribute).value_or(QString()));
        effect->startParsing(parser, this);
        mEffects->addObject(effect);
    }
}

void KLImageQuicklookDocument::parserDidEndElement(platform::XmlParser &, const QString &)
{
    if (mSkippedEffectDepth > 0)
        --mSkippedEffectDepth;
}

// --- Writing -----------------------------------------------------------------------------------------------

void KLImageQuicklookDocument::serializeAnnotationContainer(const KLXmlWriter &writer,
                                                            const KLXmlWriter::Element &container) const
{
    for (const Object &annotation : mAnnotations->annotations())
        annotation->writeAnnotationElement(writer, container);
}

// --- Preview ------------------------------------------------------------------------------------------------

void KLImageQuicklookDocument::drawEffectsStep(const KLImageObject &image, qsizetype index,
                                               const QList<Object> &annotations, const platform::BezierPath &cropPath,
                                               qsizetype cropLayerOrder)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const QRectF area = image.bounds();
    QImage picture;
    // The search starts at the image's own position, so only blurs above it in the list are
    // painted onto it.
    for (qsizetype i = index; i < annotations.size(); ++i) {
        const Object &annotation = annotations.at(i);
        auto *blur = dynamic_cast<KLBlur *>(annotation.get());
        if (!blur || annotation->className() != kBlurClassName || !platform::geom::intersects(blur->bounds(), area))
            continue;
        // The transformed picture is made at the first matching blur and reused for the rest, so
        // an image without blurs does not pay for it.
        if (picture.isNull())
            picture = image.transformedImage();
        context->saveGraphicsState();
        // The crop applies only to blurs below the crop layer: with cropLayerOrder 4, a blur at 3
        // is clipped and one at 4 is not. Saving and restoring the state around each blur keeps
        // one clip from reaching the next.
        if (i < cropLayerOrder && !cropPath.isEmpty())
            context->clipToPath(cropPath);
        blur->drawBlurForImage(picture);
        context->restoreGraphicsState();
    }
}

void KLImageQuicklookDocument::drawDocumentInRect(const QRectF &rect) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const Object canvas = getCanvasObject();
    if (!context || !canvas)
        return;
    context->saveGraphicsState();
    context->clipToRect(getCanvasRect());
    canvas->drawInRect(rect);
    const QList<Object> annotations = mAnnotations->annotations();
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        const QRectF part = platform::geom::intersection(annotations.at(i)->bounds(), rect);
        if (!platform::geom::isEmpty(part))
            annotations.at(i)->drawInRect(part);
        // Blurs are applied as soon as their image is drawn: with an image at 1, an arrow at 2 and
        // a blur at 3, the blurred picture is painted before the arrow, not over it. This step
        // runs even if the image lies outside the rectangle.
        if (const auto *image = dynamic_cast<const KLImageObject *>(annotations.at(i).get()))
            drawEffectsStep(*image, i, annotations);
    }
    context->restoreGraphicsState();
}

QSize KLImageQuicklookDocument::thumbnailSizeForCanvas(const QSizeF &canvasSize)
{
    const QSizeF fitted = scaleSize(canvasSize, kPreviewBound);
    // The conversion cuts off fractions, so a fitted height of 426.7 becomes 426 and a side below
    // 1 becomes 0.
    return QSize(int(fitted.width()), int(fitted.height()));
}

QImage KLImageQuicklookDocument::thumbnailCgImage() const
{
    const QRectF canvas = getCanvasRect();
    const QSize size = thumbnailSizeForCanvas(canvas.size());
    const std::shared_ptr<KLOffscreenLayer> layer = KLOffscreenLayer::create(QRectF(QPointF(0, 0), QSizeF(size)));
    if (!layer)
        return {};
    platform::AffineTransform transform;
    // Each axis has its own factor because the size was cut to whole pixels. A canvas of 1500 by
    // 1000 on a layer of 640 by 426 gives about 0.4267 and 0.426, which fills the layer exactly.
    // The translation brings a canvas that does not start at (0, 0) to the layer's origin.
    transform.scale(size.width() / canvas.width(), size.height() / canvas.height());
    transform.translate(-canvas.x(), -canvas.y());
    layer->setTransform(transform);
    // drawDocumentInRect paints into the current graphics context, so the drawing has to stand
    // between lockFocus and unlockFocus.
    layer->lockFocus();
    drawThumbnailContent(canvas);
    layer->unlockFocus();
    return layer->image();
}

void KLImageQuicklookDocument::drawThumbnailContent(const QRectF &canvas) const
{
    drawDocumentInRect(canvas);
}
