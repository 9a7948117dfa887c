// The import the user starts: its result codes and failure alert, and the
// import from the clipboard, of copied files and of a copied picture.
#include "LibraryTestSupport.h"

#include "app/import/KLClipboardImportAction.h"
#include "app/import/KLImportHandler.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/library/KLFileImportRequest.h"
#include "shared/library/KLKeptPictures.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "testsupport/AlertRecorder.h"

#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

// The format decides the bytes whatever the path's extension says: "photo.JPG" with "PNG" holds a
// PNG. The path comes back so that a call can stand where a path is wanted.
QString writePicture(const QString &path, const char *format)
{
    EXPECT_TRUE(testPicture().save(path, format));
    return path;
}

// Counts the rows in the library's database, so a document counts once it is listed there.
qsizetype documentCount(TestLibrary &library)
{
    return library.rows(QStringLiteral("SELECT DocumentKey FROM Documents")).size();
}

} // namespace

TEST(KLImportHandlerTest, SomeFailedFilesEndWithOneAlertAndTheirCode)
{
    TestLibrary library;
    auto recorder = std::make_shared<testsupport::AlertRecorder>();
    KLAlertPresenter::setSharedPresenter(recorder);
    QTemporaryDir sources;
    const QString good = writePicture(sources.path() + QStringLiteral("/good.png"), "PNG");
    QFile text(sources.path() + QStringLiteral("/bad.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("words");
    text.close();

    // One file that reads and one that does not: the good one must still be stored, and the code
    // must tell of the partial failure.
    KLImportHandler handler;
    std::optional<int> result;
    handler.beginImportWithPaths({ good, text.fileName() }, [&result](int code) { result = code; });
    // The import goes on after the call returns. The flag is static, so it speaks for the class
    // and not for this handler.
    EXPECT_TRUE(KLImportHandler::isImporting());
    platform::detail::runMainEventsUntil([&result] { return result.has_value(); });
    EXPECT_EQ(result, KLFileImporter::SomeFailed);
    EXPECT_FALSE(KLImportHandler::isImporting());
    // Asserted, since the alert's text is read through first() further down.
    ASSERT_EQ(recorder->alerts.size(), 1);
    EXPECT_EQ(documentCount(library), 1);

    // The alert names each refused file and why.
    EXPECT_TRUE(recorder->alerts.first().informativeText.contains(QStringLiteral("“bad.txt”: not a picture")))
        << qPrintable(recorder->alerts.first().informativeText);
    using Failures = QList<KLFileImporter::Failure>;
    const KLFileImporter::Failure unreadable { QStringLiteral("/clips/a.webm"), KLFileImportRequest::importError(QStringLiteral("it is damaged")) };
    // Three outcomes for three files: a full disk, every file failed, and one failed. The texts
    // are the second part of the returned pair and must differ between the full disk and the total
    // failure, and between the total and the partial one.
    const auto full = KLImportHandler::failureTexts(Failures { { QStringLiteral("/b"), KLFileImportRequest::diskFullError() } }, 3,
                                                    KLFileImporter::FileImport);
    const auto all = KLImportHandler::failureTexts(Failures(3, unreadable), 3, KLFileImporter::FileImport);
    const auto some = KLImportHandler::failureTexts(Failures { unreadable }, 3, KLFileImporter::FileImport);
    EXPECT_NE(full.second, all.second);
    EXPECT_NE(all.second, some.second);
    EXPECT_TRUE(some.second.endsWith(QStringLiteral("\n“a.webm”: it is damaged."))) << qPrintable(some.second);
    // Of 20 failures 8 are named, which leaves 20 - 8 = 12 for the count at the end. The 30 is the
    // number of files tried.
    const auto many = KLImportHandler::failureTexts(Failures(20, unreadable), 30, KLFileImporter::FileImport);
    EXPECT_EQ(many.second.count(QStringLiteral("a.webm")), 8) << "the first files named, the rest counted";
    EXPECT_TRUE(many.second.contains(QStringLiteral("12 more"))) << qPrintable(many.second);
    KLAlertPresenter::setSharedPresenter(nullptr);
}

TEST(KLClipboardImportActionTest, CopiedFilesAreImportedWhenValidByTheirContent)
{
    TestLibrary library;
    QTemporaryDir sources;
    // A PNG under a JPEG name is valid: the content decides.
    const QString misnamed = writePicture(sources.path() + QStringLiteral("/photo.JPG"), "PNG");
    QFile text(sources.path() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("words");
    text.close();
    auto *data = new QMimeData;
    // The refused file comes first, so taking just the first URL would import nothing.
    data->setUrls({ QUrl::fromLocalFile(text.fileName()), QUrl::fromLocalFile(misnamed) });
    QGuiApplication::clipboard()->setMimeData(data);

    EXPECT_EQ(KLClipboardImportAction::validPaths(*QGuiApplication::clipboard()->mimeData()), QStringList { misnamed });
    EXPECT_TRUE(KLClipboardImportAction::canExecute());
    // The clipboard is unchanged here; the status by itself turns the action off. It is reset
    // before the import below, as it belongs to the shared application status.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::ExternalDeviceRecording);
    EXPECT_FALSE(KLClipboardImportAction::canExecute());
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::ExternalDeviceRecording);

    KLClipboardImportAction action;
    action.executeAction();
    platform::detail::runMainEventsUntil([&library] { return documentCount(library) == 1; });
    // The wait ends at the first document. Settling and counting again catches a second one that
    // arrives late.
    settle();
    EXPECT_EQ(documentCount(library), 1);
}

TEST(KLClipboardImportActionTest, ACopiedPictureBecomesOneImportedDocument)
{
    TestLibrary library;
    auto *data = new QMimeData;
    QByteArray png;
    {
        // The block ends the buffer, which writes into png, before the bytes are handed to the
        // clipboard.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        testPicture().save(&buffer, "PNG");
    }
    data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
    int created = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentCreationNotification, [&created](const platform::Notification &) { ++created; });

    ASSERT_TRUE(KLClipboardImportAction::canExecute());
    // The action is a temporary and is gone after this statement, so the import has to finish
    // without it.
    KLClipboardImportAction().executeAction();
    // Kept on the disk until it is listed: a program stopped meanwhile loses nothing.
    const QDir kept(KLKeptPictures::folderOfPackage(library.packagePath()));
    // No events have been processed since the call, so the picture must be written to the folder
    // before executeAction() returns.
    EXPECT_EQ(kept.entryList(QDir::Files).size(), 1);
    // Announced once its bundle is written and listed.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return created == 1; }));
    EXPECT_EQ(library.rows(QStringLiteral("SELECT DocumentType FROM Documents")), (QList<QStringList> { { "3" } }));
    // By the time of the announcement the kept copy must be removed again.
    EXPECT_EQ(kept.entryList(QDir::Files), QStringList());
}

TEST(KLImportHandlerTest, ALongImportShowsItsSheetWhoseCancelStopsIt)
{
    TestLibrary library;
    QTemporaryDir sources;
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Encoded once and then copied as shot0.png to shot999.png, which is cheaper than encoding
    // every file. This source itself is not among the imported paths.
    const QString first = sources.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(picture.save(first, "PNG"));
    // Enough files to outlast the sheet's delay on many cores.
    constexpr int kFiles = 1000;
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        paths.append(sources.filePath(QStringLiteral("shot%1.png").arg(i)));
        ASSERT_TRUE(QFile::copy(first, paths.last()));
    }
    QWidget window;
    window.resize(500, 400);
    window.show();
    KLImportHandler handler;
    handler.setBaseWindow(&window);
    std::optional<int> result;
    handler.beginImportWithPaths(paths, [&result](int code) { result = code; });
    // Searches the window's children anew at each call instead of holding a pointer, as the dialog
    // may be deleted between calls. A dialog that exists but is hidden does not count.
    const auto sheet = [&window]() -> QDialog * {
        for (QDialog *dialog : window.findChildren<QDialog *>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    };
    // Waiting for the result as well keeps an import that outruns its sheet from hanging here; the
    // assertion below then reports it.
    platform::detail::runMainEventsUntil([&] { return sheet() || result.has_value(); });
    ASSERT_NE(sheet(), nullptr) << "the import ended before its sheet showed";
    // Ends the dialog with the return code that stands for a cancel, without pressing a button.
    sheet()->done(KLProgressUIController::kCancelledReturnCode);
    platform::detail::runMainEventsUntil([&result] { return result.has_value(); });
    settle();
    // A cancel is not a failure: the code is still Imported, while fewer than the 1000 documents
    // exist. The count is taken after settling, so that files finishing late are included.
    EXPECT_EQ(result, KLFileImporter::Imported);
    EXPECT_LT(documentCount(library), kFiles);
    EXPECT_EQ(sheet(), nullptr);
}
