// What programs stopped in the middle of their work leave in a library, on a
// real package: the library load at launch finishes and lists the whole
// bundles without a row and removes the unfinished ones, the staging and
// temporary files of stopped saves and the folders of stopped copies and
// imports, and leaves alone what may still be written; and a new capture's
// row never comes before its files.
#include "LibraryTestSupport.h"

#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/documents/KLDocumentInfo.h"

#include "shared/library/KLKeptPictures.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageIO.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/time.h>

using namespace librarytests;

namespace {

void writeLeftover(const QString &path, const QByteArray &data = "partial")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Everything below the folder (and the folder) last changed a minute ago,
// as after a program stopped long before this start.
void age(const QString &folder)
{
    timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    QStringList paths { folder };
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        paths.prepend(entries.next());
    for (const QString &path : std::as_const(paths))
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0) << qPrintable(path);
}

QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QStringList hiddenFilesBelow(const QString &folder)
{
    QStringList hidden;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (QFileInfo(path).fileName().startsWith(u'.'))
            hidden.append(path);
    }
    return hidden;
}

QStringList documentNames(TestLibrary &library)
{
    QStringList names;
    for (const QStringList &row : library.rows(QStringLiteral("SELECT DocumentName FROM Documents")))
        names.append(row.first());
    names.sort();
    return names;
}

} // namespace

TEST(KLLibraryLeftoversTest, TheLoadListsWholeBundlesRemovesUnfinishedOnesAndEveryStoppedWritesFiles)
{
    TestLibrary library;
    const QString images = library.imagesPath();
    const QString videos = library.packagePath() + QStringLiteral("/Videos");

    // A listed document with the staging file of a save that stopped before
    // its journal, and the temporary file of a journal being written.
    const auto kept = library.addCapture(QStringLiteral("Kept"));
    writeLeftover(kept->documentPath() + QStringLiteral("/.PixmosaDocument.xml.pixmosa-save-3af2"));
    writeLeftover(kept->documentPath() + QStringLiteral("/..PixmosaSave.journal.x2k9"));
    const QByteArray keptXml = [&] {
        QFile file(kept->documentPath() + QStringLiteral("/PixmosaDocument.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A whole bundle whose row was never written (a stop between the two).
    library.addCapture(QStringLiteral("Unlisted"));
    ASSERT_TRUE(library.executeSQL(QStringLiteral("DELETE FROM Documents WHERE DocumentName = 'Unlisted'")));
    // Imports stopped while their bundles were written, or just claimed.
    writeLeftover(images + QStringLiteral("/import-7.pixmosa/.Summary.plist.pixmosa-save-91c"));
    writeLeftover(images + QStringLiteral("/import-7.pixmosa/Original/.import-7.png.pixmosa-save-17"));
    QDir().mkpath(images + QStringLiteral("/import-8.pixmosa"));
    // A copy of a bundle and a bundle import that never ended.
    writeLeftover(images + QStringLiteral("/.Kept copy.pixmosa.copying/Summary.plist"));
    writeLeftover(library.packagePath() + QStringLiteral("/.Importing/5d1e/Shot.pixmosa/Summary.plist"));
    // A recording without its summary yet: never removed here.
    writeLeftover(videos + QStringLiteral("/Recording.pixmosa/Original/Recording.mov"), "frames");
    for (const QString &folder : QStringList { images, videos, library.packagePath() + QStringLiteral("/.Importing") })
        age(folder);
    // An import this very moment, perhaps of the other program: left alone.
    writeLeftover(images + QStringLiteral("/import-9.pixmosa/.Summary.plist.pixmosa-save-4"));

    ASSERT_TRUE(library.organizer().loadData());
    // The fresh import is looked at again once it has settled.
    const auto bundles = [&] {
        QStringList entries = entriesOf(images);
        entries.removeAll(QStringLiteral("import-9.pixmosa"));
        return entries;
    };
    const QStringList wholeBundles { "Kept.pixmosa", "Unlisted.pixmosa" };
    const QString importing = library.packagePath() + QStringLiteral("/.Importing");
    // The leftovers go in the background, as fast as the disk lets them. A
    // bundle the clean-up finds changed within its settling time is looked at
    // again once that time has passed (one run in three on a loaded machine).
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] {
            return bundles() == wholeBundles && hiddenFilesBelow(images + QStringLiteral("/Kept.pixmosa")).isEmpty()
                && entriesOf(importing).isEmpty() && documentNames(library).size() == 2;
        },
        std::chrono::minutes(1)));
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("/import-9.pixmosa"))) << "left alone while it may be written";

    EXPECT_EQ(documentNames(library), (QStringList { "Kept", "Unlisted" }));
    EXPECT_EQ(bundles(), wholeBundles);
    EXPECT_EQ(hiddenFilesBelow(images + QStringLiteral("/Kept.pixmosa")), QStringList());
    QFile keptFile(kept->documentPath() + QStringLiteral("/PixmosaDocument.xml"));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), keptXml);
    EXPECT_EQ(entriesOf(importing), QStringList());
    EXPECT_TRUE(QFileInfo::exists(videos + QStringLiteral("/Recording.pixmosa/Original/Recording.mov")));
}

