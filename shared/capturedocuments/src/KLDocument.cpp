/*
 * Loads, saves and previews a document stored as a bundle folder of property lists, XML, images
 * and a thumbnail. A save has two steps: prepareSave collects a job from the document's state, and
 * performSave writes it, through a transaction when the content changed or as plain property lists
 * when it did not. Loading recovers the bundle first, then reads the view state, then parses the
 * XML. mLock is held while a load, a content save or a thumbnail read works on the bundle, and
 * mFieldLock guards small fields such as path, key and last error. A change counter decides
 * whether the document counts as saved after a write.
 */
#include "shared/capturedocuments/KLDocument.h"

#include "DictionaryFiles.h"

#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLImageNameGenerator.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLDrawableObject.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLInfoValue.h"
#include "shared/documents/KLXmlWriter.h"
#include "shared/documents/QuartzUtils.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/VersionComparator.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPainter>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcDocument, "pixmosa.shared.capturedocuments")

// Used for a web page name that cannot be a file name.
const QString kFallbackWebPageName = QStringLiteral("WebPage");
// Keys of list entries that stand for no real document; isSelectable turns them down.
const QString kPlaceholderDocumentKeys[] = { QStringLiteral("EmptyDoc"), QStringLiteral("Dummy Cell") };

bool boolValue(const QVariant &value)
{
    return KLInfoValue::integerValue(value) != 0;
}

// The files of a folder by name, hidden files (staged writes) left out.
QStringList folderEntries(const QString &folder)
{
    // Sorted by name because callers take the first or the last match. A missing folder gives an
    // empty list.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// The message is the same either way; the flag only decides whether it is also put in the user
// info as the localized description.
platform::Error notFoundError(bool withDescription)
{
    QVariantMap userInfo;
    if (withDescription)
        userInfo.insert(platform::kLocalizedDescriptionKey, kDocumentNotFoundErrorMsg);
    return platform::Error(kDocumentNotFoundErrorMsg, -1, userInfo);
}

} // namespace

KLDocument::KLDocument()
{
    setZoomRatioInPercentage(-1.0);
    documentInfo().setDocumentFormat(KLAppInfo::appExtension());
}

KLDocument::~KLDocument() = default;

// --- Bundles on disk --------------------------------------------------------------------------------

qint32 KLDocument::documentTypeFromFilepath(const QString &path)
{
    // Bundles state their type in the summary, other files are judged by their extension. An
    // unreadable summary and an unknown extension both end as an image.
    const QString extension = QFileInfo(path).suffix();
    if (KLAppInfo::isCompatibleAppExtension(extension)) {
        const platform::Result<QVariantMap> summary = KLDocumentInfo::readSummaryAtPath(path);
        return summary ? qint32(KLInfoValue::integerValue(summary->value(kDocMediaType))) : kImageMediaType;
    }
    return KLAppInfo::supportedMovieFiles().contains(extension) ? kMovieMediaType : kImageMediaType;
}

QString KLDocument::documentNameFromFilePath(const QString &bundlePath)
{
    // Takes the name stored in the summary, which can differ from the folder's name. An unreadable
    // summary gives an empty string.
    const platform::Result<QVariantMap> summary = KLDocumentInfo::readSummaryAtPath(bundlePath);
    return summary ? KLInfoValue::stringValue(summary->value(kDocName)) : QString();
}

QString KLDocument::documentCreatorFromDocumentAtPath(const QString &bundlePath)
{
    // Decided only by whether the other application's XML file exists in the bundle; its content
    // isn't read.
    return QFileInfo::exists(bundlePath + u'/' + KLAppInfo::kelvanoAppXMLFile()) ? KLAppInfo::kelvanoAppExtension()
                                                                                 : KLAppInfo::appExtension();
}

QString KLDocument::originalFolderPath(const QString &bundlePath)
{
    return bundlePath + u'/' + kOriginalImageFolder;
}

