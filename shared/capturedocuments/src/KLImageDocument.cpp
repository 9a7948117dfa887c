/*
 * Keeps an annotated picture as a list of objects, the canvas at index 0 and pictures, shapes and
 * texts above it, and creates, loads, draws and saves that list. A save fills a job in
 * prepareContentWrite with the XML, picture files, removals and thumbnail, and didSave records
 * what was written only if the save succeeded. mWrittenPictures links the two: it tells which
 * pictures need writing and which can give up their pixels. Drawing goes through drawImage for
 * output and thumbnails alike, and crop shapes clip the pictures below them.
 */
#include "shared/capturedocuments/KLImageDocument.h"

#include "DocumentElements.h"

#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageNameGenerator.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLEffect.h"
#include "shared/annotations/KLEffectsContainer.h"
#include "shared/annotations/KLKnob.h"
#include "shared/annotations/KLOffscreenLayer.h"
#include "shared/annotations/KLOutputDrawing.h"
#include "shared/annotations/KLSpotlightObject.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLInfoValue.h"
#include "shared/geometry/BezierPathClipping.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageIO.h"
#include "platform/system/ScreenFacts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// The editor's drawing is the engine's screen drawing; every other type draws off screen.
static_assert(int(KLImageDocument::kEditorDrawing) == int(KLMaskDrawEngine::kScreen));

namespace {

const QString kStylePropertyElement = QStringLiteral("StylePropertyElement");
const QString kCropShapeClassName = QStringLiteral("KLCropShapeObject");
const QString kTextClassName = QStringLiteral("KLTextObject");
const QString kPngSuffix = QStringLiteral(".png");

// Pairs the name of an XML element with the key of its numbering style in
// mNumberingStyleProperties. A save writes one element per row of the table, in this order.
struct NumberingStyleElement
{
    QString element;
    QString type;
};
const NumberingStyleElement kNumberingStyleElements[] = {
    { QStringLiteral("SquareStyle"), kSquareNumberingType },
    { QStringLiteral("CircularStyle"), kCircularNumberingType },
    { QStringLiteral("PointerStyle"), kPointerNumberingType },
};

QString originalFile(const QString &name)
{
    return kOriginalImageFolder + u'/' + name;
}

// The captured data is recognised by its first three bytes, FF D8 FF for a JPEG. Anything else,
// including no data at all, gets the PNG suffix.
QString suffixForEncodedPicture(const QByteArray &encoded)
{
    static const QByteArray jpeg("\xff\xd8\xff", 3);
    return encoded.startsWith(jpeg) ? QStringLiteral(".jpg") : kPngSuffix;
}

// The flat image with the document's effects applied in order.
QImage imageWithEffects(const QImage &image, const KLEffectsContainer *effects)
{
    QImage result = image;
    if (!effects)
        return result;
    // Each effect works on the result of the one before, so their order changes the picture.
    for (const std::shared_ptr<KLEffect> &effect : effects->effects())
        result = effect->imageWithEffectOnInput(result);
    return result;
}

} // namespace

KLImageDocument::KLImageDocument()
{
    setDocumentType(kHelperScreenCapture);
    setDocumentMediaType(kImageMediaType);
    mZoomObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kZoomValuesDidChange, [this](const platform::Notification &notification) {
            // The zoom notifications of all documents arrive here, and only those this document
            // sent count. The pointer is compared as a KLDocument, the base under which senders
            // are given.
            if (notification.sender != static_cast<const KLDocument *>(this))
                return;
            // A percentage becomes a factor: 150 gives 1.5.
            mZoomFactor = notification.userInfo.value(kZoomFactorKey).toDouble() / 100.0;
        });
}

KLImageDocument::~KLImageDocument()
{
    // Undo actions that target this document would otherwise be left pointing at a destroyed
    // object. The undo manager is touched on the main thread only.
    if (mUndoManager && platform::isMainThread())
        mUndoManager->removeAllActionsWithTarget(this);
}

// Must run once a shared_ptr owns the document, so not from the constructor: engineDocument()
// finds its owner through weak_from_this, which is still empty there, and the mask engine would
// get no document.
void KLImageDocument::initMembers()
{
    KLImageQuicklookDocument::initMembers();
    setImageNameGenerator(std::make_unique<KLImageNameGenerator>());
    mMaskEngine.setImageDocument(engineDocument());
    mWrittenPictures.clear();
}

// --- Creation -----------------------------------------------------------------------------------------------

void KLImageDocument::initializeDocumentMembersWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                              const QByteArray &encodedImage, const QImage &thumbnail)
{
    std::lock_guard lock(documentLock());
    // The order counts: initMembers makes the name generator that the base picture needs for its
    // file name, and a thumbnail that was not handed in is drawn from the objects, so they must
    // exist first.
    initMembers();
    initTransformationObjectsWithCanvasRect(canvasRect, image, suffixForEncodedPicture(encodedImage));
    setThumbnail(thumbnail.isNull() ? thumbnailCgImage() : thumbnail);
    mOriginalImageSize = QSizeF();
    const std::shared_ptr<KLImageObject> base = getbaseImage();
    // The captured bytes are kept with the base picture, so that a save can write them as they
    // came instead of encoding the pixels again.
    if (base && !encodedImage.isEmpty())
        mWrittenPictures.keepCaptured(base, encodedImage);
}

