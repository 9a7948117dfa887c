// Files handed to the running program: while a modal window is up (the
// sheet of an import under way among them) they wait for their turn, each
// batch after the one before, and none is dropped.
#include "LibraryTestSupport.h"

#include "app/shell/KLImportEntry.h"

#include "app/import/KLQueuedImports.h"

#include "shared/appservices/KLAppStatus.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

QStringList writePictures(const QString &folder, const QString &prefix, int count)
{
    QStringList paths;
    for (int index = 0; index < count; ++index) {
        paths.append(QStringLiteral("%1/%2-%3.png").arg(folder, prefix).arg(index));
        EXPECT_TRUE(testPicture(index + 1).save(paths.last(), "PNG"));
    }
    return paths;
}

} // namespace

TEST(KLImportEntryTest, FilesHandedOverWhileAModalWindowIsUpAreImportedOnceItClosesBatchAfterBatch)
{
    TestLibrary library;
    QTemporaryDir sources;
    const QStringList first = writePictures(sources.path(), QStringLiteral("first"), 6);
    const QStringList second = writePictures(sources.path(), QStringLiteral("second"), 4);
    const auto documents = [&library] { return library.rows(QStringLiteral("SELECT DocumentName FROM Documents")).size(); };

    QDialog alert;
    alert.setWindowModality(Qt::ApplicationModal);
    alert.show();
    ASSERT_TRUE(testsupport::processEventsUntil([] { return KLAppStatus::appStatus().modalStatus(); }));
    KLQueuedImports imports;
    KLImportEntry::importPaths(imports, first);
    KLImportEntry::importPaths(imports, second);
    QCoreApplication::processEvents();
    EXPECT_EQ(documents(), 0) << "nothing is imported behind the modal window";

    alert.close();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return documents() == 10; }, std::chrono::seconds(30)));
    // The last batch has ended before its library goes.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !imports.isImporting() && imports.waitingCount() == 0; }));
    settle();
    EXPECT_EQ(documents(), 10);
}