bool KLDocument::isDiskFullError(const platform::Error &error)
{
    // The domain is compared too, because an error code has meaning only within its domain.
    return error.domain() == platform::kFileErrorDomain && error.code() == platform::FileUtilities::DiskFullError;
}

QString KLDocument::thumbnailRelativePath()
{
    // Relative to the bundle, the form in which the transaction's stage calls take their paths.
    return kThumbnailImageFolder + u'/' + kThumbnailName + QStringLiteral(".png");
}

// --- Place and state --------------------------------------------------------------------------------

QString KLDocument::documentPath() const
{
    std::lock_guard lock(mFieldLock);
    return mDocumentPath;
}

void KLDocument::setDocumentPath(const QString &path)
{
    std::lock_guard lock(mFieldLock);
    mDocumentPath = path;
}

QString KLDocument::documentKey() const
{
    std::lock_guard lock(mFieldLock);
    return mDocumentKey;
}

void KLDocument::setDocumentKey(const QString &key)
{
    std::lock_guard lock(mFieldLock);
    mDocumentKey = key;
}

void KLDocument::updateDocumentAnnotationState(bool annotated)
{
    // The organizer is told as well, by document key, when one exists.
    mDocumentIsAnnotated = annotated;
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer())
        organizer->updateDocumentAnnotationState(annotated, documentKey());
}

void KLDocument::setDocumentSaveState(bool saved)
{
    // The counter must rise before the flag falls. performSave sets the flag to true and then
    // looks at the counter again; with the reverse order, a change landing between those two steps
    // could be marked as saved.
    if (!saved)
        ++mChangeCount;
    mDocumentSaveState.store(saved);
}

void KLDocument::documentDidBecomeDirty()
{
    setDocumentSaveState(false);
    platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateContentNotification, this);
}

platform::Error KLDocument::loadNotice() const
{
    std::lock_guard lock(mFieldLock);
    return mLoadNotice;
}

void KLDocument::setLoadNotice(const platform::Error &notice)
{
    std::lock_guard lock(mFieldLock);
    mLoadNotice = notice;
}

platform::Error KLDocument::lastSaveError() const
{
    // Overwritten by each performSave, so it is null again after a save that went through.
    std::lock_guard lock(mFieldLock);
    return mLastSaveError;
}

void KLDocument::setImageNameGenerator(std::unique_ptr<KLImageNameGenerator> generator)
{
    mImageNameGenerator = std::move(generator);
}

void KLDocument::initMembers()
{
    // Runs on each load; the subscription is replaced, not added to, so a reload doesn't mark the
    // document dirty twice per undo group.
    subscribeToUndoGroups();
}

void KLDocument::subscribeToUndoGroups()
{
    // Without an undo manager of its own there is nothing that makes the
    // document unsaved: every other document's groups would.
    mUndoGroupObserver.reset();
    const std::shared_ptr<KLUndoManager> manager = undoManager();
    if (!manager)
        return;
    // Filtered by this document's manager, so groups closed in other documents don't arrive here.
    // The handler holds a bare this, so the subscription must not outlive the document.
    mUndoGroupObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kUndogroupDidClose, manager.get(), [this](const platform::Notification &) { documentDidBecomeDirty(); });
}

bool KLDocument::hasContentInMemory() const
{
    std::lock_guard lock(mLock);
    return getCanvasObject() != nullptr;
}

std::shared_ptr<KLDrawableObject> KLDocument::getCanvasObject() const
{
    // There is no canvas at this level, so hasContentInMemory answers false with this
    // implementation.
    return nullptr;
}

QRectF KLDocument::getCanvasRect() const
{
    return {};
}

// --- Load ---------------------------------------------------------------------------------------------