void KLImageDocument::applyReferenceRectangle(KLDrawableObject &object, const QRectF &rect, const QString &pictureSuffix)
{
    object.setSize(rect.size());
    object.moveToLocation(platform::geom::center(rect));
    if (auto *image = dynamic_cast<KLImageObject *>(&object)) {
        image->setImagePath(originalFolderPath(documentPath()));
        const QString name = imageNameGenerator()->generateNameForPrefix(documentName()) + pictureSuffix;
        // A picture may refuse a name, so the generator is told only of names that were accepted.
        if (image->setImageName(name))
            imageNameGenerator()->setImageName(name);
    }
    object.setLockState(false);
}

void KLImageDocument::initTransformationObjectsWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                              const QString &pictureSuffix)
{
    // A picture sets the canvas: an image of 800 by 600 gives the rectangle 0, 0, 800, 600
    // whatever canvasRect says. canvasRect counts only for a blank document.
    const QRectF reference = image.isNull() ? canvasRect : QRectF(QPointF(0, 0), QSizeF(image.size()));
    std::shared_ptr<KLCanvasObject> canvas = KLCanvasObject::withRect(KLDrawableObject::unitRectAtOrigin());
    canvas->setRotatebleWithKnobs(KLDrawableObject::kNoRotation);
    applyReferenceRectangle(*canvas, reference, pictureSuffix);
    canvas->changeColor(platform::Color { 0.67, 0.67, 0.67, 0.0 });
    // The canvas has to be appended first, since drawing and parsing rely on index 0 being the
    // canvas and on content starting at 1.
    appendLoadedAnnotation(canvas);
    if (!image.isNull()) {
        std::shared_ptr<KLImageObject> picture = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
        picture->setImageType(KLImageObject::kBaseImage);
        picture->setImage(image);
        applyReferenceRectangle(*picture, reference, pictureSuffix);
        appendLoadedAnnotation(picture);
    }
    // An empty size makes updateOriginalImageSize look it up again.
    mOriginalImageSize = QSizeF();
}

bool KLImageDocument::revertToOriginalImage()
{
    // The backup is read before anything is changed, so a missing or unreadable file leaves the
    // document as it is and answers false.
    const platform::Result<QImage> original = platform::ImageIO::read(getOriginalImagePath());
    if (!original || original->isNull())
        return false;
    {
        std::lock_guard lock(documentLock());
        annotationContainer()->removeAllAnnotations();
        initTransformationObjectsWithCanvasRect(QRectF(), *original);
        // Replaced only where a flat image was in use: drawImage would go on showing the old one,
        // while setting it on an ordinary document would hide later annotations.
        if (!mFlatImage.isNull())
            mFlatImage = *original;
    }
    attachUndoManager();
    // The recorded actions belong to objects that were just removed, so the history is emptied and
    // the revert itself cannot be undone.
    if (const std::shared_ptr<KLUndoManager> undo = undoManager())
        undo->removeAllActions();
    documentDidBecomeDirty();
    updateThumbnailImage();
    return true;
}

void KLImageDocument::initTransformationObjects(const QImage &image, const QString &imageName, QSizeF pixelSize)
{
    KLImageQuicklookDocument::initTransformationObjects(image, imageName, pixelSize);
    // The name read from the document is made known to the generator, like the names it gave out
    // itself.
    imageNameGenerator()->setImageName(imageName);
    mOriginalImageSize = QSizeF();
}

// --- Content ----------------------------------------------------------------------------------------------------

std::weak_ptr<KLMaskDrawEngine::Document> KLImageDocument::engineDocument()
{
    // The result shares ownership with the existing owner but points at the mask engine's base of
    // the same object. A new shared_ptr made straight from this would be a second owner and delete
    // the document twice. It is handed out weak, so the members that hold it do not keep their own
    // document alive.
    const std::shared_ptr<KLDocument> owner = weak_from_this().lock();
    if (!owner)
        return {};
    return std::shared_ptr<KLMaskDrawEngine::Document>(owner, static_cast<KLMaskDrawEngine::Document *>(this));
}

void KLImageDocument::adoptAnnotation(const Object &annotation)
{
    // Spotlight objects need a way back to their document; other annotations, and null, pass
    // through untouched.
    if (auto *hole = dynamic_cast<KLSpotlightObject *>(annotation.get()))
        hole->setDocument(engineDocument());
    else if (auto *background = dynamic_cast<KLSpotlightBackgroundObject *>(annotation.get()))
        background->setDocument(engineDocument());
}

QList<KLImageDocument::Object> KLImageDocument::annotations() const
{
    return mAnnotations ? mAnnotations->annotations() : QList<Object>();
}

std::shared_ptr<KLSpotlightBackgroundObject> KLImageDocument::spotlightBackgroundObject() const
{
    return std::dynamic_pointer_cast<KLSpotlightBackgroundObject>(
        getSpotlightBackgroundObject(KLSpotlightBackgroundObject::kToolId));
}

