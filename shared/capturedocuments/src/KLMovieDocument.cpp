#include "shared/capturedocuments/KLMovieDocument.h"

#include "DictionaryFiles.h"
#include "DocumentElements.h"

#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLCountlyMovieEditAction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageNameGenerator.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLStyledImageObject.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLInfoValue.h"
#include "shared/documents/KLXmlWriter.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/utilities/NSStringServices.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kMovieElement = QStringLiteral("Movie");
const QString kMovieExtension = QStringLiteral("mov");

} // namespace

KLMovieDocument::KLMovieDocument()
{
    setDocumentMediaType(kMovieMediaType);
    setDocumentType(kScreenRecording);
    setCreationDate(QDateTime::currentDateTimeUtc());
    setIsKelvanoDocument(false);
}

KLMovieDocument::~KLMovieDocument() = default;

void KLMovieDocument::initMembers()
{
    setImageNameGenerator(std::make_unique<KLImageNameGenerator>());
    mUndoManager = std::make_shared<KLUndoManager>();
    KLDocument::initMembers();
}

// --- The recording ----------------------------------------------------------------------------------------

QString KLMovieDocument::moviePath() const
{
    const QString folder = originalFolderPath(documentPath());
    const QString named = folder + u'/' + documentName() + kVideoFileName;
    return QFileInfo::exists(named) ? named : folder + u'/' + mMovieName;
}

QString KLMovieDocument::videoPath() const
{
    return originalFolderPath(documentPath()) + u'/' + mMovieName;
}

void KLMovieDocument::setDocumentDimension()
{
    setDocumentSize(KLMovie::movieDimension(moviePath()));
}

void KLMovieDocument::didChangeMovieDimension(const QSizeF &size)
{
    if (mMovie)
        mMovie->setDimension(size);
    setDocumentSize(size);
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer())
        organizer->updateDocumentSize(platform::geom::stringFromSize(size), documentKey());
    platform::NotificationCenter::defaultCenter().post(kDocumentUpdateSizeNotification, static_cast<KLDocument *>(this));
}

void KLMovieDocument::measureDuration()
{
    // A document read from its summary knows its duration without the string.
    if (documentInfo().documentDuration() == -1.0)
        documentInfo().setDocumentDuration(KLMovie::movieDuration(moviePath()));
    if (mDurationString.isEmpty())
        mDurationString = NSStringServices::timeFormatFromInterval(documentInfo().documentDuration());
}

double KLMovieDocument::duration()
{
    measureDuration();
    return documentInfo().documentDuration();
}

QString KLMovieDocument::durationString()
{
    measureDuration();
    return mDurationString;
}

void KLMovieDocument::didUpdateMoveDuration(double seconds)
{
    documentInfo().setDocumentDuration(seconds);
    mDurationString = NSStringServices::timeFormatFromInterval(seconds);
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer()) {
        organizer->updateDocumentDuration(qint64(std::trunc(seconds)), documentKey());
        organizer->updateDocumentDurationString(mDurationString, documentKey());
    }
    setDocumentSaveState(false);
    platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateContentNotification,
                                                       static_cast<KLDocument *>(this));
}

double KLMovieDocument::documentDuration() const
{
    const platform::Result<QVariantMap> summary = KLDocumentInfo::readSummaryAtPath(documentPath());
    return summary ? double(KLInfoValue::integerValue(summary->value(kDocDuration))) : 0.0;
}

QRectF KLMovieDocument::getCanvasRect() const
{
    return mMovie && mMovie->hasProject() ? QRectF(QPointF(0, 0), mMovie->dimension()) : QRectF();
}

std::shared_ptr<KLDrawableObject> KLMovieDocument::createImageObjectWithFilePath(const QString &path, const QPointF &point)
{
    const QFileInfo file(path);
    // Only its size: the layer shows the picture from the file.
    const platform::Result<QSize> pictureSize = platform::ImageIO::readUprightPixelSize(path);
    if (!pictureSize)
        return nullptr;
    auto image = std::make_shared<KLStyledImageObject>();
    image->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
    image->setImagePath(file.absolutePath());
    if (!image->setImageName(file.fileName()))
        return nullptr;
    const QSizeF half = getCanvasRect().size() / 2.0;
    QSizeF size(*pictureSize);
    if (!half.isEmpty() && (size.width() > half.width() || size.height() > half.height()))
        size = scaleSize(size, half);
    image->setSize(size);
    image->moveToLocation(point);
    image->setImageOpacity(1.0);
    image->setLockState(false);
    image->setCurrentUndoManager(undoManager());
    return image;
}

bool KLMovieDocument::hasContentInMemory() const
{
    std::lock_guard lock(documentLock());
    return mMovie && mMovie->hasProject();
}

std::shared_ptr<KLMovie> KLMovieDocument::getCurrentMovie()
{
    const auto active = std::dynamic_pointer_cast<KLMovieDocument>(KLEngine::sharedEngine().activeDocument());
    return active ? active->getMovie() : nullptr;
}