platform::Error KLDocument::loadDocument()
{
    const QString path = documentPath();
    // A plain file at the path is refused as well, since a document is a folder.
    if (!QFileInfo(path).isDir())
        return notFoundError(false);
    // Held until parsing is over, so that a content save or a thumbnail read can't work on the
    // bundle in the middle of a load.
    std::lock_guard lock(mLock);
    // Comes before the first read, so that the properties and the XML are both taken from the
    // recovered bundle.
    KLBundleTransaction::recover(path);
    loadDocumentProperties(path);
    // Clears a stop request left from an earlier load, which would otherwise abort this one at its
    // first element.
    mEndLoadRequested.store(false);
    // Read-only and the notice are results of the previous parse. The root element sets them again
    // if the version is still too new.
    setReadOnly(false);
    setLoadNotice({});
    initMembers();
    loadZoomValueIfSaved();
    return startParsing(path + u'/' + KLAppInfo::appXMLFile());
}

platform::Error KLDocument::startParsing(const QString &xmlPath)
{
    QFile file(xmlPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return notFoundError(true);
    platform::XmlParser parser(file.readAll());
    file.close();
    parser.setDelegate(this);
    // Points to a local object, so it is valid only while parse() runs and is cleared right after.
    mXmlParser = &parser;
    const platform::Error error = parser.parse();
    mXmlParser = nullptr;
    // Checked before the error, because the deliberate stop must not be reported as a failed load.
    // The caller gets a null error and learns the reason from loadNotice; didEndParsing and the
    // notification are skipped.
    if (isReadOnly())
        return {}; // stopped at the root: nothing of a newer version is read
    if (error)
        return error;
    didEndParsing();
    // The document may be gone by the time the main thread gets to the block, which then does
    // nothing. This needs a document owned by a shared_ptr; for any other the weak pointer is
    // empty and no refresh follows.
    std::weak_ptr<KLDocument> weak = weak_from_this();
    platform::dispatchMain([weak] {
        if (const std::shared_ptr<KLDocument> document = weak.lock())
            document->postNotification();
    });
    return {};
}

void KLDocument::postNotification()
{
    refreshUI();
}

void KLDocument::endLoad()
{
    // Only raises a flag. Parsing stops when the next element starts, not at once.
    mEndLoadRequested.store(true);
}

void KLDocument::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                       const platform::XmlAttributes &attributes)
{
    // Tested for each element, ahead of the root check, so a long document can be stopped at any
    // depth.
    if (isLoadEnding()) {
        parser.abortParsing();
        return;
    }
    if (elementName != kKelvanoDocumentName)
        return;
    // A root without a version attribute is handled as an empty version string.
    const QString version = attributes.value(kDocumentVersionKey).value_or(QString());
    setVersionNumber(version);
    if (platform::isNewerVersion(version, kDocumentVersion)) {
        // Must be set before the abort, since startParsing recognises this stop by the read-only
        // flag.
        setReadOnly(true);
        setLoadNotice(platform::Error::make(kDocumentErrorDomain, kDocumentNewerVersionError,
                                            QStringLiteral("\u201c%1\u201d was made by a newer version of %2. It is shown as far as it can be "
                                                           "read and is not saved.")
                                                .arg(documentName(), KLAppInfo::appName())));
        parser.abortParsing();
    }
}

// --- Save ----------------------------------------------------------------------------------------------