void KLImageDocument::addAnnotation(const Object &annotation)
{
    // Comes before the base class adds the annotation, so a spotlight already knows its document
    // when the addition is noticed.
    adoptAnnotation(annotation);
    KLImageQuicklookDocument::addAnnotation(annotation);
    const auto image = std::dynamic_pointer_cast<KLImageObject>(annotation);
    if (image && !image->imageName().isEmpty()) {
        // Undoing a removal: the picture keeps its file.
        setImageName(image->imageName());
        mWrittenPictures.noteUsedAgain(image->imageName());
    }
}

void KLImageDocument::removeAnnotation(const Object &annotation)
{
    KLImageQuicklookDocument::removeAnnotation(annotation);
    if (const auto image = std::dynamic_pointer_cast<KLImageObject>(annotation); image && !image->imageName().isEmpty()) {
        imageNameGenerator()->removeNameFromList(image->imageName());
        // The removal is only noted here. The file stays in the bundle until a save finds its name
        // unused, so an undo before that save still finds it.
        mWrittenPictures.noteRemoved(image->imageName());
    }
}

namespace {

// What the user drew: not the canvas, the base picture, the spotlight's
// dimming (it stays when its last hole is undone) nor a marquee's picture.
bool isUserAnnotation(const KLImageDocument::Object &annotation, const KLImageDocument::Object &baseImage)
{
    if (!annotation || annotation == baseImage || KLAnnotationsContainer::isCanvas(annotation)
        || std::dynamic_pointer_cast<KLSpotlightBackgroundObject>(annotation))
        return false;
    const auto image = std::dynamic_pointer_cast<KLImageObject>(annotation);
    return !image || !image->isAreaSelectionObject();
}

} // namespace

// The editor's session adds and removes through the container: the flag
// follows every change of what the user drew but those of a load.
void KLImageDocument::annotationsDidChange(const Object &annotation, bool added)
{
    const Object base = getbaseImage();
    if (!isUserAnnotation(annotation, base))
        return;
    if (added) {
        updateDocumentAnnotationState(true);
        return;
    }
    // The flag is cleared only when nothing the user drew remains. With a text and a shape in the
    // document, undoing the shape leaves it set, and undoing the text as well clears it.
    const QList<Object> remaining = annotations();
    if (std::none_of(remaining.cbegin(), remaining.cend(), [&base](const Object &one) { return isUserAnnotation(one, base); }))
        updateDocumentAnnotationState(false);
}

void KLImageDocument::setImageName(const QString &name)
{
    // An unloaded document has no generator, and the name is then not recorded.
    if (imageNameGenerator())
        imageNameGenerator()->setImageName(name);
}

void KLImageDocument::setPathToAllImageObject(const QString &folder)
{
    for (const std::shared_ptr<KLImageObject> &image : imageObjects())
        image->setImagePath(folder);
}

void KLImageDocument::setImagePropertiesToAnnotation(const Object &annotation)
{
    const auto image = std::dynamic_pointer_cast<KLImageObject>(annotation);
    if (!image)
        return;
    // Needs the name generator, so it may be called only between initMembers and unloadDocument.
    // The new name is always a PNG one, the form in which drawn pixels are written.
    image->setImagePath(originalFolderPath(documentPath()));
    const QString name = imageNameGenerator()->generateNameForPrefix(documentName()) + kPngSuffix;
    if (image->setImageName(name))
        setImageName(name);
}

std::shared_ptr<KLImageObject> KLImageDocument::getImageObjectFromCIImage(const QImage &picture,
                                                                          const QString &namePrefix)
{
    if (picture.isNull() || picture.size().isEmpty())
        return nullptr;
    std::shared_ptr<KLImageObject> image = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    image->setZoomFactor(mZoomFactor);
    image->setSize(QSizeF(picture.size()));
    image->setImage(picture);
    image->setImagePath(originalFolderPath(documentPath()));
    // The caller's prefix is used only if it makes a valid file name; otherwise the picture is
    // named after the document.
    const QString prefix = KLImageObject::isValidImageName(namePrefix + kPngSuffix) ? namePrefix : documentName();
    const QString name = imageNameGenerator()->generateNameForPrefix(prefix) + kPngSuffix;
    if (image->setImageName(name))
        setImageName(name);
    // Attached after the size and name are set, so that preparing the picture leaves nothing in
    // the undo history.
    image->setCurrentUndoManager(mUndoManager);
    return image;
}

KLImageDocument::Object KLImageDocument::createImageObjectWithFilePath(const QString &path, const QPointF &point)
{
    // An unreadable file gives null. For a readable one the file name without its last suffix
    // becomes the prefix, so "holiday.2.jpg" offers "holiday.2".
    const platform::Result<QImage> picture = platform::ImageIO::readUpright(path);
    return picture ? createImageObjectWithImage(*picture, QFileInfo(path).completeBaseName(), point) : nullptr;
}

