// The earlier product's bundles and libraries made into this program's: the
// import of one bundle, the copy of a whole package, and what a conversion
// that cannot finish leaves behind (nothing).
#include "LibraryTestSupport.h"

#include "shared/library/KLFileImporter.h"
#include "shared/library/KLKelvanoConversion.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include "testsupport/EarlierLibraryFixture.h"
#include "testsupport/SqliteRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace librarytests;

namespace {

// Checks how bundles and libraries of the earlier product are converted, both through the import
// queue and through a copy of a whole package. The fixtures write an earlier bundle or library
// into a temporary folder; the tests convert it and then compare folder listings, property lists
// and database rows. Most results are read straight from the disk, and the last test opens the
// converted package as a library. Failed copies are also checked for what they leave at the
// target, since a half-made package must not remain there.
QVariantMap readPlist(const QString &path)
{
    return platform::PropertyList::readFile(path).valueOr({}).toMap();
}

// Hidden entries are included so that leftovers and dot files such as ".~PixmosaDatabase.db" show
// up. Sorting by name lets the result be compared with a fixed list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Waits on the main event loop for the completion, which writes into a local variable by
// reference. The importer is local too, so it has to live until the outcome has arrived.
KLFileImporter::Outcome runImport(const QStringList &paths)
{
    KLFileImporter importer;
    std::optional<KLFileImporter::Outcome> outcome;
    EXPECT_TRUE(importer.importPaths(paths, [&outcome](const KLFileImporter::Outcome &o) { outcome = o; }));
    platform::detail::runMainEventsUntil([&outcome] { return outcome.has_value(); });
    settle();
    return *outcome;
}

} // namespace

