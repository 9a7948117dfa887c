// The library's document notices through the main window, with a real
// library and real documents.
#include "MainWindowTestSupport.h"

#include "LibraryTestSupport.h"

#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLActiveCollectionAction.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

using namespace mainwindowtests;

namespace {

// Sends the document notices (creation, deletion, save results) through the shared notification
// center and checks how the main window answers: it selects, opens or returns to a layout, passes
// removals on, and shows an error sheet. A capture is added to the library before it is announced,
// since the notice carries an existing document. Selection and active document live in the shared
// engine and outlast a controller, so the tests that open a document clear it at the end. The
// helper takes the base pointer so that the QVariant holds exactly the type that observers read
// back.
void announceCreation(const std::shared_ptr<KLDocument> &document)
{
    platform::NotificationCenter::defaultCenter().post(
        kKLDocumentCreationNotification, nullptr,
        { { kKLDocumentCreatedListKey, QVariantList { QVariant::fromValue(document) } } });
}

} // namespace

TEST(MainWindowDocuments, ACaptureCreatedInTheOrganizerBecomesTheOnlySelectedDocument)
{
    // Declared first and therefore destroyed last, after the controller and the parts that work
    // with its documents.
    librarytests::TestLibrary library;
    FakeParts parts;
    auto controller = makeController(parts);
    const QString all = library.organizer().collectionsManager().defaultCollectionKey();
    KLActiveCollectionAction::executeActivateCollection(all, nullptr);
    const auto capture = library.addCapture(QStringLiteral("Morning"));
    QVariantList selectionNotice;
    // Added after the collection is activated, so that selection notices from the activation
    // itself are not recorded.
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentSelectionNotification,
        [&](const platform::Notification &n) { selectionNotice = n.userInfo.value(kKLDocumentSelectionListKey).toList(); });

    announceCreation(capture);

    // Checked straight after the post, with no events processed: on the main thread the notice is
    // handled before post() returns.
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList { capture->documentKey() });
    ASSERT_EQ(selectionNotice.size(), 1);
    EXPECT_EQ(selectionNotice.first().value<std::shared_ptr<KLDocument>>(), capture);
    // Lets remaining layout work finish while the library and the parts still exist.
    settleLayouts(parts);
}

TEST(MainWindowDocuments, ACaptureCreatedInTheEditLayoutOpensInTheEditor)
{
    librarytests::TestLibrary library;
    FakeParts parts;
    auto controller = makeController(parts);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    // Settles with no document open, so the capture below arrives at an editor in its empty state.
    settleLayouts(parts);
    const auto capture = library.addCapture(QStringLiteral("Noon"));

    announceCreation(capture);

    // The document becomes active within the post, while the editor takes it over only as
    // animation time passes; hence the wait that follows.
    EXPECT_EQ(KLEngine::sharedEngine().activeDocument(), capture);
    ASSERT_TRUE(parts.animations.advanceUntil([&] {
        return parts.editor && parts.editor->document() == capture && parts.log.contains(QStringLiteral("editor startEditing"));
    }));
    EXPECT_EQ(controller->editModeController()->document(), capture);
    // The first document after the empty state takes a fresh editor.
    EXPECT_EQ(controller->editModeController()->editorPlaceholderView(), nullptr);
    EXPECT_TRUE(parts.log.contains(QStringLiteral("palette didChangeDocument")));
    // The engine would otherwise hold on to this capture after its library is gone. Settling
    // afterwards lets the effects of the change run while the library still exists.
    KLDocumentActiveAction::setActiveDocument(nullptr);
    librarytests::settle();
}

TEST(MainWindowDocuments, ACaptureCreatedInAWebCaptureReturnsToTheOrganizer)
{
    librarytests::TestLibrary library;
    FakeParts parts;
    auto controller = makeController(parts);
    controller->changeLayout(KLMainLayout::kWebCaptureLayout, {}, {});
    settleLayouts(parts);
    const auto capture = library.addCapture(QStringLiteral("Evening"));

    announceCreation(capture);
    settleLayouts(parts);

    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kOrganizerLayout);
    // The capture's arrival ends the session as a normal return does, so no layout is left
    // remembered.
    EXPECT_EQ(controller->cachedLayout(), KLMainLayout::kNoLayout);
    // The web content is told to terminate and is not merely taken out of the window.
    EXPECT_TRUE(parts.log.contains(QStringLiteral("web terminate")));
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList { capture->documentKey() });
}