KLImageDocument::Object KLImageDocument::createImageObjectWithImage(const QImage &picture, const QString &namePrefix,
                                                                    const QPointF &point)
{
    const std::shared_ptr<KLImageObject> image = getImageObjectFromCIImage(picture, namePrefix);
    if (!image)
        return nullptr;
    // Placed without undo: adding it to the document is the undoable step.
    image->setCurrentUndoManager(nullptr);
    // A picture larger than half the canvas in either direction is scaled down. On a canvas of
    // 1000 by 800 the limit is 500 by 400: a picture of 300 by 200 keeps its size, one of 600 by
    // 100 does not, because its width is over.
    const QSizeF half = getCanvasRect().size() / 2.0;
    const QSizeF size = image->size();
    if (size.width() > half.width() || size.height() > half.height())
        image->setSize(scaleSize(size, half));
    image->moveToLocation(point);
    image->setLockState(false);
    image->setImageType(KLImageObject::kInsertedImage);
    // From here on the user's changes to the picture can be undone again.
    image->setCurrentUndoManager(mUndoManager);
    return image;
}

QString KLImageDocument::getOriginalImagePath() const
{
    return originalFolderPath(documentPath()) + u'/' + kBackupImageName;
}

QString KLImageDocument::baseImageFileName() const
{
    // A renamed document keeps its picture's file name.
    const std::shared_ptr<KLImageObject> base = getbaseImage();
    // The fallback name serves a document without a base picture, or one whose base picture has no
    // name.
    return base && !base->imageName().isEmpty() ? base->imageName() : documentName() + kPngSuffix;
}

void KLImageDocument::didEndParsing()
{
    if (!mAnnotations)
        return;
    mCountlyActionHandler.saveAnnotationsDetails(*mAnnotations);
    const QList<Object> annotations = mAnnotations->annotations();
    // The annotations are adopted here once the whole document has been read, so that spotlights
    // in it can reach their document.
    for (const Object &annotation : annotations)
        adoptAnnotation(annotation);
    // Starts above the canvas. The first picture that was not inserted by the user becomes the
    // base picture, and the search stops there so that no second one is marked.
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        const auto image = std::dynamic_pointer_cast<KLImageObject>(annotations.at(i));
        if (image && image->imageType() != KLImageObject::kInsertedImage) {
            image->setImageType(KLImageObject::kBaseImage);
            return;
        }
    }
}

platform::Error KLImageDocument::startParsing(const QString &xmlPath)
{
    const platform::Error error = KLImageQuicklookDocument::startParsing(xmlPath);
    // The pictures match their files at this point, and the record of that spares the next save
    // from writing unchanged ones again.
    mWrittenPictures.rememberAsRead(imageObjects());
    // A parse error or a notice that the load has already set takes precedence and is not
    // overwritten.
    if (error.isNull() && loadNotice().isNull())
        noticeMissingPictures();
    return error;
}

