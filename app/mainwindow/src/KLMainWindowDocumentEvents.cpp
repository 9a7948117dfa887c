// Where the library's document notices reach the interface: new, deleted
// and saved documents, the active collection and document, loads, the
// browser's selection; and the routing of editing commands and of the
// keyboard focus to the active layout.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLBaseInfoController.h"
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowKeys.h"
#include "app/mainwindow/KLSourceList.h"
#include "app/mainwindow/KLTopBar.h"

#include "KLMainWindowLogging.h"
#include "KLMainWindowStrings.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLToolsPosition.h"
#include "shared/library/KLActiveCollectionAction.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"

#include <QMainWindow>
#include <QMessageBox>

#include <cerrno>

namespace {

QList<KLMainWindowController::Document> documentsOf(const QVariant &list)
{
    QList<KLMainWindowController::Document> documents;
    for (const QVariant &value : list.toList())
        if (auto document = value.value<KLMainWindowController::Document>())
            documents.append(document);
    return documents;
}

// The save failed for want of room on the disk.
bool isDiskFull(const platform::Error &error)
{
    if (error.isNull())
        return false;
    if (error.domain() == platform::kFileErrorDomain && error.code() == platform::FileUtilities::DiskFullError)
        return true;
    if (error.code() == ENOSPC && error.domain() == QStringLiteral("NSPOSIXErrorDomain"))
        return true;
    const QVariant underlying = error.userInfo().value(platform::kUnderlyingErrorKey);
    return underlying.canConvert<platform::Error>() && isDiskFull(underlying.value<platform::Error>());
}

// The system's cause of a failed write ("Read-only file system"), when the
// error or one below it names it.
QString failureReason(const platform::Error &error)
{
    if (error.isNull())
        return {};
    if (const QString reason = error.userInfo().value(platform::kLocalizedFailureReasonKey).toString(); !reason.isEmpty())
        return reason;
    const QVariant underlying = error.userInfo().value(platform::kUnderlyingErrorKey);
    return underlying.canConvert<platform::Error>() ? failureReason(underlying.value<platform::Error>()) : QString();
}

// The handling of a notice posted on another thread runs on the main
// thread, the poster waiting.
void onMainThread(const std::function<void()> &handler)
{
    if (platform::isMainThread())
        handler();
    else
        platform::dispatchMainSync(handler);
}

} // namespace

void KLMainWindowController::observeDocuments()
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    auto observe = [this, &center](const QString &name, std::function<void(const platform::Notification &)> handler) {
        mObservers.push_back(center.addObserver(name, std::move(handler)));
    };
    observe(kKLActiveCollectionChangedNotification, [this](const auto &n) { didChangeActiveCollection(n); });
    observe(kDocumentSaveNotification, [this](const auto &n) { didSaveDocument(n); });
    observe(kKLDocumentCreationNotification, [this](const auto &n) { onMainThread([&] { didCreateNewDocument(n); }); });
    observe(kKLDocumentDeletionNotification, [this](const auto &n) { onMainThread([&] { didDeleteDocument(n); }); });
    observe(kKLDocumentSelectionNotification, [this](const auto &) { validateToolbar(); });
    observe(kActiveDocumentWillChangeNotification, [this](const auto &) {
        if (mEditModeController)
            mEditModeController->willChangeActiveDocument();
    });
    observe(kActiveDocumentChangedNotification, [this](const auto &) { didChangeActiveDocument(); });
    observe(kKLDocumentLoadNotification, [this](const auto &n) { didLoadDocument(n); });
    observe(kToolsPositionChanged, [this](const auto &n) { setToolsPosition(n); });
    observe(kActivateKelvanoNotification, [this](const auto &) { showKelvano(); });
}

