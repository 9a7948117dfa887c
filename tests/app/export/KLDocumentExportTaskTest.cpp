// Several documents in one run: where their files go and under which names,
// what a partial failure and a cancellation report, the private folder of
// each run.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"

#include "app/export/KLDocumentExportTask.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/export/KLExportErrors.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/OperationQueue.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace documenttests;
using namespace exporttests;

namespace {

// Collects what one run reports through its two handlers. ended stays false until the completion
// handler has been called, which tells a failed run from one that never finished.
struct TaskRun
{
    bool ended = false;
    bool success = false;
    QStringList paths;
    QStringList keys;
    platform::Error error;
    QList<double> progress;
};

// Runs the task to its end on the main thread's loop.
TaskRun runTask(const std::shared_ptr<KLDocumentExportTask> &task, const std::function<void()> &afterStart = {})
{
    // Both handlers write into this local, so the function must not return before the task has
    // ended.
    TaskRun run;
    task->setCompletionHandler([&run](bool success, const QStringList &paths, const QStringList &keys, const platform::Error &error) {
        // The whole struct is replaced here, so the progress gathered so far is passed back in;
        // leaving it out would empty the list.
        run = { true, success, paths, keys, error, run.progress };
    });
    task->setProgressHandler([&run](double progress) { run.progress.append(progress); });
    task->executeAction();
    // Runs after executeAction has returned but before the event loop turns, which lets a test
    // step in while the task is started and not yet reported as finished.
    if (afterStart)
        afterStart();
    EXPECT_TRUE(testsupport::processEventsUntil([&run] { return run.ended; }));
    return run;
}

QString folderIn(const QString &name)
{
    const QString folder = testsupport::pathInHome(name);
    QDir().mkpath(folder);
    return folder;
}

// The order is kept, so comparing the result also checks the order in which the files were
// reported.
QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace

// An empty list counts as success and is reported synchronously, so no event loop is needed here.
// A list whose only key is unknown is a different case and fails.
TEST(KLDocumentExportTask, AnEmptyListEndsAtOnceWithNothingWritten)
{
    auto task = std::make_shared<KLDocumentExportTask>(QStringList());
    // The expectations inside the handler would pass unnoticed if it were never called, hence the
    // flag.
    bool called = false;
    task->setCompletionHandler([&](bool success, const QStringList &paths, const QStringList &keys, const platform::Error &error) {
        called = true;
        EXPECT_TRUE(success);
        EXPECT_TRUE(paths.isEmpty());
        EXPECT_TRUE(keys.isEmpty());
        EXPECT_FALSE(error);
    });
    task->executeAction();
    EXPECT_TRUE(called) << "before executeAction returns";
    EXPECT_TRUE(task->temporaryFolderPath().isEmpty());
}

// Two documents of one name, a file of that name already there: three
// files, none written over; a name from outside stays one component in the folder.
TEST(KLDocumentExportTask, EveryDocumentGetsAFileOfItsOwnInTheFolderAndNoFileIsWrittenOver)
{
    TestOrganizer organizer;
    const auto first = annotatedCapture(organizer, QStringLiteral("Capture"));
    const auto second = annotatedCapture(organizer, QStringLiteral("Capture"));
    // Named explicitly so that the clash does not depend on the name the document was given when
    // it was made.
    second->setDocumentName(QStringLiteral("Capture"));
    const auto outside = annotatedCapture(organizer, QStringLiteral("Page"));
    outside->setDocumentName(QStringLiteral("../../..\u0007/etc/passwd"));
    const QString folder = folderIn(QStringLiteral("Exports"));
    // writeNewFile returns an error, so false means that the file was written.
    ASSERT_FALSE(platform::FileUtilities::writeNewFile(folder + QStringLiteral("/Capture.png"), "the user's own file"));

    auto task = std::make_shared<KLDocumentExportTask>(QStringList { first->documentKey(), second->documentKey(), outside->documentKey() });
    task->setDestinationFolder(folder);
    const TaskRun run = runTask(task);
    ASSERT_TRUE(run.success) << qPrintable(run.error.localizedDescription());
    EXPECT_FALSE(run.error);
    // "Capture.png" is taken, so the two documents get 1 and 2 in list order. In the third name
    // the slashes become hyphens, the control character is dropped and the leading dots go:
    // "../../..", the control character and "/etc/passwd" end as "-..-..-etc-passwd". The .png
    // comes from the default format, as none was set.
    EXPECT_EQ(fileNames(run.paths), (QStringList { QStringLiteral("Capture 1.png"), QStringLiteral("Capture 2.png"), QStringLiteral("-..-..-etc-passwd.png") }));
    EXPECT_EQ(run.keys, (QStringList { first->documentKey(), second->documentKey(), outside->documentKey() }));
    for (const QString &path : run.paths) {
        // The parent must be exactly the chosen folder, which shows that no part of a document's
        // name was taken as a path.
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder);
        EXPECT_EQ(decodedByImageMagick(path).size(), QSize(160, 100)) << qPrintable(path);
    }
    QFile own(folder + QStringLiteral("/Capture.png"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("the user's own file"));
    EXPECT_FALSE(run.progress.isEmpty());
    // is_sorted accepts equal neighbours, so progress may repeat a value but never go back.
    EXPECT_TRUE(std::is_sorted(run.progress.cbegin(), run.progress.cend()));
    EXPECT_LE(run.progress.last(), 1.0);
}

// Without a destination each run writes into a private folder of its own,
// which goes with its task; a second task never touches the first's files.
TEST(KLDocumentExportTask, EachRunWritesIntoAPrivateFolderOfItsOwnThatGoesWithItsTask)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    auto first = std::make_shared<KLDocumentExportTask>(QStringList { document->documentKey() });
    // Only the first task sets a format, so its file ends in .jpg.
    first->setExportFileFormat(1);
    const TaskRun firstRun = runTask(first);
    auto second = std::make_shared<KLDocumentExportTask>(QStringList { document->documentKey() });
    const TaskRun secondRun = runTask(second);
    ASSERT_TRUE(firstRun.success && secondRun.success);
    // The folders can still be examined after their runs because both tasks are alive; they are
    // tied to the task, not to the end of the export.
    const QString firstFolder = first->temporaryFolderPath();
    const QString secondFolder = second->temporaryFolderPath();
    EXPECT_NE(firstFolder, secondFolder);
    for (const QString &folder : { firstFolder, secondFolder }) {
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("KelvanoCopiedFiles1")));
        EXPECT_TRUE(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
        struct stat info
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // The mask drops the file type bits and keeps the permissions: the owner may do
        // everything, group and others nothing.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    EXPECT_EQ(fileNames(firstRun.paths), QStringList { QStringLiteral("Capture.jpg") });
    EXPECT_TRUE(QFileInfo::exists(firstRun.paths.first())) << "the second run leaves the first's file";
    EXPECT_TRUE(QFileInfo::exists(secondRun.paths.first()));
    // Gives up the test's reference to the first task. Its folder must go at once, while the
    // second task's file stays because that task is still held.
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(firstFolder));
    EXPECT_TRUE(QFileInfo::exists(secondRun.paths.first()));
}