void KLImageDocument::noticeMissingPictures()
{
    QStringList missing;
    qsizetype unusable = 0;
    // Two cases are told apart: a picture without a name, whose name could not be used, and one
    // with a name but no file at its path.
    for (const std::shared_ptr<KLImageObject> &image : imageObjects()) {
        if (image->imageName().isEmpty())
            ++unusable;
        else if (!QFileInfo::exists(image->imagePath()))
            missing.append(image->imageName());
    }
    if (missing.isEmpty() && unusable == 0)
        return;
    // Up to two sentences and a closing one are joined by spaces. With a.png and b.png missing
    // from "Plan", the first says that the pictures a.png and b.png of "Plan" are missing; a
    // single one gets "The picture" and "is".
    QStringList notice;
    if (!missing.isEmpty()) {
        notice.append(QStringLiteral("%1 \u201c%2\u201d of \u201c%3\u201d %4 missing.")
                          .arg(missing.size() == 1 ? QStringLiteral("The picture") : QStringLiteral("The pictures"),
                               missing.join(QStringLiteral("\u201d, \u201c")), documentName(),
                               missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
    }
    if (unusable > 0) {
        notice.append(QStringLiteral("%1 of \u201c%2\u201d %3 a file name that cannot be used.")
                          .arg(unusable == 1 ? QStringLiteral("One picture") : QStringLiteral("%1 pictures").arg(unusable),
                               documentName(), unusable == 1 ? QStringLiteral("has") : QStringLiteral("have")));
    }
    notice.append(QStringLiteral("The document shows everything else and is saved without them."));
    setLoadNotice(platform::Error::make(kDocumentErrorDomain, kDocumentMissingPictureError, notice.join(u' ')));
}

void KLImageDocument::unloadDocument()
{
    // The active document stays loaded. The engine is asked before the document lock is taken, so
    // the engine's state lock is not acquired inside it here.
    if (KLEngine::sharedEngine().activeDocument().get() == this)
        return;
    std::lock_guard lock(documentLock());
    mMaskEngine.clearCache();
    KLImageQuicklookDocument::unloadDocument();
    // From now on whatever needs a new picture name must wait for initMembers to run again.
    setImageNameGenerator(nullptr);
    mFlatImage = QImage();
    mWrittenPictures.forgetRecords();
    mCountlyActionHandler.discardBaseline();
}

// Saves memory without losing work: a picture gives up its pixels only if mWrittenPictures says
// that its file holds them, and one not yet written keeps them.
void KLImageDocument::releaseWrittenPictures()
{
    std::lock_guard lock(documentLock());
    for (const std::shared_ptr<KLImageObject> &image : imageObjects()) {
        if (mWrittenPictures.holds(*image))
            image->releasePixelsToFile();
    }
}

void KLImageDocument::readSummary(const QString &bundlePath)
{
    KLImageQuicklookDocument::readSummary(bundlePath);
    std::lock_guard lock(documentLock());
    // The first capture is kept once, beside the picture it came from.
    const QString backup = originalFolderPath(bundlePath) + u'/' + kBackupImageName;
    const QString base = originalFolderPath(bundlePath) + u'/' + documentName() + kPngSuffix;
    // An existing backup is never replaced here, and without a picture file named after the
    // document there is nothing to copy from.
    if (QFileInfo::exists(backup) || !QFileInfo(base).isFile())
        return;
    KLBundleTransaction transaction(bundlePath);
    // The backup is staged as a shared file, so the picture is neither decoded nor encoded. The
    // commit is reached only if staging worked, and a failure of either leaves the summary that
    // was read in place.
    platform::Error error = transaction.stageSharedFile(originalFile(kBackupImageName), originalFile(documentName() + kPngSuffix));
    if (!error)
        error = transaction.commit();
    error.ignore("the backup is tried again at the next save");
}

// --- Saving -------------------------------------------------------------------------------------------------------

void KLImageDocument::serializeWithObject(const KLXmlWriter &writer, KLDocumentSaveJob &job, WrittenContent &written)
{
    const KLXmlWriter::Element root = writer.createElement(kKelvanoDocumentName);
    writer.setStringAttribute(kDocumentVersionKey, kDocumentVersion, root);
    const KLXmlWriter::Element container = writer.createElement(kAnnotationContainerElement);
    writer.setParentElement(container, root);
    // The elements are written in list order, which is also the order of drawing, so the canvas
    // comes first.
    for (const Object &annotation : mAnnotations->annotations()) {
        const auto image = std::dynamic_pointer_cast<KLImageObject>(annotation);
        if (image && image->imageName().isEmpty() && !image->image().isNull())
            setImagePropertiesToAnnotation(image); // a copy not named yet
        // A picture whose file was missing when the document was read (or
        // whose name could not be used) has no pixels: it keeps its place
        // without them, as the load told the user. One as captured is
        // written in the form it came in.
        const bool writes = image && mWrittenPictures.needsWriting(*image);
        QByteArray captured;
        QImage picture;
        if (writes) {
            // The picture goes out in one of two forms. Captured bytes are used as they are if
            // there are any; only without them is the picture rendered with what is burned into
            // it.
            captured = mWrittenPictures.capturedDataFor(*image);
            picture = captured.isEmpty() ? image->burnedInImage() : QImage();
        }
        // Pixels written as PNG from now on take a PNG name; the file they
        // replace is kept as the backup when it was the first capture.
        if (const QString before = image ? image->imageName() : QString(); !picture.isNull() && !before.endsWith(kPngSuffix)) {
            // Example: the base picture shot.jpg has been edited. Its old name is given back, the
            // picture takes a PNG name, baseFileBefore remembers shot.jpg as the source for the
            // backup, and the old file is put up for removal if it is in the bundle.
            imageNameGenerator()->removeNameFromList(before);
            setImagePropertiesToAnnotation(annotation);
            if (annotation == getbaseImage())
                written.baseFileBefore = before;
            if (QFileInfo::exists(job.bundlePath + u'/' + originalFile(before)))
                job.removals.append(originalFile(before));
        }
        // Written after any renaming, so that the XML names the file this save puts into the
        // bundle.
        annotation->writeAnnotationElement(writer, container);
        // An unchanged picture, or one without pixels, gets its element but no file entry, so its
        // file is not replaced by an empty one.
        if (!writes || (captured.isEmpty() && picture.isNull()))
            continue;
        job.files.push_back({ originalFile(image->imageName()), picture, captured, {} });
        // Records the picture as it was written; didSave hands these records to mWrittenPictures
        // only when the save succeeded.
        written.pictures.push_back(KLWrittenPictures::recordOf(image));
    }
    const KLXmlWriter::Element styles = writer.createElement(kStylePropertyElement);
    writer.setParentElement(styles, root);
    for (const NumberingStyleElement &style : kNumberingStyleElements) {
        const KLXmlWriter::Element element = writer.createElement(style.element);
        // A style without stored properties still gets its element, only without attributes.
        writer.setAttributeDictionary(mNumberingStyleProperties.value(style.type).toMap(), element);
        writer.setParentElement(element, styles);
    }
    job.xmlRoot = root;
}

void KLImageDocument::prepareContentWrite(KLDocumentSaveJob &job)
{
    // With no annotations loaded there is nothing to write, and the job keeps no content record.
    if (!mAnnotations)
        return;
    WrittenContent written;
    // Must run first: it may rename pictures and remember the base picture's old file, and the
    // backup and removals below depend on both.
    serializeWithObject(KLXmlWriter(), job, written);
    // Counted now, so that the numbers belong to the content being written and not to edits made
    // while the save runs.
    written.editCounts = KLCountlyImageEditAction::countsOf(*mAnnotations);
    // The first capture, kept once beside the picture it came from.
    const QString bundle = job.bundlePath;
    // Asked after serializing, which may have given the base picture a PNG name. For the backup a
    // remembered old file goes before this name, because the new file holds edited pixels and not
    // the first capture.
    const QString baseName = baseImageFileName();
    // The same file until the picture changes, its data stored once.
    if (!QFileInfo::exists(bundle + u'/' + originalFile(kBackupImageName)))
        job.files.push_back({ originalFile(kBackupImageName), {}, {}, originalFile(written.baseFileBefore.isEmpty() ? baseName : written.baseFileBefore) });
    // A name noted as removed may be in use again, by an undo or by another picture. Only files
    // that no picture names any more are deleted, and the backup never is.
    QSet<QString> used;
    for (const std::shared_ptr<KLImageObject> &image : imageObjects())
        used.insert(image->imageName());
    for (const QString &name : mWrittenPictures.removedNames()) {
        if (!used.contains(name) && name != kBackupImageName && QFileInfo::exists(bundle + u'/' + originalFile(name))) {
            job.removals.append(originalFile(name));
            written.removedNames.append(name);
        }
    }
    // Brings the thumbnail up to date before it is put into the job.
    updateThumbnail();
    // Left unset when no thumbnail is in memory. didSave compares the cache keys, so a newer
    // thumbnail made during the save is not thrown away with this one.
    if (const QImage cached = thumbnail(); !cached.isNull())
        job.thumbnail = cached;
    // Carries the record through the job to didSave, which takes it out by the same type.
    job.contentRecord = written;
}

void KLImageDocument::didSave(const KLDocumentSaveJob &job, bool saved)
{
    // Null when prepareContentWrite stored no record; there are then no pictures to mark as
    // written and no edit counts to post.
    const WrittenContent *written = std::any_cast<WrittenContent>(&job.contentRecord);
    // Written: their files hold them from now on.
    if (saved && written)
        mWrittenPictures.didWrite(written->pictures, written->removedNames);
    // The bundle holds the thumbnail written: it is read from there when asked
    // again, and every capture of a session no longer keeps one in memory.
    if (saved && job.thumbnail && thumbnail().cacheKey() == job.thumbnail->cacheKey())
        setThumbnail({});
    if (written)
        mCountlyActionHandler.postImageEditDetails(written->editCounts);
    // Observers are told on the main thread, whichever thread the save ended on.
    platform::NotificationCenter::defaultCenter().postOnMainThread(
        { kKLDocumentUpdateContentNotification, static_cast<KLDocument *>(this), {} });
}

// --- Drawing ------------------------------------------------------------------------------------------------------

QImage KLImageDocument::documentImageOfType(int type) const
{
    const std::shared_ptr<KLImageObject> base = getbaseImage();
    // The base picture sets the resolution. Without one the main screen does, with 2 for a Retina
    // screen and 1 for any other.
    const qreal scale = base ? base->scaleFactor() : (platform::ScreenFacts::isMainScreenRetina() ? 2.0 : 1.0);
    const QRectF canvas = platform::geom::integral(getCanvasRect());
    const std::shared_ptr<KLOffscreenLayer> layer = KLOffscreenLayer::create(canvas, scale);
    if (!layer)
        return {};
    platform::AffineTransform transform;
    // Moves the canvas corner to the corner of the layer: a canvas that starts at -20, 10 is
    // shifted by 20, -10 and so begins at 0, 0.
    transform.translate(-std::floor(float(canvas.x())), -std::floor(float(canvas.y())));
    layer->setTransform(transform);
    // drawImage draws into the current graphics context, which is the layer's only between
    // lockFocus and unlockFocus.
    layer->lockFocus();
    drawImage(canvas, type);
    layer->unlockFocus();
    return layer->image();
}

void KLImageDocument::drawImage(const QRectF &dirtyRect, int type) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !getCanvasObject())
        return;
    // A picture of the document is at zoom 1, whatever zoom the editor shows.
    std::optional<KLOutputDrawing> output;
    // The object works by being alive. The optional creates it for output drawing alone and keeps
    // it until the end of this function, so it covers every step below.
    if (type == kOutputDrawing)
        output.emplace();
    context->saveGraphicsState();
    context->clipToRect(getCanvasRect());
    drawCanvasInRect(dirtyRect, type);
    if (!mFlatImage.isNull()) {
        // A flattened document shows this one picture with its effects; its annotations are not
        // drawn, since the picture already contains them.
        const QImage flat = imageWithEffects(mFlatImage, mEffects.get());
        const QRectF extent = platform::geom::integral(QRectF(QPointF(0, 0), QSizeF(flat.size())));
        context->drawImage(flat, extent, extent);
    } else {
        // Bottom to top: base picture, annotations, and last the spotlight's dimming, which has to
        // lie over everything it darkens.
        drawBaseImageInRect(dirtyRect, type);
        drawAnnotationsInRect(dirtyRect, type);
        mMaskEngine.drawSpotlightColorOverlayInRect(dirtyRect);
    }
    context->restoreGraphicsState();
}

