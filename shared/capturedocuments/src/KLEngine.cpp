/*
 * Turns captures, recordings and blank canvases into documents, has the organizer write and list
 * them, and announces those that were listed. addToLibrary is the main path: the bundle is written
 * first, a row is added only after the write succeeded, and callers go on in a callback that
 * learns whether the document was listed. Failures end in an alert, with one text for a bundle
 * that was not written and another for one that was written but refused. The active document, the
 * selection and the active collection key are shared state behind mStateLock, and their getters
 * hand out copies.
 */
#include "shared/capturedocuments/KLEngine.h"

#include "shared/capturedocuments/KLCaptureDocumentFactory.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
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

// The organizer names a new document and gives it its bundle.
void placeInLibrary(const std::shared_ptr<KLImageDocument> &document)
{
    // Without an organizer the document gets no place in the library here; addToLibrary later
    // reports such a document as not written.
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer())
        organizer->setDocumentPath(document);
}

} // namespace

KLEngine &KLEngine::sharedEngine()
{
    // Built on the first call, which C++ makes thread-safe, and destroyed at program exit. Nothing
    // run from the constructor may call sharedEngine() again, because re-entering the
    // initialisation is undefined behaviour.
    static KLEngine engine;
    return engine;
}

KLEngine::KLEngine()
    : mActionManager(this)
{
    // The callback captures this, so the registration must not outlive the engine; mZoomObserver
    // keeps its handle.
    mZoomObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kZoomValuesDidChange, [this](const platform::Notification &notification) { zoomDidChange(notification); });
    KLMovieDocuments::setShared(&mMovieDocuments);
}

KLEngine::~KLEngine()
{
    // The destructor body runs before the members are destroyed, so the shared pointer is cleared
    // while mMovieDocuments still exists and never points at a dead object.
    KLMovieDocuments::setShared(nullptr);
}

// --- Documents ------------------------------------------------------------------------------------------------

std::shared_ptr<KLImageDocument> KLEngine::createDocumentWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                                        qint32 captureSource, const QString &name,
                                                                        const QByteArray &encodedImage,
                                                                        const QImage &thumbnail)
{
    // placeInLibrary goes along as a callback, so it is the factory that fixes the moment at which
    // the document gets its name and bundle path.
    return KLCaptureDocumentFactory::documentWithCanvasRect(canvasRect, image, captureSource, name, placeInLibrary,
                                                            encodedImage, thumbnail);
}

std::shared_ptr<KLImageDocument> KLEngine::createDocumentFromCIImage(const QImage &image, qint32 captureSource,
                                                                     const QString &name)
{
    // The empty rectangle carries no canvas size; the picture has to supply it.
    std::shared_ptr<KLImageDocument> document = createDocumentWithCanvasRect(QRectF(), image, captureSource, name);
    document->setDocumentCreator(KLAppInfo::appName());
    return document;
}

// Every branch ends in one call of added: false when there is no organizer, no key or a failed
// write, otherwise the answer of addRow. createDocumentWithInfo counts on that single call per
// document. The branch without a key calls it before this function returns, so a caller must have
// its own state ready first.
void KLEngine::addToLibrary(const Document &document, std::function<void(bool listed)> added)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    // A key that is already set is kept, as for a blank document that got one from buildDocument.
    if (organizer && document->documentKey().isEmpty())
        document->setDocumentKey(organizer->generateDocumentKey());
    if (!organizer || document->documentKey().isEmpty()) {
        tellNotWritten(document, platform::Error::make(kDocumentErrorDomain, kDocumentContentError, QStringLiteral("The library gives no key for a new document.")));
        added(false);
        return;
    }
    // The copy of the shared pointer in the lambda keeps the document alive until the write has
    // reported back.
    organizer->createPhysicalDocumentInstance(document, [document, added = std::move(added)](const platform::Error &error) {
        if (error) {
            tellNotWritten(document, error);
            added(false);
            return;
        }
        added(addRow(document));
    });
}

bool KLEngine::addRow(const Document &document)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    // A missing organizer counts as kLibraryResultError, so the user hears of it in the same way
    // as of a refusal. The bundle must be written by now, since the alert says that the capture
    // was saved.
    const int result = organizer ? organizer->addDocument(document) : kLibraryResultError;
    if (isLibraryResultSuccess(result))
        return true;
    tellNotListed(document, result);
    return false;
}

