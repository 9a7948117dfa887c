// The library load at launch on real packages: a package path that cannot be
// made, the first launch that brings the captures of the download folder into
// a new package, and a damaged database repaired before the launch goes on.
#include "app/shell/KLLibraryLoadAction.h"
#include "app/shell/KLPackageController.h"

#include "LibraryTestSupport.h"
#include "ShellTestSupport.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "testsupport/SqliteRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Every helper and test goes through this one shared instance, so a connection left open by one
// test would still be there for the next; TearDown closes it.
KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}

// Stands in for the organizer's load: the library loads when it has collections.
bool libraryLoads()
{
    QList<QVariantMap> collections;
    database().loadCollectionsIntoArray(collections);
    // An empty list is the only sign of failure here. A database that opens but holds no
    // collection therefore counts as a library that does not load.
    return !collections.isEmpty();
}

// Sets up the launch type from which the load decides how to go on, so it must run before load().
// The type follows from the stored last active version: equal to the running version gives
// SameVersion, no stored version gives FreshInstallation. The ASSERT at the end leaves only this
// helper, so a test that called it goes on after the failure.
void launchAs(KLLaunchType::Type type)
{
    auto &defaults = platform::UserDefaults::standardUserDefaults();
    if (type == KLLaunchType::SameVersion)
        EXPECT_TRUE(defaults.setObject(KLAppInfo::applicationBundleVersionString(), kLastActiveVersionKey).isNull());
    else
        defaults.removeObjectForKey(kLastActiveVersionKey);
    // The reset comes after the stored version is changed, so that the status is worked out from
    // the new value and not from what an earlier test left.
    KLAppStatus::appStatus().resetForTesting();
    ASSERT_EQ(KLAppStatus::appStatus().launchType(), quint64(type));
}

// Runs the load to its completion; whether it completed once.
bool load()
{
    int completions = 0;
    KLLibraryLoadAction action(nullptr, libraryLoads);
    action.loadLibraryWithCompletionHandler([&completions] { ++completions; });
    // The wait ends at the first completion, or gives up after its time limit, in which case the
    // result is false.
    const bool completed = testsupport::processEventsUntil([&completions] { return completions > 0; });
    // One more round of events gives a second, unwanted completion the chance to arrive; with two
    // calls the count is 2 and the helper returns false.
    QCoreApplication::processEvents();
    return completed && completions == 1;
}

// A path below a plain file, where no folder can be made.
QString unmakeablePackagePath()
{
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement. Since "a file" is no folder, making any path below it fails whatever the
    // permissions are.
    const QString file = QDir::home().filePath(QStringLiteral("a file"));
    QFile(file).open(QIODevice::WriteOnly);
    return file + QStringLiteral("/PixmosaLibrary.libPixmosa");
}

// Takes the path from the builder, so the tests look at the same file the load uses even if its
// name within the package changes.
QString databasePathOf(const QString &package)
{
    return KLDatabaseBuilder::databaseFilePath(package);
}

class KLLibraryLoadActionTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The next test works on another package or on changed files, so the shared connection
        // must not outlive this one.
        database().closeDatabase();
        KLAlertPresenter::setSharedPresenter(nullptr);
    }

    // The package error sheets among the alerts.
    QList<KLAlertRequest> packageSheets() const
    {
        QList<KLAlertRequest> sheets;
        for (const KLAlertRequest &alert : std::as_const(mAlerts->alerts)) {
            // The sheets are told apart by their title alone. If the wording changes, this text
            // must change with it, or the tests that expect no sheet would pass without checking
            // anything.
            if (alert.messageText == QStringLiteral("Pixmosa could not make its library"))
                sheets.append(alert);
        }
        return sheets;
    }

    // Installed while the fixture is constructed, before the test body runs. GoogleTest makes a
    // new fixture for each test, so the list of alerts starts empty every time.
    std::shared_ptr<AlertRecorder> mAlerts = AlertRecorder::install();
};

// On a launch of the same version the load gives up the configured path: it moves the stored
// location to the default one, builds the database there, tells the user once and still completes.
TEST_F(KLLibraryLoadActionTest, APackageThatCannotBeMadeGivesWayToTheDefaultOneWithTheSheet)
{
    launchAs(KLLaunchType::SameVersion);
    KLAppInfo::updatePackageLocation(unmakeablePackagePath());

    ASSERT_TRUE(load());

    EXPECT_EQ(KLAppInfo::packageLocation(), KLAppInfo::defaultPackageLocation());
    EXPECT_TRUE(QFileInfo::exists(databasePathOf(KLAppInfo::defaultPackageLocation())));
    EXPECT_TRUE(libraryLoads());
    const QList<KLAlertRequest> sheets = packageSheets();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets.first().asSheetOnMainWindow);
}