bool KLMovieDocument::isEdited()
{
    if (mMovie) {
        if (const std::optional<bool> edited = mMovie->isEdited())
            return *edited;
    }
    if (mStoredIsEdited)
        return *mStoredIsEdited;
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    const auto self = std::static_pointer_cast<KLDocument>(shared_from_this());
    service->loadDocumentSynchronously(self);
    const bool edited = mMovie && mMovie->isEdited().value_or(false);
    const QString path = documentPath() + u'/' + KLAppInfo::documentPropertiesFile();
    if (std::optional<QVariantMap> state = readDictionary(path)) {
        state->insert(kIsEdited, edited);
        platform::PropertyList::writeFile(path, *state, platform::PropertyList::Format::Xml)
            .ignore("the answer is asked of the project again next time");
    }
    mStoredIsEdited = edited;
    service->unloadDocument(self);
    return edited;
}

bool KLMovieDocument::hasMissingAsset() const
{
    return mMovie && mMovie->hasProject() && !QFileInfo::exists(moviePath());
}

// --- Summary and view state ------------------------------------------------------------------------------

void KLMovieDocument::readInfo(const QVariantMap &info)
{
    KLDocument::readInfo(info);
    mMovieName = KLInfoValue::stringValue(info.value(kMovieName));
    // A summary that does not give the length (earlier helpers wrote such)
    // leaves it to be measured when it is first asked.
    if (!info.contains(kDocDuration))
        documentInfo().setDocumentDuration(-1.0);
}

void KLMovieDocument::fillInfo(QVariantMap &info) const
{
    KLDocument::fillInfo(info);
    if (!mMovieName.isEmpty())
        info.insert(kMovieName, mMovieName);
}

bool KLMovieDocument::updateDocumentName(const QString &name, const QString &bundlePath)
{
    QVariantMap summary = readDictionary(bundlePath + kSummaryPlist).value_or(QVariantMap());
    summary.insert(kDocName, name);
    if (!mMovieName.isEmpty())
        summary.insert(kMovieName, mMovieName);
    return platform::PropertyList::writeFile(bundlePath + kSummaryPlist, summary, platform::PropertyList::Format::Xml)
        .isNull();
}

void KLMovieDocument::loadDocumentProperties(const QString &bundlePath)
{
    KLDocument::loadDocumentProperties(bundlePath);
    if (const std::optional<QVariantMap> state = readDictionary(bundlePath + u'/' + KLAppInfo::documentPropertiesFile());
        state && state->contains(kIsEdited)) {
        mStoredIsEdited = KLInfoValue::integerValue(state->value(kIsEdited)) != 0;
    }
}

QVariantMap KLMovieDocument::getCustomDocumentProperties() const
{
    std::optional<bool> edited = mMovie ? mMovie->isEdited() : std::nullopt;
    if (!edited)
        edited = mStoredIsEdited;
    return edited ? QVariantMap { { kIsEdited, *edited } } : QVariantMap();
}

// --- Reading ---------------------------------------------------------------------------------------------

platform::Error KLMovieDocument::startParsing(const QString &xmlPath)
{
    const platform::Error error = KLDocument::startParsing(xmlPath);
    const bool folderExists = QFileInfo(documentPath()).isDir();
    if (!(error && folderExists) && mMovie && mMovie->hasProject())
        return error;
    // The recording stays: a project of all of it stands in for one that
    // could not be read (or was never written, as the helper program does).
    if (QDir(originalFolderPath(documentPath())).isEmpty(QDir::Files | QDir::NoDotAndDotDot))
        return error;
    rebuildFromRecording();
    // A recording never edited has no project file yet: nothing was lost.
    if (error && QFileInfo::exists(xmlPath)) {
        setLoadNotice(platform::Error(kDocumentErrorDomain, kDocumentRecoveredError,
                                      { { platform::kLocalizedDescriptionKey,
                                          QStringLiteral("The edits of \u201c%1\u201d could not be read. The recording is shown as it was "
                                                         "recorded.")
                                              .arg(documentName()) },
                                        { platform::kUnderlyingErrorKey, QVariant::fromValue(error) } }));
    }
    platform::dispatchMain([weak = weak_from_this()] {
        if (const auto document = std::static_pointer_cast<KLMovieDocument>(weak.lock()))
            document->refreshUI();
    });
    return {};
}

void KLMovieDocument::rebuildFromRecording()
{
    mMovie = makeMovie();
    mMovie->loadMovieAttributes();
}

std::shared_ptr<KLMovie> KLMovieDocument::makeMovie() const
{
    auto movie = std::make_shared<KLMovie>(moviePath());
    movie->setDocumentPath(documentPath());
    movie->setDocumentVersion(getVersionNumber());
    movie->setDimension(documentSize());
    movie->setUndoManager(mUndoManager);
    return movie;
}