void KLMainWindowController::didCreateNewDocument(const platform::Notification &notification)
{
    const QList<Document> created = documentsOf(notification.userInfo.value(kKLDocumentCreatedListKey));
    const Document document = created.isEmpty() ? nullptr : created.last();
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    const bool movie = document && document->documentMediaType() == kMovieMediaType;
    const QString collection = !organizer ? QString()
        : movie                           ? organizer->collectionsManager().defaultVideoCollectionKey()
                                          : organizer->collectionsManager().defaultCollectionKey();
    const qint32 layoutBefore = mMainWindowLayout;

    const qint32 type = document ? document->documentType() : kHelperScreenCapture;
    if (type == kHelperScreenCapture || type == kImportedItem || type == kScreenRecording) {
        if (mExternalDeviceCaptureController)
            mExternalDeviceCaptureController->terminateSession();
        if (mWebCaptureController)
            mWebCaptureController->terminateWebCaptureSession();
        if (mMainWindowLayout >= kWebCaptureLayout) {
            switchActiveLayout(mCachedWindowLayout == kNoLayout ? kOrganizerLayout : mCachedWindowLayout, {}, [] {});
            mCachedWindowLayout = kNoLayout;
        }
    }

    KLEngine &engine = KLEngine::sharedEngine();
    const KLCollection *active = organizer ? organizer->collectionsManager().collectionForKey(engine.activeCollectionKey())
                                           : nullptr;
    const bool inActive = document && active && active->indexOfDocumentForKey(document->documentKey()) != KLOrganizerHandler::kNotFound;
    if (!inActive && !collection.isEmpty()) {
        KLActiveCollectionAction::executeActivateCollection(collection, this);
    } else if (inActive && layoutBefore != kCameraLayout && layoutBefore != kPhoneLayout) {
        QVariantList list;
        for (const Document &each : created)
            list.append(QVariant::fromValue(each));
        platform::NotificationCenter::defaultCenter().post(kKLDocumentAddNotification, this, { { kKLDocumentAddListKey, list } });
    }

    if (mMainWindowLayout == kOrganizerLayout || mCachedWindowLayout == kOrganizerLayout) {
        showThumbnailBrowserAnimated(false, [] {});
        if (mMainWindowLayout == kOrganizerLayout && document) {
            engine.setSelectedDocuments({ document->documentKey() });
            platform::NotificationCenter::defaultCenter().post(
                kKLDocumentSelectionNotification, this,
                { { kKLDocumentSelectionListKey, QVariantList { QVariant::fromValue(document) } } });
        }
    }
    if (mMainWindowLayout == kEditLayout || mCachedWindowLayout == kEditLayout)
        KLDocumentActiveAction::executeActivateDocument(document);
}

void KLMainWindowController::didDeleteDocument(const platform::Notification &notification)
{
    QVariantMap userInfo = notification.userInfo;
    if (userInfo.contains(kKLDocumentDeleteListKey))
        userInfo.insert(kKLDocumentRemoveListKey, userInfo.value(kKLDocumentDeleteListKey));
    platform::NotificationCenter::defaultCenter().post(kKLDocumentRemoveNotification, this, userInfo);
}

void KLMainWindowController::didSaveDocument(const platform::Notification &notification)
{
    if (notification.userInfo.value(kDocumentSaveStateKey).toBool())
        return;
    const platform::Error error = notification.userInfo.value(kDocumentSaveErrorKey).value<platform::Error>();
    platform::dispatchMain([this, error] { didSaveDocumentWithError(error); });
}

// One sheet at a time: failures while it is up show nothing more.
void KLMainWindowController::didSaveDocumentWithError(const platform::Error &error)
{
    if (mErrorSheetIsVisible)
        return;
    mErrorSheetIsVisible = true;
    const int code = isDiskFull(error) ? kDiskFullErrorSheet : kSaveFailedErrorSheet;
    if (!error.isNull())
        qCWarning(lcMainWindow).noquote() << "a document was not saved:" << error.localizedDescription();
    auto done = [this] { didEndErrorSheet(); };
    if (mErrorSheetPresenter)
        mErrorSheetPresenter(code, done);
    else
        showDefaultErrorSheet(code, failureReason(error), done);
}

void KLMainWindowController::showDefaultErrorSheet(int code, const QString &reason, std::function<void()> done)
{
    const bool full = code == kDiskFullErrorSheet;
    auto *sheet = new QMessageBox(mainWindow());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setText(localizedMainWindowString(full ? QStringLiteral("DiskFullSheetTitle") : QStringLiteral("SaveFailedSheetTitle")));
    if (full)
        sheet->setInformativeText(localizedMainWindowString(QStringLiteral("DiskFullSheetMessage")));
    else if (!reason.isEmpty())
        sheet->setInformativeText(formattedMainWindowString(QStringLiteral("SaveFailedReasonSheetMessage"), { reason }));
    else
        sheet->setInformativeText(localizedMainWindowString(QStringLiteral("SaveFailedSheetMessage")));
    sheet->addButton(localizedMainWindowString(QStringLiteral("OK")), QMessageBox::AcceptRole);
    QObject::connect(sheet, &QMessageBox::finished, sheet, [done = std::move(done)] { done(); });
    sheet->open();
}