// The same bad path at a first launch has another outcome: the user is told, but the configured
// location stays as it was. The load must still call its completion handler, although no library
// could be made there.
TEST_F(KLLibraryLoadActionTest, AtTheFirstLaunchAPackageThatCannotBeMadeIsToldAndKept)
{
    launchAs(KLLaunchType::FreshInstallation);
    const QString configured = unmakeablePackagePath();
    KLAppInfo::updatePackageLocation(configured);

    ASSERT_TRUE(load());

    EXPECT_EQ(KLAppInfo::packageLocation(), configured);
    EXPECT_EQ(packageSheets().size(), 1);
}

TEST_F(KLLibraryLoadActionTest, TheFirstLaunchBringsTheCapturesOfTheDownloadFolderIntoTheNewPackage)
{
    launchAs(KLLaunchType::FreshInstallation);
    const QString downloads = QDir::home().filePath(QStringLiteral("Pictures/Pixmosa"));
    // The package lies inside the very folder that is searched for captures, so the check of the
    // rows below also shows that the package is not taken for a capture itself.
    const QString package = downloads + QStringLiteral("/PixmosaLibrary.libPixmosa");
    KLUserDefaults::setObject(downloads, QStringLiteral("DownloadLocation"));
    KLAppInfo::updatePackageLocation(package);
    const QString capture = downloads + QStringLiteral("/Beach.pixmosa");
    ASSERT_TRUE(QDir().mkpath(capture));
    // A capture is a folder; this one has nothing but its summary, which is enough for it to be
    // copied and entered under its name. A null error means the file was written.
    ASSERT_TRUE(platform::PropertyList::writeFile(capture + QStringLiteral("/Summary.plist"),
                                                  QVariantMap { { kDocName, QStringLiteral("Beach") } },
                                                  platform::PropertyList::Format::Xml)
                    .isNull());
    // A plain file beside the capture, which must stay out of the package.
    QFile(downloads + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);

    ASSERT_TRUE(load());

    EXPECT_TRUE(QFileInfo(package + QStringLiteral("/Images/Beach.pixmosa")).isDir());
    EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral("/Images/notes.txt")));
    // The whole result is compared, so a second row for Beach or a row for any other item would
    // fail as well.
    EXPECT_EQ(testsupport::sqliteRows(databasePathOf(package), QStringLiteral("SELECT DocumentName FROM Documents")),
              (QList<QStringList> { { "Beach" } }));
    EXPECT_TRUE(packageSheets().isEmpty());
}