TEST(KLKelvanoConversionTest, AnImportedEarlierBundleBecomesAMarkedDocumentOfThisProgram)
{
    TestLibrary library;
    QTemporaryDir sources;
    const auto capture = library.addCapture(QStringLiteral("Source"));
    const QString earlier = testsupport::earlierBundleFrom(capture->documentPath(), sources.path() + QStringLiteral("/Old.kelvano"));
    // A view state that cannot be read costs the document its scale, nothing more.
    const QString damaged = testsupport::earlierBundleFrom(capture->documentPath(), sources.path() + QStringLiteral("/Damaged.kelvano"));
    QFile::remove(damaged + QStringLiteral("/documentProperties.plist"));
    QFile broken(damaged + QStringLiteral("/documentProperties.plist"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a property list");
    broken.close();

    // Both bundles go through one import, and the damaged view state must not count as a failure.
    const KLFileImporter::Outcome outcome = runImport({ earlier, damaged });
    EXPECT_EQ(outcome.failureCount, 0);
    ASSERT_EQ(outcome.documents.size(), 2);
    const QString bundle = library.imagesPath() + QStringLiteral("/Old.pixmosa");
    EXPECT_EQ(QFileInfo(bundle).fileName(), QStringLiteral("Old.pixmosa"));
    EXPECT_TRUE(QFileInfo::exists(bundle + u'/' + KLAppInfo::appXMLFile()));
    // The files under their earlier names must not stay beside the converted ones, or the bundle
    // would carry two descriptions of one document.
    EXPECT_FALSE(QFileInfo::exists(bundle + QStringLiteral("/KelvanoDocument.xml")));
    EXPECT_FALSE(QFileInfo::exists(bundle + QStringLiteral("/documentProperties.plist")));
    const QVariantMap properties = readPlist(bundle + u'/' + KLAppInfo::documentPropertiesFile());
    // A QVariantMap keeps its keys sorted, so this fixed order is dependable. The mark is added
    // next to the scale taken over from the earlier view state.
    EXPECT_EQ(properties.keys(), (QStringList { QStringLiteral("ImageScale"), QStringLiteral("KelvanoDocumentState") }));
    // The import writes the mark as a boolean, while the copy of a whole library, tested below,
    // writes it as the integer 1. Code that reads it has to accept both.
    EXPECT_EQ(properties.value(QStringLiteral("KelvanoDocumentState")).typeId(), QMetaType::Bool);
    // Without a readable view state only the mark is left; no scale is made up.
    EXPECT_EQ(readPlist(library.imagesPath() + QStringLiteral("/Damaged.pixmosa/") + KLAppInfo::documentPropertiesFile()),
              (QVariantMap { { QStringLiteral("KelvanoDocumentState"), true } }));
    EXPECT_TRUE(QFileInfo::exists(earlier + QStringLiteral("/KelvanoDocument.xml"))) << "the source is left as it was";
}

TEST(KLKelvanoConversionTest, AnEarlierLibraryIsCopiedIntoANewPackageByTheConversionTable)
{
    QTemporaryDir folder;
    const QString source = testsupport::makeEarlierLibrary(folder.path());
    const QString target = folder.path() + QStringLiteral("/PixmosaLibrary.libPixmosa");

    ASSERT_TRUE(KLKelvanoConversion::copyKelvanoLibrary(source, target).isNull());
    // The whole listing is compared, so a folder or file carried over by mistake fails the test
    // just as a missing one does.
    EXPECT_EQ(entries(target), (QStringList { QStringLiteral("Database"), QStringLiteral("Images"), QStringLiteral("Videos") }));
    EXPECT_EQ(entries(target + QStringLiteral("/Database")),
              (QStringList { QStringLiteral(".~PixmosaDatabase.db"), QStringLiteral("PixmosaDatabase.db") }));
    EXPECT_EQ(entries(target + QStringLiteral("/Images")),
              (QStringList { QStringLiteral("Bare.pixmosa"), QStringLiteral("Blank.pixmosa"), QStringLiteral("Shot.pixmosa") }));

    const QString shot = target + QStringLiteral("/Images/Shot.pixmosa");
    EXPECT_EQ(entries(shot), (QStringList { QStringLiteral("Original"), QStringLiteral("PixmosaDocument.xml"), QStringLiteral("PixmosaDocumentProperties.plist"), QStringLiteral("Summary.plist") }));
    const QVariantMap image = readPlist(shot + QStringLiteral("/PixmosaDocumentProperties.plist"));
    // The scale comes from the earlier view state, the mark from the conversion.
    EXPECT_EQ(image, (QVariantMap { { QStringLiteral("ImageScale"), 2.0 }, { QStringLiteral("KelvanoDocumentState"), qint64(1) } }));
    const QVariantMap movie = readPlist(target + QStringLiteral("/Videos/Clip.pixmosa/PixmosaDocumentProperties.plist"));
    // The movie gets the mark alone, without a scale.
    EXPECT_EQ(movie, (QVariantMap { { QStringLiteral("KelvanoDocumentState"), qint64(1) } }));
    // No property list is made up for this document; the file is simply absent.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Images/Bare.pixmosa/PixmosaDocumentProperties.plist")));

    // The originals are files of their own: changing the new library's leaves the earlier one's.
    struct stat copied
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(shot + QStringLiteral("/Original/Shot.png")).constData(), &copied), 0);
    // A link count of one rules out a hard link to the earlier library's file.
    EXPECT_EQ(copied.st_nlink, 1u);
    QFile original(shot + QStringLiteral("/Original/Shot.png"));
    // Opening with Truncate keeps the same file and empties it. Were the file shared, the source
    // would shrink from 2048 bytes to the 6 of "edited", which the size check below would show.
    ASSERT_TRUE(original.open(QIODevice::WriteOnly | QIODevice::Truncate));
    original.write("edited");
    original.close();
    EXPECT_EQ(QFileInfo(source + QStringLiteral("/Images/Shot.kelvano/Original/Shot.png")).size(), 2048);

    EXPECT_EQ(KLKelvanoConversion::migrationItemCount(source), 1 + 3 + 1);
    EXPECT_EQ(KLKelvanoConversion::documentsWithOriginals(source).size(), 3) << "the document with an empty original is left out";
}