// Posted on a worker, handled on the main thread while the worker waits.
TEST(MainWindowDocuments, ADeletionPostedOnAWorkerIsPassedOnAsARemoval)
{
    librarytests::TestLibrary library;
    FakeParts parts;
    auto controller = makeController(parts);
    const auto capture = library.addCapture();
    QVariantList removed;
    bool onMain = false;
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentRemoveNotification, [&](const platform::Notification &n) {
            removed = n.userInfo.value(kKLDocumentRemoveListKey).toList();
            // Records the thread on which the removal is passed on; the deletion itself is posted
            // from the worker.
            onMain = platform::isMainThread();
        });
    bool posted = false;
    std::thread worker([&] {
        platform::NotificationCenter::defaultCenter().post(
            kKLDocumentDeletionNotification, nullptr,
            { { kKLDocumentDeleteListKey, QVariantList { QVariant::fromValue(std::shared_ptr<KLDocument>(capture)) } } });
        posted = true;
    });
    // The main thread has to process events here for the deletion to be handled. Calling join()
    // first would block it while the worker waits for it, and neither would go on.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return posted; }));
    worker.join();
    EXPECT_TRUE(onMain);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.first().value<std::shared_ptr<KLDocument>>(), capture);
}

// Failures while the sheet is up show nothing more; a full disk has its own sheet.
TEST(MainWindowDocuments, SaveFailuresPutUpOneSheetAtATime)
{
    FakeParts parts;
    auto controller = makeController(parts);
    QList<int> sheets;
    std::function<void()> dismiss;
    // Stands in for the real sheet: it records the code and keeps the callback, and the sheet
    // counts as up until dismiss() runs that callback.
    controller->setErrorSheetPresenter([&](int code, std::function<void()> done) {
        sheets << code;
        dismiss = std::move(done);
    });
    auto fail = [](const platform::Error &error) {
        platform::NotificationCenter::defaultCenter().post(
            kDocumentSaveNotification, nullptr, { { kDocumentSaveStateKey, false }, { kDocumentSaveErrorKey, QVariant::fromValue(error) } });
    };
    const platform::Error diskFull(platform::kFileErrorDomain, platform::FileUtilities::DiskFullError);
    // A write error other than a full disk, which leads to the general sheet: DiskFullError gives
    // kDiskFullErrorSheet, WriteError gives kSaveFailedErrorSheet.
    const platform::Error other(platform::kFileErrorDomain, platform::FileUtilities::WriteError);

    // Two failures in a row before any event is processed: the first one decides the sheet and the
    // second is dropped, not queued.
    fail(diskFull);
    fail(other);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !sheets.isEmpty(); }));
    // Gives a second sheet time to appear, so that the comparison below would catch it.
    settleLayouts(parts);
    EXPECT_EQ(sheets, QList<int> { kDiskFullErrorSheet });

    dismiss();
    // The same error that was ignored before now gets a sheet, because the first has been
    // dismissed.
    fail(other);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return sheets.size() == 2; }));
    EXPECT_EQ(sheets.last(), kSaveFailedErrorSheet);
    platform::NotificationCenter::defaultCenter().post(kDocumentSaveNotification, nullptr, { { kDocumentSaveStateKey, true } });
    settleLayouts(parts);
    EXPECT_EQ(sheets.size(), 2);
}

// A recording opens in the video editor with the tray collapsed; an image
// chosen next swaps in the image editor, the video editor's edits saved.
TEST(MainWindowDocuments, TheEditorFollowsTheKindOfTheActiveDocument)
{
    librarytests::TestLibrary library;
    FakeParts parts;
    auto controller = makeController(parts);
    const std::shared_ptr<KLDocument> movie = recordedMovie(library.packagePath(), 10);
    ASSERT_TRUE(movie);
    // Active before the layout changes, so the edit layout opens on the recording directly and not
    // on its empty state.
    KLDocumentActiveAction::setActiveDocument(movie);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    ASSERT_TRUE(parts.animations.advanceUntil([&] { return parts.log.contains(QStringLiteral("editor startEditing")); }));
    settleLayouts(parts);
    EXPECT_TRUE(parts.log.contains(QStringLiteral("made videoEditor")));
    EXPECT_EQ(controller->editModeController()->editMode(), KLEditModeController::kVideoEditMode);
    // The accessor answers only for an image editor; with a video open it is null even though an
    // editor exists.
    EXPECT_EQ(controller->imageEditorViewController(), nullptr);
    EXPECT_TRUE(controller->isCaptureTrayHidden());
    EXPECT_FALSE(controller->isEditorViewOptimizationSupported());

    // Emptied so that the save and the new editor found below can only belong to the swap.
    parts.log.calls.clear();
    const auto image = library.addCapture(QStringLiteral("Still"));
    KLDocumentActiveAction::executeActivateDocument(image);
    // The pointer is tested first because there may be no editor for a moment while one replaces
    // the other.
    ASSERT_TRUE(parts.animations.advanceUntil([&] { return parts.editor && parts.editor->document() == image; }));
    EXPECT_TRUE(parts.log.contains(QStringLiteral("editor saveEditing")));
    EXPECT_TRUE(parts.log.contains(QStringLiteral("made imageEditor")));
    EXPECT_EQ(controller->imageEditorViewController(), parts.editor);
    EXPECT_TRUE(controller->isEditorViewOptimizationSupported());
    KLDocumentActiveAction::setActiveDocument(nullptr);
    librarytests::settle();
}