TEST_F(KLLibraryLoadActionTest, TheFirstLaunchDrawsTheThumbnailsOfTheCopiedCapturesAgain)
{
    launchAs(KLLaunchType::FreshInstallation);
    const QString downloads = QDir::home().filePath(QStringLiteral("Pictures/Earlier captures"));
    const QString package = QDir::home().filePath(QStringLiteral("Seeded/PixmosaLibrary.libPixmosa"));
    KLUserDefaults::setObject(downloads, QStringLiteral("DownloadLocation"));
    ASSERT_TRUE(QDir().mkpath(downloads));
    const QStringList names = { QStringLiteral("Beach"), QStringLiteral("Storm") };
    {
        // The helper library exists only to draw real captures. They are copied out while it
        // lives, and the scope ends it before the load under test begins.
        librarytests::TestLibrary earlier;
        for (const QString &name : names)
            ASSERT_TRUE(platform::FileUtilities::copyItem(earlier.addCapture(name)->documentPath(),
                                                          downloads + u'/' + name + QStringLiteral(".pixmosa"))
                            .isNull());
    }
    // Each shows a picture of an older state; the description of one is damaged.
    QImage old(20, 20, QImage::Format_ARGB32);
    // Plain red at 20 by 20 differs from the real picture, so a thumbnail that was merely copied
    // can be told from one drawn again.
    old.fill(Qt::red);
    for (const QString &name : names)
        ASSERT_TRUE(old.save(downloads + u'/' + name + QStringLiteral(".pixmosa/Thumbnail/Thumbnail.png")));
    QFile damaged(downloads + QStringLiteral("/Storm.pixmosa/PixmosaDocument.xml"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An opening tag that never ends is not well-formed XML, so Storm cannot be drawn from its
    // description. The file is closed before the load so that these bytes are on the disk.
    damaged.write("<Pixmosa");
    damaged.close();
    KLAppInfo::updatePackageLocation(package);

    ASSERT_TRUE(load());

    const auto thumbnailOf = [&package](const QString &name) {
        return QImage(package + QStringLiteral("/Images/") + name + QStringLiteral(".pixmosa/Thumbnail/Thumbnail.png"));
    };
    const QImage drawn = thumbnailOf(QStringLiteral("Beach"));
    EXPECT_EQ(drawn.size(), KLImageQuicklookDocument::thumbnailSizeForCanvas(librarytests::testPicture().size()));
    // Away from the picture's black bar: its colour, whichever way up.
    const QColor seen = drawn.pixelColor(drawn.width() * 3 / 4, drawn.height() * 3 / 4);
    const QColor painted = librarytests::testPicture().pixelColor(36, 24);
    // The differences of the three channels are added up, which leaves room for rounding when
    // scaling: 3 off in each gives 9 and passes, 4 off in each gives 12 and fails.
    EXPECT_LE(std::abs(seen.red() - painted.red()) + std::abs(seen.green() - painted.green())
                  + std::abs(seen.blue() - painted.blue()),
              9)
        << qPrintable(seen.name());
    // QImage compares the format as well as the pixels, and a PNG may be read back in another
    // format than it was saved from, hence the conversion.
    EXPECT_EQ(thumbnailOf(QStringLiteral("Storm")).convertToFormat(QImage::Format_ARGB32), old)
        << "a description that cannot be read keeps the thumbnail there is";
}

TEST_F(KLLibraryLoadActionTest, ADamagedDatabaseIsRestoredFromItsBackupBeforeTheLaunchGoesOn)
{
    launchAs(KLLaunchType::SameVersion);
    const QString package = KLLibraryLoadAction::packagePath();
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(KLDatabaseBuilder().buildDatabaseAtPath(package).isNull());
    QVariantMap kept { { kDocName, QStringLiteral("Kept") } };
    ASSERT_EQ(database().addDocumentWithInfo(kept), KLDatabaseInterface::kResultDone);
    // The backup must follow the adding of the document; taken earlier, it would restore a library
    // without the row that is looked for at the end.
    ASSERT_TRUE(KLDatabaseBuilder::createDatabaseBackupAtPath(package).isNull());
    // Closed before the file is overwritten, so that the open connection neither hides the damage
    // nor writes over it.
    ASSERT_TRUE(database().closeDatabase());
    QFile file(databasePathOf(package));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The same byte throughout means that the file lacks even the header with which an SQLite
    // database begins.
    file.write(QByteArray(8192, '\x5a'));
    file.close();

    ASSERT_TRUE(load());

    EXPECT_TRUE(libraryLoads());
    EXPECT_EQ(testsupport::sqliteRows(databasePathOf(package), QStringLiteral("SELECT DocumentName FROM Documents")),
              (QList<QStringList> { { "Kept" } }));
    EXPECT_TRUE(packageSheets().isEmpty());
}

// A path with nothing there and a path to a plain file are both ignored without changing the
// location; an existing folder is taken over. The single comparison after the first two calls
// covers both refusals.
TEST(KLPackageControllerTest, OnlyAnExistingFolderBecomesThePackagePath)
{
    const QString before = KLAppInfo::packageLocation();
    KLPackageController::setPackagePath(QDir::home().filePath(QStringLiteral("Missing.libPixmosa")));
    QFile(QDir::home().filePath(QStringLiteral("File.libPixmosa"))).open(QIODevice::WriteOnly);
    KLPackageController::setPackagePath(QDir::home().filePath(QStringLiteral("File.libPixmosa")));
    EXPECT_EQ(KLAppInfo::packageLocation(), before);

    const QString folder = QDir::home().filePath(QStringLiteral("Folder.libPixmosa"));
    ASSERT_TRUE(QDir().mkpath(folder));
    KLPackageController::setPackagePath(folder);
    EXPECT_EQ(KLAppInfo::packageLocation(), folder);
}

} // namespace
