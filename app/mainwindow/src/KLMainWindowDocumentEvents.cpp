/*
 * Turns notifications about documents and collections into changes of the main window, for as long
 * as the observers made in the constructor live. A new document may first end a capture layout,
 * then decides which collection is active, and last is selected or opened. A failed save is passed
 * to the main thread and ends in a sheet, with one flag keeping a second from opening over it. The
 * current layout in the shared parts steers most of this, and it can change in the middle of a
 * handler, because the switcher called here changes it.
 */
#include "KLMainWindowDocumentEvents.h"

#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLMainWindowLayoutSwitcher.h"
#include "KLMainWindowLogging.h"
#include "KLMainWindowParts.h"
#include "KLMainWindowSelection.h"
#include "KLMainWindowStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLActiveCollectionAction.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"

#include <QFileInfo>
#include <QMessageBox>

#include <cerrno>

namespace {

using Document = std::shared_ptr<KLDocument>;

// Entries that hold no document or a null one are left out, and a missing key gives an empty list,
// so callers need only test for emptiness.
QList<Document> documentsOf(const QVariant &list)
{
    QList<Document> documents;
    for (const QVariant &value : list.toList())
        if (auto document = value.value<Document>())
            documents.append(document);
    return documents;
}

// The save failed for want of room on the disk.
bool isDiskFull(const platform::Error &error)
{
    // Ends the recursion below for an error that was never set.
    if (error.isNull())
        return false;
    // Codes mean something only within their domain, so both are compared, here and for ENOSPC.
    if (error.domain() == platform::kFileErrorDomain && error.code() == platform::FileUtilities::DiskFullError)
        return true;
    if (error.code() == ENOSPC && error.domain() == QStringLiteral("NSPOSIXErrorDomain"))
        return true;
    // File errors often wrap the system's one. If an outer error matches neither test but carries
    // ENOSPC beneath it, the second round answers true. Without an underlying error canConvert is
    // false and the search ends.
    const QVariant underlying = error.userInfo().value(platform::kUnderlyingErrorKey);
    return underlying.canConvert<platform::Error>() && isDiskFull(underlying.value<platform::Error>());
}

// The system's cause of a failed write ("Read-only file system"), when the
// error or one below it names it.
QString failureReason(const platform::Error &error)
{
    if (error.isNull())
        return {};
    // The outermost reason wins; errors below are asked only when this one names none. An empty
    // result makes the sheet fall back to its general message.
    if (const QString reason = error.userInfo().value(platform::kLocalizedFailureReasonKey).toString(); !reason.isEmpty())
        return reason;
    const QVariant underlying = error.userInfo().value(platform::kUnderlyingErrorKey);
    return underlying.canConvert<platform::Error>() ? failureReason(underlying.value<platform::Error>()) : QString();
}

// A library location where something other than a folder the user may
// read and write lies.
bool isUnusableLibraryPath(const QString &path)
{
    const QFileInfo info(path);
    // A place where nothing exists yet is not counted as unusable; only something that is there
    // and in the way is.
    if (path.isEmpty() || !info.exists())
        return false;
    // A plain file at the path gives true, as does a folder that lacks either permission.
    return !info.isDir() || !platform::FileUtilities::isReadableByUser(path)
        || !platform::FileUtilities::isWritableByUser(path);
}

// The handling of a notice posted on another thread runs on the main
// thread, the poster waiting.
void onMainThread(const std::function<void()> &handler)
{
    // Run directly when already there: a synchronous dispatch from the main thread would wait for
    // itself.
    if (platform::isMainThread())
        handler();
    else
        platform::dispatchMainSync(handler);
}

} // namespace

// The handlers capture this, so the object must stay where it was made. The tokens are the last
// member declared and so the first destroyed, before the presenter and flags the handlers use.
KLMainWindowDocumentEvents::KLMainWindowDocumentEvents(KLMainWindowParts &parts, KLMainWindowLayoutSwitcher &switcher,
                                                       KLMainWindowSelection &selection, QWidget &window,
                                                       const void *sender)
    : mParts(parts), mSwitcher(switcher), mSelection(selection), mWindow(window), mSender(sender)
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    auto observe = [this, &center](const QString &name, std::function<void(const platform::Notification &)> handler) {
        mObservers.push_back(center.addObserver(name, std::move(handler)));
    };
    observe(kKLActiveCollectionChangedNotification, [this](const auto &n) { didChangeActiveCollection(n); });
    observe(kDocumentSaveNotification, [this](const auto &n) { didSaveDocument(n); });
    // The inner lambda borrows the notification by reference, which holds only because
    // onMainThread does not return until the handler has run.
    observe(kKLDocumentCreationNotification, [this](const auto &n) { onMainThread([&] { didCreateNewDocument(n); }); });
    observe(kKLDocumentDeletionNotification, [this](const auto &n) { onMainThread([&] { didDeleteDocument(n); }); });
    observe(kKLDocumentSelectionNotification, [this](const auto &) { mParts.validateToolbar(); });
    observe(kActiveDocumentWillChangeNotification, [this](const auto &) {
        // The edit mode controller is made on switching to the edit layout, so it can be null
        // here.
        if (mParts.editMode)
            mParts.editMode->willChangeActiveDocument();
    });
    observe(kActiveDocumentChangedNotification, [this](const auto &) { mSelection.didChangeActiveDocument(); });
    observe(kKLDocumentLoadNotification, [this](const auto &n) { mSelection.didLoadDocument(n); });
}