TEST(KLKelvanoConversionTest, ADamagedViewStateCostsOnlyTheScaleAndACopyThatCannotFinishLeavesNoPackage)
{
    QTemporaryDir folder;
    const QString source = testsupport::makeEarlierLibrary(folder.path());
    // The view state is overwritten in the source before the copy. The conversion has to carry on
    // with the mark alone and still bring the original picture along.
    QFile broken(source + QStringLiteral("/Images/Shot.kelvano/documentProperties.plist"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("damaged");
    broken.close();
    const QString target = folder.path() + QStringLiteral("/PixmosaLibrary.libPixmosa");
    ASSERT_TRUE(KLKelvanoConversion::copyKelvanoLibrary(source, target).isNull());
    EXPECT_EQ(readPlist(target + QStringLiteral("/Images/Shot.pixmosa/PixmosaDocumentProperties.plist")),
              (QVariantMap { { QStringLiteral("KelvanoDocumentState"), qint64(1) } }));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/Images/Shot.pixmosa/Original/Shot.png")));
    // The next copy uses the same target, and the check that nothing is left there means something
    // only if it starts out absent.
    QDir(target).removeRecursively();

    // Two document folders that would take the same place.
    testsupport::writeEarlierDocument(source + QStringLiteral("/Images/Shot.kept"));
    // "Shot.kelvano" and "Shot.kept" would both become "Shot.pixmosa". The copy is refused as a
    // whole, so neither document silently replaces the other.
    EXPECT_FALSE(KLKelvanoConversion::copyKelvanoLibrary(source, target).isNull());
    EXPECT_FALSE(QFileInfo::exists(target));

    const QString empty = folder.path() + QStringLiteral("/Empty.libKelvano");
    // The package exists and is not even empty, but it has none of a library's folders.
    ASSERT_TRUE(QDir().mkpath(empty + QStringLiteral("/Other")));
    EXPECT_EQ(KLKelvanoConversion::copyKelvanoLibrary(empty, target).domain(), kConversionErrorDomain)
        << "a package with nothing of a library is no library";
    EXPECT_FALSE(QFileInfo::exists(target));
}

// The earlier product wrote its database with a journal: what the journal
// holds is part of the library.
TEST(KLKelvanoConversionTest, TheEarlierDatabaseKeepsWhatItsJournalHolds)
{
    QTemporaryDir folder;
    const QString source = testsupport::makeEarlierLibrary(folder.path());
    const QString database = source + QStringLiteral("/Database/KelvanoDatabase.db");
    // The fixture's database makes way for a real one, so that SQLite creates the file and its log
    // itself.
    ASSERT_TRUE(QFile::remove(database));
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &writer), SQLITE_OK);
    // Committed, and still only in the write-ahead log while the earlier product has the file open.
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE Documents (DocumentName text); INSERT INTO Documents VALUES ('Kept');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Makes sure of the premise: with automatic checkpoints off, the committed row is still in the
    // log file, and a copy of the main file alone would lack it.
    ASSERT_TRUE(QFileInfo(database + QStringLiteral("-wal")).size() > 0);

    const QString target = folder.path() + QStringLiteral("/PixmosaLibrary.libPixmosa");
    const platform::Error copied = KLKelvanoConversion::copyKelvanoLibrary(source, target);
    // Closed only after the copy. Closing the last connection moves the log into the main file,
    // and done earlier it would leave the copy nothing to prove. It also comes before the
    // assertion, so the handle is released when the copy fails.
    sqlite3_close(writer);
    ASSERT_TRUE(copied.isNull());
    EXPECT_EQ(testsupport::sqliteRows(target + QStringLiteral("/Database/PixmosaDatabase.db"),
                                      QStringLiteral("SELECT DocumentName FROM Documents")),
              (QList<QStringList> { { QStringLiteral("Kept") } }));
}

// The migrated package is a library of this program: its rows find their
// converted bundles, which open.
TEST(KLKelvanoConversionTest, AMigratedPackageOpensAsTheLibraryWithItsDocuments)
{
    QTemporaryDir folder;
    const QString source = folder.path() + QStringLiteral("/KelvanoLibrary.libKelvano");
    QString key;
    {
        // This library lives only inside the block and is gone before the migrated one is opened.
        // Just the key is carried out, to find the same document again.
        TestLibrary earlier;
        const auto capture = earlier.addCapture(QStringLiteral("Trip"));
        key = capture->documentKey();
        // The earlier product wrote no format: its rows are of its own bundles.
        ASSERT_TRUE(earlier.executeSQL(QStringLiteral("UPDATE Documents SET DocumentFormat = NULL")));
        testsupport::earlierBundleFrom(capture->documentPath(), source + QStringLiteral("/Images/Trip.kelvano"));
        ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/Database")));
        ASSERT_TRUE(platform::FileUtilities::copyItem(earlier.databasePath(),
                                                      source + QStringLiteral("/Database/KelvanoDatabase.db"))
                        .isNull());
    }
    const QString target = folder.path() + QStringLiteral("/PixmosaLibrary.libPixmosa");
    ASSERT_TRUE(KLKelvanoConversion::copyKelvanoLibrary(source, target).isNull());

    TestLibrary migrated(target);
    // Looked up by the key from before the migration, so the copied rows must have kept their
    // keys.
    const KLOrganizerHandler::Document document = migrated.organizer().documentForKey(key);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->documentPath(), target + QStringLiteral("/Images/Trip.pixmosa"));
    // The row had no format, yet the document reports the earlier product's. Its path already
    // carries the new suffix, so the format tells where a document comes from, not how its bundle
    // is named.
    EXPECT_EQ(document->documentFormat(), KLAppInfo::kelvanoAppExtension());
    // A null error means that the converted bundle was really read, not just found by its path.
    EXPECT_TRUE(document->loadDocument().isNull());
}