std::shared_ptr<KLDocumentSaveJob> KLDocument::prepareSave()
{
    auto job = std::make_shared<KLDocumentSaveJob>();
    job->bundlePath = documentPath();
    // Taken before any content is collected. A change made during the collecting then makes the
    // counter differ from the job's, and the document stays unsaved.
    job->changeCount = mChangeCount.load();
    job->readOnly = isReadOnly();
    // A read-only document yields a job with no content; performSave turns it into an error.
    if (job->readOnly)
        return job;
    job->viewState = viewStateDictionary();
    // Content is written only for an unsaved document, the summary also when just the info
    // changed. A saved document with updated info thus gets writesContent false and writesSummary
    // true, and only the two property lists are written.
    job->writesContent = !documentSaveState();
    job->writesSummary = job->writesContent || documentInfo().isInfoUpdated();
    if (job->writesSummary)
        fillInfo(job->summary);
    if (!job->writesContent)
        return job;
    prepareContentWrite(*job);
    // The archive is taken along only if there is data, a name for the file and the user's setting
    // allows it.
    if (!mWebArchive.isEmpty() && !mWebPageName.isEmpty() && KLUserDefaults::boolForKey(kSaveWebArchiveState)) {
        job->webArchive = mWebArchive;
        job->webArchiveFileName = mWebPageName + u'.' + kWebArchiveExtension;
    }
    return job;
}

bool KLDocument::performSave(KLDocumentSaveJob &job)
{
    // Takes one of three ways: refuse a read-only job, write only the property lists, or write the
    // full content in a transaction. All three end by storing the error and calling didSave.
    bool saved = false;
    if (job.readOnly) {
        job.error = platform::Error::make(kDocumentErrorDomain, kDocumentReadOnlyError,
                                          QStringLiteral("\u201c%1\u201d was made by a newer version and is not saved.").arg(documentName()));
    } else if (!job.writesContent) {
        // The bundle is written where it lies now (a rename may have moved
        // it since the job was taken).
        job.bundlePath = documentPath();
        // Losing the view state costs no content, so a failure is only logged and the save still
        // counts as done.
        if (!writeViewState(job.bundlePath, job.viewState))
            qCDebug(lcDocument) << "The view state of" << job.bundlePath << "was not written";
        if (job.writesSummary) {
            platform::PropertyList::writeFile(job.bundlePath + kSummaryPlist, job.summary,
                                              platform::PropertyList::Format::Xml)
                .ignore("the summary is written again with the next change");
        }
        saved = true;
    } else {
        {
            std::lock_guard lock(mLock);
            // Read again under the lock, as the path may have changed since the job was prepared.
            job.bundlePath = documentPath();
            saved = writeDataIntoDocument(job);
        }
        // Goes out separately after the transaction; a failure is logged and leaves the result of
        // the save as it is.
        if (!job.webArchive.isEmpty())
            writeWebArchive(job);
    }
    // If the counter has moved on, the job holds older content and the document stays unsaved. For
    // example, a job taken at 7 with the counter now at 8 leaves the flag alone. The second look
    // after the store catches a change that came between the first comparison and the store.
    if (saved && job.changeCount == mChangeCount.load()) {
        mDocumentSaveState.store(true);
        // A change made while the job was written keeps the document unsaved.
        if (job.changeCount != mChangeCount.load())
            mDocumentSaveState.store(false);
    }
    {
        std::lock_guard lock(mFieldLock);
        mLastSaveError = job.error;
    }
    if (job.error)
        qCWarning(lcDocument) << "Saving" << job.bundlePath << "failed:" << job.error.localizedDescription();
    // Called after failures too, and only once the error is stored, so lastSaveError is already
    // current inside it.
    didSave(job, saved);
    return saved;
}

bool KLDocument::saveDocument()
{
    // Both steps run on the calling thread, so the call returns only after the files are written
    // or the save has failed.
    const std::shared_ptr<KLDocumentSaveJob> job = prepareSave();
    return performSave(*job);
}

bool KLDocument::writeDataIntoDocument(KLDocumentSaveJob &job)
{
    // A new document has no folder yet, and the transaction is opened on an existing one.
    if (!QFileInfo(job.bundlePath).isDir()) {
        job.error = platform::FileUtilities::createDirectory(job.bundlePath);
        if (job.error)
            return false;
    }
    KLBundleTransaction transaction(job.bundlePath);
    // Everything is staged before the commit. If any part can't be staged, the commit is not
    // reached and the error goes back in the job.
    job.error = stageContent(job, transaction);
    if (!job.error)
        job.error = transaction.commit();
    return job.error.isNull();
}