void KLImageDocument::drawCanvasInRect(const QRectF &rect, int type) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(getCanvasObject());
    if (!context || !canvas)
        return;
    context->saveGraphicsState();
    context->clipToRect(getCanvasRect());
    if (type == kEditorDrawing) {
        const QRectF canvasRect = getCanvasRect();
        // The board has a saved state of its own, because its clip is one unit smaller on each
        // side than the canvas: 98 by 78 on a canvas of 100 by 80. Without it the canvas drawn
        // next would be clipped as well.
        context->saveGraphicsState();
        context->clipToRect(canvasRect.adjusted(1, 1, -1, -1));
        canvas->drawCheckerBoardInRect(platform::geom::intersection(rect, canvasRect));
        context->restoreGraphicsState();
    }
    canvas->drawInRect(rect);
    context->restoreGraphicsState();
}

// Gives the common area of the crop shapes and, in layerOrder, the index of the topmost one with
// an outline. With overlapping crops at 3 and 5 the order is 5, and the pictures at 1, 2 and 4 are
// all clipped to the overlap. Without crops the path is empty and layerOrder keeps the caller's
// value.
platform::BezierPath KLImageDocument::generateCropPath(qsizetype *layerOrder) const
{
    platform::BezierPath cropPath;
    if (!mAnnotations)
        return cropPath;
    const QList<Object> annotations = mAnnotations->annotations();
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        const Object &annotation = annotations.at(i);
        if (annotation->className() != kCropShapeClassName)
            continue;
        const platform::BezierPath outline = annotation->transformedPath();
        if (outline.isEmpty())
            continue;
        *layerOrder = i;
        cropPath = cropPath.isEmpty() ? outline : geometry::pathFromIntersectionWithPath(cropPath, outline);
    }
    return cropPath;
}