void KLMovieDocument::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                            const platform::XmlAttributes &attributes)
{
    KLDocument::parserDidStartElement(parser, elementName, attributes);
    if (isReadOnly() || isLoadEnding())
        return;
    if (elementName == kMovieElement) {
        mMovie = makeMovie();
        mMovie->setAttributes(attributes);
    } else if (elementName == kMovieElementsElement && mMovie) {
        mMovie->startParsing(parser, attributes);
    }
}

void KLMovieDocument::refreshUI()
{
    if (mMovie)
        mMovie->preparePlayer();
}

void KLMovieDocument::unloadDocument()
{
    if (KLEngine::sharedEngine().activeDocument().get() == this)
        return;
    std::lock_guard lock(documentLock());
    if (mMovie)
        mMovie->unloadMovie();
    mMovie.reset();
}

// --- Writing ---------------------------------------------------------------------------------------------

std::shared_ptr<platform::XmlElement> KLMovieDocument::projectXml() const
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element root = writer.createElement(kKelvanoDocumentName);
    writer.setStringAttribute(kDocumentVersionKey, kDocumentVersion, root);
    const KLXmlWriter::Element movie = writer.createElement(kMovieElement);
    writer.setParentElement(movie, root);
    if (mMovie)
        mMovie->serializeWithObject(writer, movie);
    else
        writer.setStringAttribute(QStringLiteral("MovieName"), mMovieName, movie);
    const KLXmlWriter::Element elements = writer.createElement(kMovieElementsElement);
    writer.setParentElement(elements, movie);
    if (mMovie)
        mMovie->serializeWithObject(writer, elements);
    return root;
}

// The usage counts of the project as a save writes it, posted once it is written.
struct KLMovieDocument::WrittenEditCounts
{
    std::shared_ptr<KLCountlyMovieEditAction> counter;
    KLCountlyMovieEditAction::Counts counts;
};

void KLMovieDocument::prepareContentWrite(KLDocumentSaveJob &job)
{
    job.xmlRoot = projectXml();
    if (mMovie && mMovie->timeManager() && platform::isMainThread())
        job.contentRecord = WrittenEditCounts { mMovie->editCounts(), KLCountlyMovieEditAction::countsOf(*mMovie->timeManager()) };
    const QString named = job.bundlePath + u'/' + kThumbnailImageFolder + u'/' + documentName() + QStringLiteral(".png");
    if (QFileInfo::exists(named))
        return;
    if (const QImage cached = thumbnail(); !cached.isNull())
        job.thumbnail = cached;
    else if (!QFileInfo::exists(job.bundlePath + u'/' + thumbnailRelativePath()))
        job.makeThumbnail = [recording = moviePath()] { return KLMovie::thumbnailAtPath(recording); };
}

void KLMovieDocument::didSave(const KLDocumentSaveJob &job, bool saved)
{
    if (const auto *written = std::any_cast<WrittenEditCounts>(&job.contentRecord); saved && written)
        written->counter->postAnnotationsCount(written->counts);
}

bool KLMovieDocument::writeProjectXml()
{
    std::lock_guard lock(documentLock());
    KLBundleTransaction transaction(documentPath());
    platform::Error error = transaction.stageData(KLAppInfo::appXMLFile(), KLXmlWriter().xmlDataWithRootElement(projectXml()));
    if (!error)
        error = transaction.commit();
    return error.isNull();
}

// --- Thumbnail ---------------------------------------------------------------------------------------------

void KLMovieDocument::generateMovieThumbnailWithCompletionHandler(std::function<void(const QImage &)> completion)
{
    const QImage stored = KLDocument::getThumbnailFromThumbnailManager(true);
    if (!stored.isNull()) {
        completion(stored);
        return;
    }
    std::weak_ptr<KLDocument> weak = weak_from_this();
    KLMovie::thumbnailAtPath(moviePath(), [weak, completion = std::move(completion)](const QImage &made) {
        const QImage image = made.isNull() ? notAvailableImage() : made;
        if (const std::shared_ptr<KLDocument> document = weak.lock()) {
            document->setThumbnail(image);
            std::lock_guard lock(document->documentLock());
            document->createFolderAndWriteImage(image, document->documentPath(), kThumbnailImageFolder);
        }
        completion(image);
    });
}

QImage KLMovieDocument::getThumbnailFromThumbnailManager(bool flag)
{
    const QImage stored = KLDocument::getThumbnailFromThumbnailManager(flag);
    if (!stored.isNull())
        return stored;
    if (!mThumbnailPending.exchange(true)) {
        std::weak_ptr<KLDocument> weak = weak_from_this();
        generateMovieThumbnailWithCompletionHandler([weak](const QImage &) {
            platform::dispatchMain([weak] {
                const auto document = std::static_pointer_cast<KLMovieDocument>(weak.lock());
                if (!document)
                    return;
                document->mThumbnailPending = false;
                document->setThumbnailVersion(document->thumbnailVersion() + 1);
                platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateThumbnailNotification,
                                                                   static_cast<KLDocument *>(document.get()));
            });
        });
    }
    return notAvailableImage();
}