void KLMainWindowDocumentEvents::didCreateNewDocument(const platform::Notification &notification)
{
    const QList<Document> created = documentsOf(notification.userInfo.value(kKLDocumentCreatedListKey));
    // When several documents arrive together, the last one is selected or opened; with three, that
    // is the third.
    const Document document = created.isEmpty() ? nullptr : created.last();
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    const bool movie = document && document->documentMediaType() == kMovieMediaType;
    // Movies and other documents have separate default collections. Without an organizer the key
    // stays empty, and no collection is activated further down.
    const QString collection = !organizer ? QString()
        : movie                           ? organizer->collectionsManager().defaultVideoCollectionKey()
                                          : organizer->collectionsManager().defaultCollectionKey();
    // Noted before returnFromCaptureLayout can change it; the camera and phone test below needs
    // the layout the capture was made in.
    const qint32 layoutBefore = mParts.layout;

    // A notice without a document is treated as a screen capture, so it too ends a capture session
    // and leaves its layout.
    const qint32 type = document ? document->documentType() : kHelperScreenCapture;
    if (type == kHelperScreenCapture || type == kImportedItem || type == kScreenRecording) {
        // The sessions are ended before the layout that shows them is left.
        if (mParts.deviceCapture)
            mParts.deviceCapture->terminateSession();
        if (mParts.webCapture)
            mParts.webCapture->terminateWebCaptureSession();
        // Relies on the order of the layout constants: each value from kWebCaptureLayout up is
        // taken for a capture layout.
        if (mParts.layout >= KLMainLayout::kWebCaptureLayout)
            mSwitcher.returnFromCaptureLayout();
    }

    KLEngine &engine = KLEngine::sharedEngine();
    const KLCollection *active = organizer ? organizer->collectionsManager().collectionForKey(engine.activeCollectionKey())
                                           : nullptr;
    // True only if the document is already listed in the active collection; a missing document,
    // organizer or collection makes it false.
    const bool inActive = document && active && active->indexOfDocumentForKey(document->documentKey()) != KLOrganizerHandler::kNotFound;
    if (!inActive && !collection.isEmpty()) {
        // The document is not listed in the active collection, so its default collection is
        // activated as a whole instead of adding single items to the browser.
        KLActiveCollectionAction::executeActivateCollection(collection, mSender);
    } else if (inActive && layoutBefore != KLMainLayout::kCameraLayout && layoutBefore != KLMainLayout::kPhoneLayout) {
        // The active collection stays, so the browser is told what to add: all of the new
        // documents, not just the last. After the camera or phone layout no such notice is sent.
        QVariantList list;
        for (const Document &each : created)
            list.append(QVariant::fromValue(each));
        platform::NotificationCenter::defaultCenter().post(kKLDocumentAddNotification, mSender, { { kKLDocumentAddListKey, list } });
    }

    // The layout is read afresh, as the calls above may have changed it. The browser is shown if
    // either value is the organizer, but the selection moves only if the organizer is the current
    // one.
    if (mParts.layout == KLMainLayout::kOrganizerLayout || mParts.cachedLayout == KLMainLayout::kOrganizerLayout) {
        mSwitcher.showThumbnailBrowserAnimated(false, [] {});
        if (mParts.layout == KLMainLayout::kOrganizerLayout && document) {
            // Set before the notice goes out, so that its observers, the toolbar check registered
            // above among them, read the new selection.
            engine.setSelectedDocuments({ document->documentKey() });
            platform::NotificationCenter::defaultCenter().post(
                kKLDocumentSelectionNotification, mSender,
                { { kKLDocumentSelectionListKey, QVariantList { QVariant::fromValue(document) } } });
        }
    }
    // Not an else: with the organizer as one of the two values and the edit layout as the other,
    // both blocks run.
    if (mParts.layout == KLMainLayout::kEditLayout || mParts.cachedLayout == KLMainLayout::kEditLayout)
        KLDocumentActiveAction::executeActivateDocument(document);
}

void KLMainWindowDocumentEvents::didDeleteDocument(const platform::Notification &notification)
{
    // Works on a copy: the list of deleted documents is entered under the key for removal as well,
    // and the other entries travel on unchanged.
    QVariantMap userInfo = notification.userInfo;
    if (userInfo.contains(kKLDocumentDeleteListKey))
        userInfo.insert(kKLDocumentRemoveListKey, userInfo.value(kKLDocumentDeleteListKey));
    platform::NotificationCenter::defaultCenter().post(kKLDocumentRemoveNotification, mSender, userInfo);
}