void KLImageDocument::drawImageObjectStep(KLImageObject &image, qsizetype index, const platform::BezierPath &cropPath,
                                          qsizetype cropLayerOrder, const QRectF &dirtyRect, int type) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // A picture under a crop is clipped to it and cannot be selected. The flag is set anew on each
    // drawing, so a picture becomes selectable again once the crop is gone.
    const bool belowCrop = index < cropLayerOrder && !cropPath.isEmpty();
    image.setIsObjectSelectable(!belowCrop);
    context->saveGraphicsState();
    if (belowCrop)
        context->clipToPath(cropPath);
    mMaskEngine.drawImageObject(image, type, dirtyRect);
    context->restoreGraphicsState();
}

void KLImageDocument::drawPaintStep(KLImageObject &image, qsizetype index, const platform::BezierPath &cropPath,
                                    qsizetype cropLayerOrder, const QRectF &dirtyRect) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Follows drawImageObjectStep in both passes. This step only takes the selectable flag away
    // and leaves it to that one to give it back.
    const bool belowCrop = index < cropLayerOrder && !cropPath.isEmpty();
    context->saveGraphicsState();
    if (belowCrop) {
        image.setIsObjectSelectable(false);
        context->clipToPath(cropPath);
    }
    image.drawPaintObjects(dirtyRect);
    context->restoreGraphicsState();
}

void KLImageDocument::drawBaseImageInRect(const QRectF &rect, int type) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mAnnotations)
        return;
    context->saveGraphicsState();
    context->clipToRect(getCanvasRect());
    // The largest value stands for no crop. Every index is below it, so it is the test for an
    // empty path that keeps pictures unclipped then.
    qsizetype cropLayerOrder = std::numeric_limits<qsizetype>::max();
    const platform::BezierPath cropPath = generateCropPath(&cropLayerOrder);
    const QList<Object> annotations = mAnnotations->annotations();
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        const Object &annotation = annotations.at(i);
        if (platform::geom::isEmpty(annotation->bounds()))
            continue;
        // Draws the run of pictures at the bottom of the stack and ends at the first visible
        // object of another kind. For picture, text, picture only the first is drawn here; the
        // last one lies above the text and is left to drawAnnotationsInRect. Objects with empty
        // bounds do not end the run.
        auto *image = dynamic_cast<KLImageObject *>(annotation.get());
        if (!image)
            break;
        drawImageObjectStep(*image, i, cropPath, cropLayerOrder, rect, type);
        drawPaintStep(*image, i, cropPath, cropLayerOrder, rect);
    }
    context->restoreGraphicsState();
}

