#include "shared/capturedocuments/KLEngine.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "shared/annotations/KLKnob.h"
#include "shared/annotations/KLNumberStyleGenerator.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/Geometry.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcEngine, "pixmosa.shared.capturedocuments")

// A name taken from a capture (a web page's title, a file handed over) when
// it can be a file name; the organizer names the document otherwise.
QString safeName(const QString &name)
{
    return KLDocumentNames::isSafeFileName(name) ? name : QString();
}

} // namespace

KLEngine &KLEngine::sharedEngine()
{
    static KLEngine engine;
    return engine;
}

KLEngine::KLEngine()
    : mActionManager(this)
{
    mZoomObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kZoomValuesDidChange, [this](const platform::Notification &notification) { zoomDidChange(notification); });
}

// --- Documents ------------------------------------------------------------------------------------------------

std::shared_ptr<KLImageDocument> KLEngine::createDocumentWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                                        qint32 captureSource, const QString &name)
{
    auto document = std::static_pointer_cast<KLImageDocument>(KLDocumentCreateAction::createDocumentOfType(kImageMediaType));
    if (const QString taken = safeName(name); !taken.isEmpty())
        document->setDocumentName(taken);
    document->setCreationDate(QDateTime::currentDateTimeUtc());
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer())
        organizer->setDocumentPath(document);
    document->setDocumentType(captureSource);
    document->setDocumentSize(image.isNull() ? canvasRect.size() : QSizeF(image.size()));
    document->initializeDocumentMembersWithCanvasRect(canvasRect, image);
    return document;
}

std::shared_ptr<KLImageDocument> KLEngine::createDocumentFromCIImage(const QImage &image, qint32 captureSource,
                                                                     const QString &name)
{
    std::shared_ptr<KLImageDocument> document = createDocumentWithCanvasRect(QRectF(), image, captureSource, name);
    document->setDocumentCreator(KLAppInfo::appName());
    return document;
}

bool KLEngine::addToLibrary(const Document &document)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    const int result = organizer ? organizer->addDocument(document) : kLibraryResultError;
    if (isLibraryResultSuccess(result)) {
        organizer->createPhysicalDocumentInstance(document);
        return true;
    }
    writeOutsideLibrary(document, result);
    return false;
}

void KLEngine::writeOutsideLibrary(const Document &document, int result)
{
    // Never lost: the bundle is where the library's rebuild looks.
    const bool written = !document->documentPath().isEmpty() && document->saveDocument();
    qCWarning(lcEngine) << "A new document was refused by the library (" << result << "), written:" << written
                        << document->documentPath();
    KLAlertRequest alert;
    alert.messageText = QStringLiteral("The capture could not be added to the library.");
    alert.informativeText = written
        ? QStringLiteral("It was saved as \u201c%1\u201d and appears in the library when the library is rebuilt "
                         "(error %2).")
              .arg(document->documentPath())
              .arg(result)
        : QStringLiteral("It could not be saved either (error %1).").arg(result);
    alert.defaultButton = QStringLiteral("OK");
    KLAlertPresenter::show(alert);
}

void KLEngine::postCreation(const QList<Document> &documents)
{
    if (documents.isEmpty())
        return;
    QVariantList list;
    for (const Document &document : documents)
        list.append(QVariant::fromValue(document));
    platform::NotificationCenter::defaultCenter().post(kKLDocumentCreationNotification, this,
                                                       { { kKLDocumentCreatedListKey, list }, { kKLDocumentCreationInternalSourceKey, false } });
}

void KLEngine::createDocumentWithInfo(const QList<KLCaptureInfo> &captures, qint32 captureSource)
{
    QList<Document> created;
    std::shared_ptr<KLImageDocument> last;
    QImage lastImage;
    for (const KLCaptureInfo &capture : captures) {
        std::shared_ptr<KLImageDocument> document = createDocumentWithCanvasRect(capture.canvasRect,
                                                                                 capture.capturedImage, captureSource, capture.webDocumentName);
        if (capture.bgColor)
            document->setBgColor(capture.bgColor);
        document->setDocumentScaleFactor(capture.imageScale.value_or(1.0));
        if (!capture.webArchiveData.isEmpty())
            document->setWebArchive(capture.webArchiveData);
        if (!capture.webPageName.isEmpty())
            document->setWebPageName(capture.webPageName);
        if (!capture.captureURL.isEmpty())
            document->setDocumentURL(capture.captureURL);
        if (capture.captureTag)
            document->setDocumentTags(capture.captureTag);
        if (!capture.captureDescription.isEmpty())
            document->setDocumentDescription(capture.captureDescription);
        document->setDocumentCreator(KLAppInfo::appName());
        if (!capture.captureTitle.isEmpty())
            document->setDocumentTitle(capture.captureTitle);
        if (addToLibrary(document)) {
            created.append(document);
            last = document;
            lastImage = capture.capturedImage;
        }
    }
    if (captureSource != kBlankCanvas && last && KLUserDefaults::integerForKey(kCopyCaptureToClipBoard) == 1) {
        mCaptureClipBoardHandler.setCaptureClipBoardForDocument(last);
        mCaptureClipBoardHandler.setUpCaptureClipBoard(lastImage);
    }
    postCreation(created);
}