// Stages the parts one after another and returns the first error, which keeps the caller from
// committing a partial set.
platform::Error KLDocument::stageContent(KLDocumentSaveJob &job, KLBundleTransaction &transaction) const
{
    const platform::Result<QByteArray> summary = platform::PropertyList::write(job.summary,
                                                                               platform::PropertyList::Format::Xml);
    if (!summary)
        return summary.error();
    // kSummaryPlist starts with the slash that lets it be appended to a bundle path; it is cut off
    // here because staged paths are relative.
    if (platform::Error error = transaction.stageData(kSummaryPlist.mid(1), *summary))
        return error;
    // The mark is read from the properties file still in the bundle, so this has to happen before
    // the commit.
    const platform::Result<QByteArray> viewState = platform::PropertyList::write(
        withStoredMark(job.bundlePath, job.viewState), platform::PropertyList::Format::Xml);
    if (!viewState)
        return viewState.error();
    if (platform::Error error = transaction.stageData(KLAppInfo::documentPropertiesFile(), *viewState))
        return error;
    // Without a root element the save fails instead of replacing the stored XML with nothing.
    if (!job.xmlRoot) {
        return platform::Error::make(kDocumentErrorDomain, kDocumentContentError,
                                     QStringLiteral("The content of \u201c%1\u201d could not be written.").arg(documentName()));
    }
    if (platform::Error error = transaction.stageData(KLAppInfo::appXMLFile(),
                                                      KLXmlWriter().xmlDataWithRootElement(job.xmlRoot)))
        return error;
    // PNG data by image cache key. Copies of a QImage that share their pixels have the same key,
    // so one image stored under two paths is encoded once and staged twice.
    QHash<qint64, QByteArray> encoded;
    for (const KLDocumentSaveJob::File &file : job.files) {
        QByteArray data = file.data;
        // An image takes precedence over copyOf, and copyOf over raw data. An entry with neither
        // image nor copyOf is staged with its data as it is, even if empty.
        if (!file.image.isNull()) {
            data = encoded.value(file.image.cacheKey());
            if (data.isEmpty()) {
                const platform::Result<QByteArray> png = platform::ImageIO::encode(file.image,
                                                                                   platform::ImageFileFormat::PNG);
                if (!png)
                    return png.error();
                data = *png;
                encoded.insert(file.image.cacheKey(), data);
            }
        } else if (!file.copyOf.isEmpty()) {
            // Passes the source path on without reading the file here. The continue that follows
            // matters: stageData would otherwise stage the entry's own data for the same path.
            if (platform::Error error = transaction.stageSharedFile(file.relativePath, file.copyOf))
                return error;
            continue;
        }
        if (platform::Error error = transaction.stageData(file.relativePath, data))
            return error;
    }
    std::optional<QImage> thumbnail = job.thumbnail;
    // The callback is used only when the job has no ready thumbnail, so drawing one is put off
    // until the other files are staged.
    if ((!thumbnail || thumbnail->isNull()) && job.makeThumbnail)
        thumbnail = job.makeThumbnail();
    // Having no thumbnail is not an error; nothing is then staged for it and the save goes on.
    if (thumbnail && !thumbnail->isNull()) {
        const platform::Result<QByteArray> png = platform::ImageIO::encode(*thumbnail, platform::ImageFileFormat::PNG);
        if (!png)
            return png.error();
        if (platform::Error error = transaction.stageData(thumbnailRelativePath(), *png))
            return error;
    }
    // Removals belong to the same transaction as the new files, so they are not carried out if
    // staging fails.
    for (const QString &removal : job.removals) {
        if (platform::Error error = transaction.stageRemoval(removal))
            return error;
    }
    return {};
}