void KLImageDocument::drawAnnotationsInRect(const QRectF &rect, int type) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mAnnotations)
        return;
    context->saveGraphicsState();
    qsizetype cropLayerOrder = std::numeric_limits<qsizetype>::max();
    const platform::BezierPath cropPath = generateCropPath(&cropLayerOrder);
    const QList<Object> annotations = mAnnotations->annotations();
    // Becomes true after the first visible annotation. If that one is a picture, only its effects
    // are still to be drawn; if it is a shape or a text, every picture above it is drawn here in
    // full.
    bool drawnOne = false;
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        const Object &annotation = annotations.at(i);
        if (platform::geom::isEmpty(annotation->bounds()))
            continue;
        auto *image = dynamic_cast<KLImageObject *>(annotation.get());
        // The bottom-most picture was drawn by the base-image pass.
        if (image && !drawnOne) {
            drawEffectsStep(*image, i, annotations, cropPath, cropLayerOrder);
        } else {
            // Drawn before the text itself, so the rectangle lies beneath it.
            if (annotation->className() == kTextClassName)
                annotation->drawSelectionRectangle();
            if (image) {
                drawImageObjectStep(*image, i, cropPath, cropLayerOrder, rect, type);
                // The effects come between the picture and its paint strokes, so the strokes stay
                // on top.
                drawEffectsStep(*image, i, annotations, cropPath, cropLayerOrder);
                drawPaintStep(*image, i, cropPath, cropLayerOrder, rect);
            } else {
                annotation->drawInRect(rect);
            }
        }
        drawnOne = true;
    }
    context->restoreGraphicsState();
}

void KLImageDocument::drawThumbnailContent(const QRectF &canvas) const
{
    // Output drawing leaves out the checkerboard and the editor's zoom, so a thumbnail does not
    // depend on what the editor shows.
    drawImage(canvas, kOutputDrawing);
}

void KLImageDocument::updateThumbnail()
{
    // A history with something to undo or redo is the sign of an edit. Redo counts too: after
    // undoing everything, the thumbnail may still show the undone content. Without a history the
    // present thumbnail stays.
    if (mUndoManager && (mUndoManager->canUndo() || mUndoManager->canRedo()))
        updateThumbnailImage();
}

void KLImageDocument::updateThumbnailImage()
{
    setThumbnail(thumbnailCgImage());
    // Raised before the notification, so an observer that reads the version finds the new number.
    setThumbnailVersion(thumbnailVersion() + 1);
    platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateThumbnailNotification,
                                                       static_cast<KLDocument *>(this));
}

QImage KLImageDocument::getThumbnailFromThumbnailManager(bool flag)
{
    const QImage image = KLImageQuicklookDocument::getThumbnailFromThumbnailManager(flag);
    return image.isNull() ? notAvailableImage() : image;
}

QImage KLImageDocument::createImageOfAnnotations(const QList<Object> &annotations) const
{
    if (annotations.isEmpty())
        return {};
    QRectF area;
    for (const Object &annotation : annotations)
        area = platform::geom::unionRect(area, annotation->boundsWithoutSelection());
    // The area is the union of the bounds without selection, so selecting an object does not
    // enlarge its picture.
    return getImageOfObjects(annotations, area);
}

QImage KLImageDocument::getImageOfObjects(const QList<Object> &annotations, const QRectF &rect) const
{
    // Two units are added on every side, so an area of 100 by 50 at 30, 40 becomes 104 by 54 at
    // 28, 38.
    const QRectF grown = rect.adjusted(-2, -2, 2, 2);
    const std::shared_ptr<KLOffscreenLayer> layer
        = KLOffscreenLayer::create(grown, platform::ScreenFacts::isMainScreenRetina() ? 2.0 : 1.0);
    if (!layer)
        return {};
    platform::AffineTransform transform;
    // Shifts the grown area to the corner of the layer; objects at their document positions would
    // otherwise fall outside it.
    transform.translate(-grown.x(), -grown.y());
    layer->setTransform(transform);
    layer->lockFocus();
    // Lives until the function returns, so all the objects are drawn as output, just as drawImage
    // does it.
    const KLOutputDrawing output;
    for (const Object &annotation : annotations)
        annotation->drawInRect(QRectF());
    layer->unlockFocus();
    return layer->image();
}

// --- Sizes -------------------------------------------------------------------------------------------------------------

QSizeF KLImageDocument::documentSize() const
{
    // A loaded document answers from its canvas, and one that is not loaded from the summary in
    // its bundle, so asking for the size never forces a load.
    if (getCanvasObject())
        return getCanvasRect().size();
    return KLDocumentInfo::summarySizeAtPath(documentPath());
}

void KLImageDocument::updateOriginalImageSize()
{
    // A size already found is kept. Creation, revert and load empty it, which makes this look
    // again.
    if (!mOriginalImageSize.isEmpty())
        return;
    const QString folder = originalFolderPath(documentPath());
    const std::shared_ptr<KLImageObject> base = getbaseImage();
    // The order matters: the backup is the first capture, the file named after the document is
    // next, and the base picture's own name covers a document renamed since.
    const QStringList candidates { kBackupImageName, documentName() + kPngSuffix, base ? base->imageName() : QString() };
    for (const QString &name : candidates) {
        if (name.isEmpty() || !QFileInfo::exists(folder + u'/' + name))
            continue;
        // A file whose size cannot be read does not end the search; the next candidate is tried.
        if (const platform::Result<QSize> size = platform::ImageIO::readPixelSize(folder + u'/' + name)) {
            mOriginalImageSize = QSizeF(*size);
            return;
        }
    }
    // The last resort when no candidate could be read: the size noted in the document's summary.
    mOriginalImageSize = KLDocumentInfo::summarySizeAtPath(documentPath());
}