// A document that fails among others: the others are written and reported
// with its error; when all fail, the failure.
TEST(KLDocumentExportTask, APartialFailureReportsTheFilesWrittenWithTheErrorAndATotalOneFails)
{
    TestOrganizer organizer;
    const auto one = annotatedCapture(organizer, QStringLiteral("One"));
    const auto broken = annotatedCapture(organizer, QStringLiteral("Broken"));
    const auto three = annotatedCapture(organizer, QStringLiteral("Three"));
    // The document's key stays valid but its content is gone from disk and memory, so it fails
    // during the export and not when the keys are looked up. It stands in the middle of the list
    // to show that the run carries on after a failure.
    ASSERT_TRUE(QDir(broken->documentPath()).removeRecursively());
    broken->unloadDocument();
    const QString folder = folderIn(QStringLiteral("Partial"));

    auto task = std::make_shared<KLDocumentExportTask>(QStringList { one->documentKey(), broken->documentKey(), three->documentKey() });
    task->setDestinationFolder(folder);
    const TaskRun partial = runTask(task);
    // Success here means that at least one file was written. The error is set all the same, so a
    // caller has to look at it even after a successful run.
    EXPECT_TRUE(partial.success);
    EXPECT_EQ(fileNames(partial.paths), (QStringList { QStringLiteral("One.png"), QStringLiteral("Three.png") }));
    EXPECT_EQ(partial.keys, (QStringList { one->documentKey(), three->documentKey() }));
    EXPECT_EQ(partial.error.code(), kQFUnknownErrorCode);

    // The same document on its own leaves no file written, which turns the same error into a
    // failure.
    auto failing = std::make_shared<KLDocumentExportTask>(QStringList { broken->documentKey() });
    failing->setDestinationFolder(folder);
    const TaskRun failed = runTask(failing);
    EXPECT_FALSE(failed.success);
    EXPECT_TRUE(failed.paths.isEmpty());
    EXPECT_EQ(failed.error.code(), kQFUnknownErrorCode);

    // An unknown key finds no document at all, and the error is the one for an invalid request,
    // not the one for a failed export.
    auto vanished = std::make_shared<KLDocumentExportTask>(QStringList { QStringLiteral("no such key") });
    const TaskRun none = runTask(vanished);
    EXPECT_FALSE(none.success) << "nothing to export is no success";
    EXPECT_EQ(none.error.code(), kKLDocumentExportInvalidRequestErrorCode);
}