bool KLDocument::writeWebArchive(const KLDocumentSaveJob &job) const
{
    const platform::Error error = platform::FileUtilities::writeFileAtomically(
        job.bundlePath + u'/' + job.webArchiveFileName, job.webArchive);
    if (error)
        qCWarning(lcDocument) << error.localizedDescription();
    return error.isNull();
}

// --- Summary --------------------------------------------------------------------------------------------

bool KLDocument::writeInfo(const QString &bundlePath)
{
    // Writes the summary alone and directly, without a transaction, so the content files are not
    // touched.
    QVariantMap info;
    fillInfo(info);
    const platform::Error error = platform::PropertyList::writeFile(bundlePath + kSummaryPlist, info,
                                                                    platform::PropertyList::Format::Xml);
    if (error)
        qCWarning(lcDocument) << error.localizedDescription();
    return error.isNull();
}

void KLDocument::readSummary(const QString &bundlePath)
{
    {
        // The lock covers just the recovery; it is released before the summary is read.
        std::lock_guard lock(mLock);
        KLBundleTransaction::recover(bundlePath);
    }
    setDocumentPath(bundlePath);
    // The folder's name serves until a summary is read, and stays if there is none. Only the last
    // extension is dropped: a folder "Shot.v2.ext" gives "Shot.v2".
    setDocumentName(QFileInfo(bundlePath).completeBaseName());
    if (const std::optional<QVariantMap> summary = readDictionary(bundlePath + kSummaryPlist))
        readInfo(*summary);
}

void KLDocument::readInfo(const QVariantMap &info)
{
    documentInfo().setInfo(info);
}

void KLDocument::fillInfo(QVariantMap &info) const
{
    documentInfo().fillInfo(info);
}

void KLDocument::setCreationDateFromFile(const QString &plistPath)
{
    const std::optional<QVariantMap> summary = readDictionary(plistPath);
    const QVariant date = summary ? summary->value(kDocCreationDate) : QVariant();
    // Only a true date value is accepted. A missing file, a missing key or a date kept as text
    // gives the current time in UTC.
    setCreationDate(date.typeId() == QMetaType::QDateTime ? date.toDateTime() : QDateTime::currentDateTimeUtc());
}

bool KLDocument::updateDocumentName(const QString &name, const QString &bundlePath)
{
    // The whole summary is read and written back so that its other keys survive. If it can't be
    // read, the new file holds the name alone. Neither the folder nor a loaded document's name is
    // changed.
    QVariantMap summary = readDictionary(bundlePath + kSummaryPlist).value_or(QVariantMap());
    summary.insert(kDocName, name);
    return platform::PropertyList::writeFile(bundlePath + kSummaryPlist, summary, platform::PropertyList::Format::Xml)
        .isNull();
}

// --- View state -------------------------------------------------------------------------------------------

QVariantMap KLDocument::viewStateDictionary() const
{
    // Starts from the stored state and lays the custom properties over it, so a custom value wins
    // where both have the same key.
    QVariantMap state = storedViewState();
    const QVariantMap custom = getCustomDocumentProperties();
    for (auto it = custom.cbegin(); it != custom.cend(); ++it)
        state.insert(it.key(), it.value());
    return state;
}

bool KLDocument::saveDocumentProperties(const QString &bundlePath)
{
    return writeViewState(bundlePath, viewStateDictionary());
}

QVariantMap KLDocument::withStoredMark(const QString &bundlePath, QVariantMap state)
{
    // The earlier product's mark is never changed by a save.
    const std::optional<QVariantMap> stored = readDictionary(bundlePath + u'/' + KLAppInfo::documentPropertiesFile());
    // Replaces whatever the given state holds under this key. The file on disk decides: a nonzero
    // stored value gives true, and a bundle without the file gives false.
    state.insert(kKelvanoDocumentState, stored && boolValue(stored->value(kKelvanoDocumentState)));
    return state;
}

