// A capture taken just before the main application ends is never lost nor
// kept twice: the full-screen hot key is pressed and the main application is
// killed at several moments of the capture (the helper has the request but has
// not grabbed yet, the helper holds the picture, the library is writing it);
// at the next start each capture is in the library once, whole, and nothing
// of the hand-over is left behind.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace mainroad;

const QString kCaptureTaken = QStringLiteral("the helper takes capture full screen");

// The files of a bundle that only a write in progress leaves: hidden ones, at any depth.
QStringList hiddenFilesIn(const QString &bundle)
{
    QStringList hidden;
    QDirIterator files(bundle, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (file.fileName().startsWith(u'.'))
            hidden.append(file.filePath());
    }
    return hidden;
}

// Each document of the library once, whole, and nothing else in its Images folder.
void expectWholeCaptures(MainRoadSession &session, qsizetype count)
{
    const QList<QStringList> rows = session.documentRows();
    ASSERT_EQ(rows.size(), count) << "one document per key press";
    QStringList bundles;
    for (const QStringList &row : rows) {
        const QString name = row.value(1);
        bundles.append(name + QStringLiteral(".pixmosa"));
        const QString bundle = session.libraryPath() + QStringLiteral("/Images/") + bundles.last();
        SCOPED_TRACE(bundle.toStdString());
        EXPECT_TRUE(QFileInfo::exists(bundle + QStringLiteral("/PixmosaDocument.xml")));
        EXPECT_EQ(QImage(bundle + QStringLiteral("/Original/") + name + QStringLiteral(".png")).size(), MainRoadSession::kScreen);
        EXPECT_EQ(hiddenFilesIn(bundle), QStringList());
    }
    bundles.sort();
    // The library's load settles what a killed write left, the freshest of it a little later.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.imageFolderEntries() == bundles; },
                                                std::chrono::seconds(30)))
        << "no bundle without its document: " << qPrintable(session.imageFolderEntries().join(u' '));
    EXPECT_EQ(session.documentRows().size(), count) << "and none listed twice meanwhile";
}

} // namespace

TEST(MainRoadKillDuringCapture, ACaptureOfAMainApplicationKilledMeanwhileIsInTheLibraryOnceAtTheNextStart)
{
    // The helper is not to start the main application after a capture: the test starts it.
    MainRoadSession session({ { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) } });
    ASSERT_TRUE(session.isReady());
    QStringList bundlesBefore;
    // The bundle of the new capture is there, but not yet its description.
    const auto beingWritten = [&] {
        const QStringList entries = session.imageFolderEntries();
        return std::any_of(entries.cbegin(), entries.cend(), [&](const QString &entry) {
            const QString bundle = session.libraryPath() + QStringLiteral("/Images/") + entry;
            return !bundlesBefore.contains(entry) && !QFileInfo::exists(bundle + QStringLiteral("/PixmosaDocument.xml"));
        });
    };
    const struct
    {
        const char *moment;
        std::function<bool()> reached;
    } moments[] = {
        // The helper starts the full-screen capture 0.3 s after it has the request.
        { "before the grab", [&] { return session.mainOutput().contains(kCaptureTaken); } },
        { "between the grab and the save", [&] { return !session.helperQueueFiles().isEmpty(); } },
        { "during the save", beingWritten },
    };
    qsizetype captures = 0;
    for (const auto &moment : moments) {
        SCOPED_TRACE(moment.moment);
        session.beginStep(QStringLiteral("kill-") + QString::fromLatin1(moment.moment).replace(u' ', u'-'));
        ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
        ASSERT_TRUE(session.waitForDocuments(captures)) << "the capture of the killed main application arrives";
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.helperQueueFiles().isEmpty(); }))
            << "the helper let go of what the library holds: " << qPrintable(session.helperQueueFiles().join(u' '));
        bundlesBefore = session.imageFolderEntries();
        ASSERT_TRUE(session.waitUntilHeld(kFullScreenCaptureHotKey));
        // One press the helper acts on (it takes its keys a few seconds after it holds them).
        ASSERT_TRUE(session.pressUntil(kFullScreenCaptureHotKey, [&] { return session.mainOutput().contains(kCaptureTaken); }))
            << qPrintable(session.mainOutput());
        ++captures;
        ASSERT_TRUE(testsupport::processEventsUntil(moment.reached)) << qPrintable(session.mainOutput());
        ASSERT_TRUE(session.killMain());
        // The helper keeps the capture and ends on its own once it has it.
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
    }

    session.beginStep(QStringLiteral("kill-next-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    ASSERT_TRUE(session.waitForDocuments(captures)) << qPrintable(session.mainOutput());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return session.helperQueueFiles().isEmpty(); }))
        << "the helper let go of what the library holds: " << qPrintable(session.helperQueueFiles().join(u' '));
    expectWholeCaptures(session, captures);
    EXPECT_TRUE(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pixmosa/KeptCaptures"))
                    .isEmpty(QDir::Files))
        << "the record of the hand-over goes once the helper lets go";
}