TEST(KLDocumentExportTask, ARunCancelledBeforeAnythingWasWrittenReportsTheCancellation)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    auto task = std::make_shared<KLDocumentExportTask>(QStringList { document->documentKey() });
    // Suspended before the task starts, so no export can run ahead of the cancellation and the
    // outcome does not depend on timing.
    task->exportQueue().setSuspended(true);
    const TaskRun run = runTask(task, [&] {
        task->cancelExecution();
        // The queue has to run again after the cancellation, so that the pending work can finish
        // and the completion handler is reached.
        task->exportQueue().setSuspended(false);
    });
    EXPECT_FALSE(run.success);
    EXPECT_TRUE(run.paths.isEmpty());
    EXPECT_EQ(run.error.domain(), kKLDocumentExportErrorDomain);
    EXPECT_EQ(run.error.code(), kKLDocumentExportCancelledErrorCode);
    EXPECT_TRUE(QDir(task->temporaryFolderPath()).isEmpty());
}

// The file the user chose to replace is written over; a destination file
// name names the file; a movie goes into the private folder all the same.
TEST(KLDocumentExportTask, TheChosenFileIsReplacedAndAMovieGoesToThePrivateFolder)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    const QString folder = folderIn(QStringLiteral("Chosen"));
    ASSERT_FALSE(platform::FileUtilities::writeNewFile(folder + QStringLiteral("/Chosen name.bmp"), "replace me"));
    auto task = std::make_shared<KLDocumentExportTask>(QStringList { document->documentKey() });
    task->setDestinationFolder(folder);
    // Given without an extension; format 5 adds .bmp, which makes it the very file written above.
    task->setDestinationFileName(QStringLiteral("Chosen name"));
    task->setExportFileFormat(5);
    // This permits writing over the existing file, where a run without it picks a numbered name,
    // as with "Capture 1.png" above.
    task->setReplacesChosenFile(true);
    const TaskRun run = runTask(task);
    ASSERT_TRUE(run.success) << qPrintable(run.error.localizedDescription());
    EXPECT_EQ(run.paths, QStringList { folder + QStringLiteral("/Chosen name.bmp") });
    EXPECT_EQ(decodedByImageMagick(run.paths.first()).size(), QSize(160, 100));
    // A single entry, hidden ones included, shows that neither a numbered sibling nor a working
    // file was left beside the result.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(KLDocumentExportTask, AnOpenDocumentWithChangesIsSavedBeforeItIsExported)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    KLDocumentSerializeService::sharedService()->loadDocument(document);
    const std::shared_ptr<KLDrawableObject> shape = shapeAt(QRectF(60, 40, 20, 20));
    document->addAnnotation(shape);
    // The shape so far exists only in memory. Marking the document dirty is what tells the export
    // that the bundle on disk is out of date.
    document->documentDidBecomeDirty();
    // Makes sure the document really counts as open, as otherwise the test would not cover saving
    // before the export.
    ASSERT_EQ(KLDocumentSerializeService::sharedService()->documentLoadState(document), KLDocumentSerializeService::kDocumentLoaded);
    // Counts how often the class name occurs in the bundle's XML. This is a measure of the shapes
    // and not their exact number, so the test only asks for more than before.
    const auto shapesIn = [](const QString &bundle) {
        return fileContent(bundle + QStringLiteral("/PixmosaDocument.xml")).count("KLShapeObject");
    };
    // Has to be read before the run, because the export saves the original bundle too.
    const qsizetype before = shapesIn(document->documentPath());
    auto task = std::make_shared<KLDocumentExportTask>(QStringList { document->documentKey() });
    task->setExportFileFormat(6);
    task->setDestinationFolder(folderIn(QStringLiteral("Bundles")));
    const TaskRun run = runTask(task);
    ASSERT_TRUE(run.success) << qPrintable(run.error.localizedDescription());
    EXPECT_GT(shapesIn(run.paths.first()), before) << "the copy holds the change";
    // Matching listings show that the change was saved to the document's own bundle and not just
    // to the exported copy.
    EXPECT_EQ(treeListing(run.paths.first()), treeListing(document->documentPath()));
    // The serialize service is shared, so the document loaded above is unloaded again before its
    // organizer goes away.
    KLDocumentSerializeService::sharedService()->unloadDocument(document);
}