bool KLDocument::writeViewState(const QString &bundlePath, const QVariantMap &state)
{
    return platform::PropertyList::writeFile(bundlePath + u'/' + KLAppInfo::documentPropertiesFile(),
                                             withStoredMark(bundlePath, state), platform::PropertyList::Format::Xml)
        .isNull();
}

void KLDocument::loadDocumentProperties(const QString &bundlePath)
{
    // Without the file the current state stays as it is.
    const std::optional<QVariantMap> state = readDictionary(bundlePath + u'/' + KLAppInfo::documentPropertiesFile());
    if (!state)
        return;
    takeStoredViewState(*state);
    // The mark changes only if the key is present, so older values aren't reset by a file that
    // lacks it.
    if (state->contains(kKelvanoDocumentState))
        mIsKelvanoDocument = boolValue(state->value(kKelvanoDocumentState));
}

void KLDocument::loadZoomValueIfSaved()
{
    // Reads at most once per object. The flag is set even when the bundle has no properties file,
    // so the lookup isn't repeated.
    if (mDocumentZoomValueIsLoaded)
        return;
    loadDocumentProperties(documentPath());
    mDocumentZoomValueIsLoaded = true;
}

// --- Thumbnail ---------------------------------------------------------------------------------------------

QImage KLDocument::thumbnail() const
{
    std::lock_guard lock(mFieldLock);
    return mThumbnail;
}

void KLDocument::setThumbnail(const QImage &image)
{
    std::lock_guard lock(mFieldLock);
    mThumbnail = image;
}

QImage KLDocument::getThumbnailFromThumbnailManager(bool)
{
    // Tries the cached image, then the thumbnail folder, then the original images. A missing
    // bundle gives the placeholder, while a bundle with neither folder gives a null image.
    const QString path = documentPath();
    if (!QFileInfo(path).isDir())
        return notAvailableImage();
    if (const QImage cached = thumbnail(); !cached.isNull())
        return cached;
    QImage image;
    {
        // Held because the branch below may write a thumbnail into the bundle, which must not mix
        // with a load or a content save.
        std::lock_guard lock(mLock);
        if (QFileInfo(path + u'/' + kThumbnailImageFolder).isDir()) {
            image = readThumbnailAtLocation();
            // Returns before setThumbnail, so the placeholder is not cached and a later call tries
            // the file again.
            if (image.isNull())
                return notAvailableImage();
        } else if (!QFileInfo(originalFolderPath(path)).isDir()) {
            return {};
        } else {
            image = createThumbnailFromFileAtPath(originalFolderPath(path) + u'/' + documentName()
                                                  + QStringLiteral(".png"));
        }
    }
    setThumbnail(image);
    return image;
}

QImage KLDocument::getThumbnailFromThumbnailWithsize(int maxPixelSize) const
{
    const QString path = documentPath();
    if (!QFileInfo(path).isDir())
        return notAvailableImage();
    // A cached image is returned at its own size, whatever maxPixelSize asks for.
    if (const QImage cached = thumbnail(); !cached.isNull())
        return cached;
    if (!QFileInfo(path + u'/' + kThumbnailImageFolder).isDir())
        return {};
    // The reduced image is not put in the cache, where later callers would get it in place of the
    // full one.
    const QImage image = thumbnailWithPixelSize(maxPixelSize);
    return image.isNull() ? notAvailableImage() : image;
}

QString KLDocument::thumbnailPath() const
{
    const QString folder = documentPath() + u'/' + kThumbnailImageFolder;
    // Takes the first file by name, whatever it is called, so a thumbnail not named kThumbnailName
    // is found too.
    const QStringList entries = folderEntries(folder);
    return entries.isEmpty() ? QString() : folder + u'/' + entries.first();
}

QImage KLDocument::readThumbnailAtLocation() const
{
    const QString path = thumbnailPath();
    return path.isEmpty() ? QImage() : CreateCGImageFromFile(path);
}