void KLMainWindowController::didEndErrorSheet()
{
    mErrorSheetIsVisible = false;
}

void KLMainWindowController::didChangeActiveCollection(const platform::Notification &notification)
{
    const QString collection = KLEngine::sharedEngine().activeCollectionKey();
    const bool fromTray = mThumbnailViewController && notification.sender == mThumbnailViewController.get();
    if (mThumbnailViewController
        && (mMainWindowLayout == kOrganizerLayout || (mMainWindowLayout == kEditLayout && !fromTray)))
        mThumbnailViewController->loadInputCollection(collection, true);
    validateToolbar();
}

void KLMainWindowController::didChangeActiveDocument()
{
    const Document active = KLEngine::sharedEngine().activeDocument();
    if (active && !isDocumentLoaded(active) && mEditModeController)
        mEditModeController->hideEditUI();
    if (!active)
        selectDocument(nullptr);
    if (mInfoController)
        mInfoController->didChangeDocument();
    if (active && isDocumentLoaded(active))
        selectDocument(active);
}

void KLMainWindowController::didLoadDocument(const platform::Notification &notification)
{
    const Document active = KLEngine::sharedEngine().activeDocument();
    if (active && notification.sender == active.get() && !mLayoutSwitchAnimationInProgress)
        selectDocument(active);
}

bool KLMainWindowController::isDocumentLoaded(const Document &document) const
{
    return KLDocumentSerializeService::sharedService()->documentLoadState(document)
        == KLDocumentSerializeService::kDocumentLoaded;
}

void KLMainWindowController::selectDocument(const Document &document)
{
    if (!document) {
        willSelectDocument(nullptr);
        didSelectDocument(nullptr, {});
        return;
    }
    const auto service = KLDocumentSerializeService::sharedService();
    const auto state = service->documentLoadState(document);
    willSelectDocument(document);
    if (state == KLDocumentSerializeService::kDocumentLoaded || state == KLDocumentSerializeService::kDocumentLoadFailed)
        didSelectDocument(document, service->documentLoadError(document));
}

void KLMainWindowController::willSelectDocument(const Document &document)
{
    validateToolbar();
    if (mEditModeController)
        mEditModeController->willSelectDocument(document);
    if (mInfoController)
        mInfoController->loadInformationForDocuments({}, mThumbnailViewController ? mThumbnailViewController->collectionKey() : QString());
}

void KLMainWindowController::didSelectDocument(const Document &document, const platform::Error &error)
{
    validateToolbar();
    if (mEditModeController)
        mEditModeController->didSelectDocument(document, error);
    const Document active = KLEngine::sharedEngine().activeDocument();
    if (mThumbnailViewHidden && active && active->documentMediaType() == kMovieMediaType) {
        mThumbnailViewHidden = false;
        hideThumbnailViewBrowserAnimated(true);
    }
    unloadInfoUI();
    if (isInfoShown())
        showInfo(true);
}

void KLMainWindowController::didChangeDocumentSelection(const QStringList &documentKeys, const QVariantMap &userInfo)
{
    static_cast<void>(userInfo);
    KLEngine &engine = KLEngine::sharedEngine();
    engine.setSelectedDocuments(documentKeys);
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    const QList<Document> documents = organizer ? organizer->documentsForKeys(documentKeys) : QList<Document>();
    const QString collection = mThumbnailViewController ? mThumbnailViewController->collectionKey() : QString();
    if (mMainWindowLayout == kEditLayout) {
        if (const Document active = engine.activeDocument(); active && mInfoController)
            mInfoController->loadInformationForDocuments({ active }, collection);
    } else if (documentKeys.size() < 2) {
        unloadInfoUI();
        showInfo(isInfoShown(), documents);
    }
    validateToolbar();
}

// --- Forwarding ---------------------------------------------------------------------------------------------------

void KLMainWindowController::willStartDragAndDrop()
{
    if (mEditModeController)
        mEditModeController->concludePendingEditing();
}

void KLMainWindowController::willExecuteExport()
{
    if (mEditModeController)
        mEditModeController->concludePendingEditing();
}

void KLMainWindowController::didPerformUndo()
{
    if (mEditModeController)
        mEditModeController->didPerformUndo();
}

void KLMainWindowController::didPerformRedo()
{
    if (mEditModeController)
        mEditModeController->didPerformRedo();
}