void KLMainWindowDocumentEvents::didSaveDocument(const platform::Notification &notification)
{
    // A notice without the state key converts to false and is thus handled as a failure.
    if (notification.userInfo.value(kDocumentSaveStateKey).toBool())
        return;
    const platform::Error error = notification.userInfo.value(kDocumentSaveErrorKey).value<platform::Error>();
    // Saves may report from another thread, while the sheet belongs to the main one. The error is
    // copied into the lambda, as the notification may be gone when it runs.
    platform::dispatchMain([this, error] { didSaveDocumentWithError(error); });
}

// One sheet at a time: failures while it is up show nothing more.
void KLMainWindowDocumentEvents::didSaveDocumentWithError(const platform::Error &error)
{
    // Such failures are not logged either, since the return comes before the warning.
    if (mErrorSheetIsVisible)
        return;
    // Raised before the presenter is called: one that calls done at once must find the flag up, or
    // it would stay up afterwards.
    mErrorSheetIsVisible = true;
    const int code = isDiskFull(error) ? kDiskFullErrorSheet : kSaveFailedErrorSheet;
    if (!error.isNull())
        qCWarning(lcMainWindow).noquote() << "a document was not saved:" << error.localizedDescription();
    // A presenter has to call this in the end; until then further failed saves stay silent.
    auto done = [this] { mErrorSheetIsVisible = false; };
    if (mErrorSheetPresenter)
        mErrorSheetPresenter(code, done);
    else
        showDefaultErrorSheet(code, failureReason(error), done);
}

void KLMainWindowDocumentEvents::showDefaultErrorSheet(int code, const QString &reason, std::function<void()> done)
{
    const bool full = code == kDiskFullErrorSheet;
    auto *sheet = new QMessageBox(&mWindow);
    // Nobody keeps the pointer, so the box deletes itself on closing.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setText(localizedMainWindowString(full ? QStringLiteral("DiskFullSheetTitle") : QStringLiteral("SaveFailedSheetTitle")));
    // A full disk has its own message, and the system's reason is then not shown.
    if (full)
        sheet->setInformativeText(localizedMainWindowString(QStringLiteral("DiskFullSheetMessage")));
    else if (!reason.isEmpty())
        sheet->setInformativeText(formattedMainWindowString(QStringLiteral("SaveFailedReasonSheetMessage"), { reason }));
    else
        sheet->setInformativeText(localizedMainWindowString(QStringLiteral("SaveFailedSheetMessage")));
    sheet->addButton(localizedMainWindowString(QStringLiteral("OK")), QMessageBox::AcceptRole);
    // finished comes however the box is dismissed, by the button or by Escape, so the flag is
    // lowered in each case.
    QObject::connect(sheet, &QMessageBox::finished, sheet, [done = std::move(done)] { done(); });
    // Unlike exec(), open() returns at once, so the caller goes on while the sheet is up.
    sheet->open();
}

void KLMainWindowDocumentEvents::didChangeActiveCollection(const platform::Notification &notification)
{
    const QString collection = KLEngine::sharedEngine().activeCollectionKey();
    // The sender tells whether the browser itself made the change. In the edit layout such a
    // change is not loaded back into it; in the organizer the collection is loaded whoever sent
    // the notice.
    const bool fromTray = mParts.browser && notification.sender == mParts.browser.get();
    if (mParts.browser
        && (mParts.layout == KLMainLayout::kOrganizerLayout || (mParts.layout == KLMainLayout::kEditLayout && !fromTray)))
        mParts.browser->loadInputCollection(collection, true);
    mParts.validateToolbar();
}

void KLMainWindowDocumentEvents::warnOfUnwritableLibrary()
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    if (mWarnedOfUnwritableLibrary || !organizer || !isUnusableLibraryPath(KLUserDefaults::stringForKey(kPackageLocationKey)))
        return;
    // With nothing in the default collection there is no warning. The flag stays down, so a later
    // closing, with captures by then, can still warn.
    if (organizer->collectionsManager().numberOfDocumentsFromCollectionForKey(
            organizer->collectionsManager().defaultCollectionKey())
        <= 0)
        return;
    // Kept for this object's lifetime: closing the window again does not repeat the alert.
    mWarnedOfUnwritableLibrary = true;
    KLAlertRequest alert;
    alert.messageText = localizedMainWindowString(QStringLiteral("SAVE_NOT_SUCCESSFULL_TITLE"));
    alert.informativeText = formattedMainWindowString(QStringLiteral("SAVE_NOT_SUCCESSFULL_MSG"), { KLAppInfo::appName() });
    alert.defaultButton = localizedMainWindowString(QStringLiteral("OK"));
    alert.asSheetOnMainWindow = true;
    KLAlertPresenter::show(alert);
}