void KLEngine::tellNotListed(const Document &document, int result)
{
    // Never lost: the bundle lies where the library's next load lists it.
    qCWarning(lcEngine) << "A new document was refused by the library (" << result << "):" << document->documentPath();
    KLAlertRequest alert;
    alert.messageText = QStringLiteral("The capture could not be added to the library.");
    alert.informativeText = QStringLiteral("It was saved as \u201c%1\u201d and appears in the library when the library is "
                                           "next opened (error %2).")
                                .arg(document->documentPath())
                                .arg(result);
    alert.defaultButton = QStringLiteral("OK");
    KLAlertPresenter::show(alert);
}

void KLEngine::tellNotWritten(const Document &document, const platform::Error &error)
{
    qCWarning(lcEngine).noquote() << "A new document could not be written:" << document->documentPath()
                                  << error.localizedDescription();
    const QString reason = error.userInfo().value(platform::kLocalizedFailureReasonKey).toString();
    KLAlertRequest alert;
    alert.messageText = QStringLiteral("The capture could not be saved.");
    // A full disk gets its own sentence. Otherwise the failure reason is quoted, and an error
    // without a reason shows its own description instead.
    alert.informativeText = KLDocument::isDiskFullError(error)
        ? QStringLiteral("There is no room left on the library's disk.")
        : reason.isEmpty() ? error.localizedDescription()
                           : QStringLiteral("The library could not be written: %1.").arg(reason);
    alert.defaultButton = QStringLiteral("OK");
    KLAlertPresenter::show(alert);
}

void KLEngine::postCreation(const QList<Document> &documents)
{
    // Nothing is posted for an empty list, so createDocumentWithInfo can call this even when the
    // library refused every capture.
    if (documents.isEmpty())
        return;
    QVariantList list;
    for (const Document &document : documents)
        list.append(QVariant::fromValue(document));
    platform::NotificationCenter::defaultCenter().post(kKLDocumentCreationNotification, this,
                                                       { { kKLDocumentCreatedListKey, list }, { kKLDocumentCreationInternalSourceKey, false } });
}

// Returns all documents at once, listed or not, while done gets only the listed ones later. With
// three captures of which the second is refused, three documents are returned, done receives the
// first and third, and the clipboard picture is that of the third.
QList<std::shared_ptr<KLImageDocument>> KLEngine::createDocumentWithInfo(const QList<KLCaptureInfo> &captures,
                                                                         qint32 captureSource,
                                                                         std::function<void(const QList<Document> &listed)> done)
{
    // Announced together, in the order of the captures, once every one of
    // them is written and listed (or not).
    struct Pending
    {
        // Shared by the callbacks of one batch through a shared_ptr. The three lists run in
        // parallel: the same index means the same capture in each of them.
        QList<std::shared_ptr<KLImageDocument>> documents;
        QList<QImage> images;
        QList<bool> listed;
        // Documents whose callback has not come yet; the callback that brings this to 0 finishes
        // the batch.
        qsizetype outstanding = 0;
    };
    const auto pending = std::make_shared<Pending>();
    for (const KLCaptureInfo &capture : captures) {
        std::shared_ptr<KLImageDocument> document
            = KLCaptureDocumentFactory::documentOfCapture(capture, captureSource, placeInLibrary);
        pending->documents.append(document);
        pending->images.append(capture.capturedImage);
        pending->listed.append(false);
    }
    // Set in full before the first addToLibrary, whose callback may come before the call returns.
    // Counting up inside the loop below could reach 0 after the first document and announce the
    // batch too early.
    pending->outstanding = pending->documents.size();
    // Without captures the loop below never runs and no callback comes, so done is answered here.
    if (pending->documents.isEmpty() && done)
        done({});
    for (qsizetype index = 0; index < pending->documents.size(); ++index) {
        addToLibrary(pending->documents.at(index), [this, pending, index, captureSource, done](bool listed) {
            // Callbacks may arrive in any order; each fills its own slot, and the list of created
            // documents is built from the slots, in capture order.
            pending->listed[index] = listed;
            if (--pending->outstanding > 0)
                return;
            QList<Document> created;
            QImage lastImage;
            for (qsizetype i = 0; i < pending->documents.size(); ++i) {
                if (pending->listed.at(i)) {
                    created.append(pending->documents.at(i));
                    lastImage = pending->images.at(i);
                }
            }
            // Only the last listed capture goes to the clipboard, never a blank canvas, and only
            // when the user default equals 1.
            if (captureSource != kBlankCanvas && !created.isEmpty() && mCaptureClipBoardHandler
                && KLUserDefaults::integerForKey(kCopyCaptureToClipBoard) == 1) {
                mCaptureClipBoardHandler->setCaptureClipBoardForDocument(created.last());
                mCaptureClipBoardHandler->setUpCaptureClipBoard(lastImage);
            }
            postCreation(created);
            if (done)
                done(created);
        });
    }
    return pending->documents;
}