platform::Responder *KLMainWindowController::firstResponder()
{
    if (mMainWindowLayout == kWebCaptureLayout)
        return mWebCaptureController ? mWebCaptureController->responder() : nullptr;
    if (mMainWindowLayout == kOrganizerLayout || (mThumbnailViewController && mThumbnailViewController->isFirstResponder()))
        return mThumbnailViewController ? mThumbnailViewController->responder() : nullptr;
    if (mMainWindowLayout == kEditLayout && mEditModeController && mEditModeController->acceptsFirstResponder())
        return mEditModeController->firstResponder();
    return nullptr;
}

KLZoomResponder *KLMainWindowController::zoomFirstResponder() const
{
    if (mMainWindowLayout == kEditLayout && mEditModeController && mEditModeController->supportsZoom())
        return mEditModeController->zoomResponder();
    return nullptr;
}

platform::Responder *KLMainWindowController::responderForAction(quint64 action)
{
    return mMainWindowLayout == kEditLayout && mEditModeController ? mEditModeController->responderForAction(action)
                                                                   : nullptr;
}

platform::Responder *KLMainWindowController::responderForDocumentContentEditAction(quint64 action)
{
    return mMainWindowLayout == kEditLayout && mEditModeController
        ? mEditModeController->responderForDocumentContentEditAction(action)
        : nullptr;
}

platform::Responder *KLMainWindowController::responderForDocumentPropertyUpdateAction(quint64 action)
{
    return mMainWindowLayout == kEditLayout && mEditModeController
        ? mEditModeController->responderForDocumentPropertyUpdateAction(action)
        : nullptr;
}

KLMediaEditor *KLMainWindowController::imageEditorViewController()
{
    return mEditModeController ? mEditModeController->imageEditorViewController() : nullptr;
}

bool KLMainWindowController::isDirty() const
{
    return mMainWindowLayout == kEditLayout && mEditModeController && mEditModeController->isEffectDirty();
}

bool KLMainWindowController::isInCropMode() const
{
    return mMainWindowLayout == kEditLayout && mEditModeController && mEditModeController->isCropeMode();
}

void KLMainWindowController::activateEditLayout()
{
    KLEditLayoutActivateAtcion().executeWithCompletionHandler({});
}

bool KLMainWindowController::shouldEnableEditLayout() const
{
    return KLEditLayoutActivateAtcion::shouldEnable();
}

bool KLMainWindowController::shouldEnableVideoEditLayout() const
{
    return KLEditLayoutActivateAtcion::shouldEnableVideoEdit();
}

qint32 KLMainWindowController::activeDocumentMediaType() const
{
    const Document document = mMainWindowLayout == kEditLayout && mEditModeController ? mEditModeController->document()
                                                                                      : nullptr;
    return document ? document->documentMediaType() : -1;
}

bool KLMainWindowController::hasSelectedDocuments() const
{
    return !KLEngine::sharedEngine().selectedDocuments().isEmpty();
}

QList<qint32> KLMainWindowController::sendToMediaTypes() const
{
    QList<qint32> mediaTypes;
    if (mMainWindowLayout == kOrganizerLayout) {
        for (const Document &document : selectedDocumentsListInTheDocumentTray())
            mediaTypes.append(document->documentMediaType());
    } else if (const qint32 edited = activeDocumentMediaType(); edited >= 0) {
        mediaTypes.append(edited);
    }
    return mediaTypes;
}

bool KLMainWindowController::isSelectionSupportedInActiveLayout() const
{
    return mMainWindowLayout == kEditLayout && mEditModeController && mEditModeController->supportsSelectTool();
}

void KLMainWindowController::setKeyViewResopnder()
{
    QWidget *keyView = nullptr;
    if (mMainWindowLayout == kOrganizerLayout && mThumbnailViewController)
        keyView = mThumbnailViewController->keyView();
    else if (mMainWindowLayout == kEditLayout && mEditModeController)
        keyView = mEditModeController->keyView();
    if (keyView)
        keyView->setFocus(Qt::OtherFocusReason);
}

void KLMainWindowController::setDisabledImage()
{
    if (mEditModeController)
        mEditModeController->setDisabledImage();
    if (mLibraryViewController)
        mLibraryViewController->setDisabledImage();
    if (mAppTopBarController)
        mAppTopBarController->setDisabledImage();
}

void KLMainWindowController::setEnabledImage()
{
    if (mEditModeController)
        mEditModeController->setEnabledImage();
    if (mLibraryViewController)
        mLibraryViewController->setEnabledImage();
    if (mAppTopBarController)
        mAppTopBarController->setEnabledImage();
}