void KLEngine::createBlankDocumentWithWidth(qreal width, qreal height, const QString &name)
{
    const QSizeF size(width, height);
    std::shared_ptr<KLImageDocument> document
        = createDocumentWithCanvasRect(QRectF(QPointF(0, 0), size), QImage(), kBlankCanvas, name);
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    QVariantMap info {
        { kDocName, document->documentName() },
        { kDocType, qint64(kBlankCanvas) },
        { kDocCreationDate, QDateTime::currentDateTimeUtc() },
        { kDocState, false },
        { kDocIsAnnotated, false },
        { kDocMediaType, qint64(kImageMediaType) },
        { kDocCreator, KLAppInfo::appName() },
        { kDocSize, platform::geom::stringFromSize(size) },
    };
    if (organizer) {
        organizer->buildDocument(document, info);
        document->setDocumentKey(info.value(kDocumentKey).toString());
    }
    if (!addToLibrary(document))
        return;
    organizer->addDocumentFromDefaultCollection(document->documentKey(), activeCollectionKey());
    postCreation({ document });
}

std::shared_ptr<KLDocument> KLEngine::makeMovieDocument(const QString &bundlePath)
{
    if (!KLAppInfo::isCompatibleAppExtension(QFileInfo(bundlePath).suffix()))
        return nullptr;
    auto document = std::static_pointer_cast<KLMovieDocument>(KLDocumentCreateAction::createDocumentOfType(kMovieMediaType));
    const QString name = QFileInfo(bundlePath).completeBaseName();
    document->setDocumentName(name);
    document->setMovieName(name + QStringLiteral(".mov"));
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer())
        organizer->setDocumentPath(document);
    document->setDocumentDimension();
    document->documentInfo().setDocumentDuration(-1.0);
    return document;
}

void KLEngine::createMovieDocumentFromPath(const QString &bundlePath, qint32 captureSource)
{
    const std::shared_ptr<KLDocument> document = makeMovieDocument(bundlePath);
    if (!document)
        return;
    renameDocument(document);
    document->setDocumentSaveState(false);
    document->setDocumentType(captureSource);
    document->setDocumentCreator(KLAppInfo::appName());
    if (addToLibrary(document))
        postCreation({ document });
}

void KLEngine::createMovieDocumentQuicklyFromFilePath(const QString &bundlePath, qint32)
{
    const std::shared_ptr<KLDocument> document = makeMovieDocument(bundlePath);
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (!document || !organizer)
        return;
    document->setDocumentCreator(KLAppInfo::appName());
    const int result = organizer->addDocumentWithoutUIUpdate(document);
    document->writeInfo(document->documentPath());
    if (!isLibraryResultSuccess(result)) {
        writeOutsideLibrary(document, result);
        return;
    }
    postCreation({ document });
}

void KLEngine::renameDocument(const Document &document)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (!organizer || !document)
        return;
    const QString name = organizer->documentName(document);
    if (name != document->documentName())
        organizer->renameDocument(document, name);
}

QString KLEngine::checkIfDefaultFileNameExists(const QString &name)
{
    const QString images = KLAppInfo::packageLocation() + u'/' + kImageFolderName;
    if (!QFileInfo(images).isDir())
        platform::FileUtilities::createDirectory(images).ignore("the name is answered as it is then");
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    return QFileInfo(images).isDir() && organizer ? organizer->generateUniqueNameForDocumentGivenName(name) : name;
}

double KLEngine::selectedDocumentDuration() const
{
    const QStringList selection = selectedDocuments();
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (selection.isEmpty() || !organizer)
        return 0.0;
    const Document document = organizer->documentForKey(selection.first());
    return document ? document->documentDuration() : 0.0;
}

// --- Actions and shared state -------------------------------------------------------------------------------

void KLEngine::executeAction(const QString &actionId)
{
    mActionManager.executeAction(actionId);
    platform::NotificationCenter::defaultCenter().post(kKLToolDidExecuteNotification, nullptr,
                                                       actionId.isEmpty() ? QVariantMap() : QVariantMap { { kKLToolActionIdKey, actionId } });
}

void KLEngine::executeAction(const QString &actionId, const QVariantMap &info)
{
    mActionManager.executeAction(actionId, info);
    platform::NotificationCenter::defaultCenter().post(kKLToolDidExecuteNotification, nullptr,
                                                       actionId.isEmpty() ? QVariantMap() : QVariantMap { { kKLToolActionIdKey, actionId } });
}

void KLEngine::zoomDidChange(const platform::Notification &notification)
{
    const double percent = notification.userInfo.value(kZoomFactorKey).toDouble();
    mZoomFactor = percent / 100.0;
    const Document active = activeDocument();
    if (active && notification.sender == active.get())
        active->setZoomRatioInPercentage(percent);
}

QString KLEngine::activeCollectionKey() const
{
    std::lock_guard lock(mStateLock);
    return mActiveCollectionKey;
}

void KLEngine::setActiveCollectionKey(const QString &key)
{
    std::lock_guard lock(mStateLock);
    mActiveCollectionKey = key;
}

KLEngine::Document KLEngine::activeDocument() const
{
    std::lock_guard lock(mStateLock);
    return mActiveDocument;
}

void KLEngine::setActiveDocument(const Document &document)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // The document shown before goes only once the lock is free: its last
    // owner may be the engine, and a document that ends asks the engine
    // which document is active.
    Document previous = document;
    {
        std::lock_guard lock(mStateLock);
        mActiveDocument.swap(previous);
    }
    previous.reset();
    // Badges count on in the document shown; a document without counters
    // (a movie) leaves the number tool none.
    KLNumberStyleGenerator::sharedInstance().setActiveDocument(
        std::dynamic_pointer_cast<KLNumberingDocument>(document));
}

QStringList KLEngine::selectedDocuments() const
{
    std::lock_guard lock(mStateLock);
    return mSelectedDocuments;
}

void KLEngine::setSelectedDocuments(const QStringList &keys)
{
    std::lock_guard lock(mStateLock);
    mSelectedDocuments = keys;
}