QImage KLDocument::thumbnailWithPixelSize(int maxPixelSize) const
{
    const QString path = thumbnailPath();
    return path.isEmpty() ? QImage() : CreateCGImageWithPathAndSize(path, maxPixelSize);
}

QImage KLDocument::createThumbnailFromFileAtPath(const QString &path)
{
    // Only the folder of the given path is used. The source is its first file by name, so with
    // "a.png" and "b.png" it is "a.png" whichever was asked for.
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList entries = folderEntries(folder);
    if (entries.isEmpty())
        return {};
    const QImage image = CreateCGImageFromFile(folder + u'/' + entries.first());
    // Stored in the bundle so that the next look finds a thumbnail folder. The image is returned
    // even if this write fails.
    if (!image.isNull())
        createFolderAndWriteImage(image, documentPath(), kThumbnailImageFolder);
    return image;
}

bool KLDocument::createFolderAndWriteImage(const QImage &image, const QString &folderPath,
                                           const QString &folderName) const
{
    const QString folder = folderPath + u'/' + folderName;
    // mkdir creates a single level, so folderPath itself must exist.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return false;
    const platform::Error error = platform::ImageIO::write(image, folder + u'/' + kThumbnailName + QStringLiteral(".png"),
                                                           platform::ImageFileFormat::PNG);
    return error.isNull();
}

QImage KLDocument::notAvailableImage()
{
    // Drawn once, on first use; later calls return copies that share the same pixels.
    static const QImage placeholder = [] {
        QImage image(QSize(160, 120), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(214, 214, 214));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(150, 150, 150), 4));
        // Inset by 2, half the pen's width of 4, so the frame runs from 2 to 158 across and 2 to
        // 118 down and its outer edge meets the border without being cut.
        painter.drawRect(QRectF(image.rect()).adjusted(2, 2, -2, -2));
        // The two lines cross at (80, 60), the middle of the 160 by 120 image.
        painter.drawLine(QPointF(60, 40), QPointF(100, 80));
        painter.drawLine(QPointF(100, 40), QPointF(60, 80));
        return image;
    }();
    return placeholder;
}

// --- Web archive, tags, browser items -----------------------------------------------------------------------

void KLDocument::setWebPageName(const QString &name)
{
    // Checked together with the extension, since that is the file name later joined to the bundle
    // path. An empty name is kept, and prepareSave then takes no archive along.
    mWebPageName = name.isEmpty() || KLDocumentNames::isSafeFileName(name + u'.' + kWebArchiveExtension)
        ? name
        : kFallbackWebPageName;
}

QString KLDocument::webArchivePath() const
{
    const QString path = documentPath();
    const QStringList entries = folderEntries(path);
    // Walks from the end, so of several archives the last by name is returned.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (QFileInfo(*it).suffix() == kWebArchiveExtension)
            return path + u'/' + *it;
    }
    return {};
}

QStringList KLDocument::tagNames() const
{
    // Absent tags and an empty list look the same to callers.
    return documentInfo().documentTags().value_or(QStringList());
}

platform::Error KLDocument::appendTagsToURL(const QString &filePath) const
{
    // Writes the tags as one comma-separated UTF-8 value: "red" and "work" become "red,work".
    // Without tags the value is empty.
    return platform::FileUtilities::setExtendedAttribute(filePath, QStringLiteral("user.xdg.tags"),
                                                         tagNames().join(u',').toUtf8());
}

QString KLDocument::imageSubtitle() const
{
    // Any type other than movie is labelled as an image.
    return documentMediaType() == kMovieMediaType ? QStringLiteral("Video") : QStringLiteral("Image");
}

bool KLDocument::isSelectable() const
{
    const QString key = documentKey();
    // The whole key must match, including case; an empty key is selectable.
    for (const QString &placeholder : kPlaceholderDocumentKeys) {
        if (key == placeholder)
            return false;
    }
    return true;
}