TEST(KLLibraryLeftoversTest, ACapturesRowIsWrittenOnlyOnceItsBundleIsOnTheDisk)
{
    TestLibrary library;
    KLCaptureInfo capture;
    capture.capturedImage = testPicture(3);
    capture.webDocumentName = QStringLiteral("Evening");
    int announced = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentCreationNotification, [&announced](const platform::Notification &) { ++announced; });
    // Whenever the library lists the capture, its bundle holds the document.
    bool listedBeforeWritten = false;
    const auto check = [&] {
        const bool listed = !library.rows(QStringLiteral("SELECT DocumentKey FROM Documents WHERE DocumentName = 'Evening'")).isEmpty();
        if (listed && !QFileInfo::exists(library.imagesPath() + QStringLiteral("/Evening.pixmosa/PixmosaDocument.xml")))
            listedBeforeWritten = true;
        return announced == 1;
    };

    KLEngine::sharedEngine().createDocumentWithInfo({ capture }, kHelperScreenCapture);
    check();
    EXPECT_TRUE(testsupport::processEventsUntil(check));
    EXPECT_FALSE(listedBeforeWritten);
    EXPECT_EQ(documentNames(library), QStringList { "Evening" });
}

// A recording that met a full disk: its program moved it into the library but
// could write neither its summary nor its row. Once there is room, the next
// load describes and lists the movie; a recording whose movie does not play
// (it may still be written) stays as it is.
TEST(KLLibraryLeftoversTest, TheLoadListsARecordingThatPlaysButWasNeverDescribed)
{
    TestLibrary library;
    const QString videos = library.packagePath() + QStringLiteral("/Videos");
    const QString recorded = videos + QStringLiteral("/TEMP.pixmosa");
    QDir().mkpath(recorded + QStringLiteral("/Original"));
    ASSERT_EQ(testsupport::writeMovieClip(recorded + QStringLiteral("/Original/TEMP.mov"), {}), QString());
    writeLeftover(videos + QStringLiteral("/Broken.pixmosa/Original/Broken.mov"), "frames");
    age(videos);

    ASSERT_TRUE(library.organizer().loadData());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return documentNames(library) == QStringList { "TEMP" }; },
                                                std::chrono::minutes(1)));
    EXPECT_EQ(library.rows(QStringLiteral("SELECT DocumentMediaType FROM Documents WHERE DocumentName = 'TEMP'")),
              (QList<QStringList> { { QString::number(kMovieMediaType) } }));
    EXPECT_TRUE(KLDocumentInfo::readSummaryAtPath(recorded));
    EXPECT_TRUE(QFileInfo::exists(recorded + QStringLiteral("/Original/TEMP.mov")));
    EXPECT_TRUE(QFileInfo::exists(videos + QStringLiteral("/Broken.pixmosa/Original/Broken.mov")));
}

namespace {

bool isBeingWritten(const QString &images)
{
    QDirIterator entries(images, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        if (KLBundleTransaction::isStagingName(entries.nextFileInfo().fileName()))
            return true;
    }
    return false;
}

} // namespace

// A program killed while it writes the document of a phone's picture (or of
// a pasted one: they are kept alike): the picture has no file anywhere else,
// so the next load makes its document.
TEST(KLLibraryLeftoversTest, APhonesPictureWhoseProgramWasKilledWhileItWasWrittenIsListedAtTheNextLoad)
{
    TestLibrary library;
    QTemporaryDir sources;
    const QSize size(3000, 2000);
    const QString picture = writeNoisePicture(sources.filePath(QStringLiteral("phone.png")), size);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(testsupport::programPath(QStringLiteral("shared_library_phone_import_child")),
                { QStringLiteral("phone"), library.packagePath(), picture });
    ASSERT_TRUE(child.waitForReadyRead(20000));
    ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!isBeingWritten(library.imagesPath()) && child.state() == QProcess::Running
           && std::chrono::steady_clock::now() < deadline)
        QThread::usleep(500);
    ASSERT_EQ(child.state(), QProcess::Running) << "the import ended before it could be stopped";
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(documentNames(library), QStringList());
    age(library.imagesPath());
    age(KLKeptPictures::folderOfPackage(library.packagePath()));

    ASSERT_TRUE(library.organizer().loadData());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return documentNames(library).size() == 1; }, std::chrono::minutes(1)));
    settle();
    const QList<QStringList> rows = library.rows(QStringLiteral("SELECT DocumentName, DocumentType FROM Documents"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(1), QString::number(kPhoneItem));
    const QString bundle = library.imagesPath() + u'/' + rows.first().first() + QStringLiteral(".pixmosa");
    EXPECT_EQ(platform::ImageIO::readPixelSize(bundle + QStringLiteral("/Original/") + rows.first().first()
                                               + QStringLiteral(".png"))
                  .valueOr({}),
              size);
    EXPECT_EQ(entriesOf(library.imagesPath()), QStringList { QFileInfo(bundle).fileName() }) << "the unfinished bundle is gone";
    EXPECT_EQ(entriesOf(KLKeptPictures::folderOfPackage(library.packagePath())), QStringList());
}