void KLEngine::createBlankDocumentWithWidth(qreal width, qreal height, const QString &name)
{
    const QSizeF size(width, height);
    // The null image makes the rectangle the source of the canvas size.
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
        // The map goes in with the summary values and is read again afterwards for the key. If no
        // key is in it, the document's key becomes empty and addToLibrary generates one.
        organizer->buildDocument(document, info);
        document->setDocumentKey(info.value(kDocumentKey).toString());
    }
    addToLibrary(document, [this, document](bool listed) {
        // Organizer and active collection are looked up when the write has ended, not when the
        // document was asked for. A user who switches collections in between gets the document in
        // the new one.
        KLOrganizerDocuments *library = KLOrganizerDocuments::sharedOrganizer();
        if (!listed || !library)
            return;
        library->addDocumentFromDefaultCollection(document->documentKey(), activeCollectionKey());
        postCreation({ document });
    });
}

std::shared_ptr<KLDocument> KLEngine::makeMovieDocument(const QString &bundlePath, qint32 captureSource)
{
    // The bundle's extension decides: one the app does not handle gives null, and both callers
    // then stop before anything is saved or listed.
    if (!KLAppInfo::isCompatibleAppExtension(QFileInfo(bundlePath).suffix()))
        return nullptr;
    const std::shared_ptr<KLDocument> document = KLCaptureDocumentFactory::documentOfRecording(bundlePath, captureSource);
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer())
        organizer->setDocumentPath(document);
    return document;
}

void KLEngine::createMovieDocumentFromPath(const QString &bundlePath, qint32 captureSource)
{
    const std::shared_ptr<KLDocument> document = makeMovieDocument(bundlePath, captureSource);
    if (!document)
        return;
    // The name is settled before addToLibrary, so the write and the library row both see the final
    // one.
    renameDocument(document);
    addToLibrary(document, [this, document](bool listed) {
        if (listed)
            postCreation({ document });
    });
}

// Does in one pass before returning what createMovieDocumentFromPath leaves to a callback: save,
// add the row, announce. renameDocument is not part of this path.
void KLEngine::createMovieDocumentQuicklyFromFilePath(const QString &bundlePath, qint32 captureSource)
{
    const std::shared_ptr<KLDocument> document = makeMovieDocument(bundlePath, captureSource);
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (!document || !organizer)
        return;
    // The bundle first, here and now as the program ends: a row only for a bundle that is whole.
    if (!document->saveDocument()) {
        tellNotWritten(document, document->lastSaveError());
        return;
    }
    const int result = organizer->addDocumentWithoutUIUpdate(document);
    if (isLibraryResultSuccess(result))
        postCreation({ document });
    else
        tellNotListed(document, result);
}

void KLEngine::renameDocument(const Document &document)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (!organizer || !document)
        return;
    // Asks the organizer which name the document should have and renames only on a difference, so
    // a name that already fits costs nothing.
    const QString name = organizer->documentName(document);
    if (name != document->documentName())
        organizer->renameDocument(document, name);
}

// Gives the name made unique by the organizer. The name comes back unchanged when there is no
// organizer or the image folder neither exists nor can be created; the second isDir test is what
// notices a failed creation.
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
    // Only the first selected key counts. An empty selection, a missing organizer or a key without
    // a document all give 0.0.
    if (selection.isEmpty() || !organizer)
        return 0.0;
    const Document document = organizer->documentForKey(selection.first());
    return document ? document->documentDuration() : 0.0;
}

// --- Actions and shared state -------------------------------------------------------------------------------

void KLEngine::executeAction(const QString &actionId)
{
    // The notification goes out after the action manager has returned. An empty id is left out of
    // it, so observers must cope with a missing kKLToolActionIdKey.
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
    // The notification carries a percentage: 150 makes mZoomFactor 1.5, while the document is
    // given the 150 itself. The engine takes its factor from any sender, but the active document's
    // ratio changes only for a notification that document sent.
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
    // The returned shared_ptr keeps the document alive for the caller even if another one becomes
    // active in the meantime.
    std::lock_guard lock(mStateLock);
    return mActiveDocument;
}

// Changed on the main thread only; the lock is there for readers on other threads. Null is
// accepted and leaves neither the engine nor the number tool with a document.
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
