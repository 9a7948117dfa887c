/*
 * Checks how paths for new document bundles are named. The naming type and the prefix come from
 * the user defaults, while the names already taken come from a list given to the generator and
 * from the bundles in the library's image and video folders. A test therefore prepares the library
 * and the defaults, builds a generator and then asks it for paths. Clashes are resolved by a
 * number after the name, starting at 2.
 */
#include "helper/library/KLDocumentPathGenerator.h"

#include "LibraryTestSupport.h"

#include <QFileInfo>
#include <QLocale>

namespace {

using librarytest::Library;

// Type 0 uses the prefix alone as the name, type 1 puts a date and time stamp after it. Both
// values live in the shared defaults, so a test sets them before it asks for a path.
void nameBy(qint64 type, const QString &prefix)
{
    KLUserDefaults::setObject(type, QStringLiteral("DocumentNameType"));
    KLUserDefaults::setObject(prefix, QStringLiteral("PrefixFormat"));
}

// Drops the folder and the last extension: "Images/Shot2.pixmosa" gives "Shot2".
QString nameOf(const QString &documentPath)
{
    return QFileInfo(documentPath).completeBaseName();
}

} // namespace

TEST(KLDocumentPathGenerator, NamesAreUniqueAmongTheListAndTheBundlesOfTheLibrary)
{
    struct Case
    {
        const char *description;
        QString prefix;
        QStringList namesList;
        QStringList imageBundles;
        QStringList videoBundles;
        QStringList expected; // three names in a row
    } cases[] = {
        { "a prefix alone, then numbered", QStringLiteral("Shot"), {}, {}, {}, { QStringLiteral("Shot"), QStringLiteral("Shot2"), QStringLiteral("Shot3") } },
        { "a name the library holds without a bundle", QStringLiteral("Shot"), { QStringLiteral("Shot") }, {}, {}, { QStringLiteral("Shot2"), QStringLiteral("Shot3"), QStringLiteral("Shot4") } },
        { "bundles of images and of videos", QStringLiteral("Shot"), {}, { QStringLiteral("Shot") }, { QStringLiteral("Shot2") }, { QStringLiteral("Shot3"), QStringLiteral("Shot4"), QStringLiteral("Shot5") } },
        { "names compared exactly", QStringLiteral("Shot"), { QStringLiteral("shot"), QStringLiteral("Shot ") }, {}, {}, { QStringLiteral("Shot"), QStringLiteral("Shot2"), QStringLiteral("Shot3") } },
        { "an empty prefix is never a name", QString(), {}, {}, {}, { QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") } },
        { "the extension of the prefix goes", QStringLiteral("Shot.v1"), {}, {}, {}, { QStringLiteral("Shot"), QStringLiteral("Shot2"), QStringLiteral("Shot3") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        Library library;
        // Bundles of both kinds count against an image's name. With "Shot" among the images and
        // "Shot2" among the videos, the first free name is "Shot3".
        for (const QString &name : c.imageBundles)
            library.addBundle(QStringLiteral("Images"), name);
        for (const QString &name : c.videoBundles)
            library.addBundle(QStringLiteral("Videos"), name);
        nameBy(0, c.prefix);
        KLDocumentPathGenerator generator;
        generator.setDocumentNamesList(c.namesList);
        QStringList names;
        // One generator is asked three times and the test makes no bundle in between, so a name
        // counts as taken once it has been given out.
        for (int i = 0; i < 3; ++i)
            names << nameOf(generator.documentPathForMediaType(KLDocumentPathGenerator::Image, {}));
        EXPECT_EQ(names, c.expected);
    }
}

TEST(KLDocumentPathGenerator, StampedNamesOfOneSecondAreNumberedAndTheListIsStored)
{
    Library library;
    nameBy(1, QStringLiteral("Pixmosa_Capture "));
    // An afternoon hour, because the stamp uses the twelve-hour clock: 15:06:07 becomes 03-06-07
    // followed by the locale's text for pm.
    const QDateTime taken(QDate(2026, 3, 4), QTime(15, 6, 7));
    KLDocumentPathGenerator generator;
    const QString first = generator.documentPathForMediaType(KLDocumentPathGenerator::Image, taken);
    const QString second = generator.documentPathForMediaType(KLDocumentPathGenerator::Video, taken);

    const QString stamp = QStringLiteral("Pixmosa_Capture 2026-03-04_03-06-07_") + QLocale().pmText();
    EXPECT_EQ(first, library.filePath(QStringLiteral("Images/") + stamp + QStringLiteral(".pixmosa")));
    // The video lies in another folder than the image, yet it gets the 2: names are unique across
    // both folders.
    EXPECT_EQ(second, library.filePath(QStringLiteral("Videos/") + stamp + QStringLiteral("2.pixmosa")));
    // The names given out are also stored in the defaults, in the order they were given.
    EXPECT_EQ(KLUserDefaults::objectForKey(QStringLiteral("SavedDocumentsNameList")).toStringList(),
              (QStringList { stamp, stamp + QLatin1Char('2') }));
}

TEST(KLDocumentPathGenerator, APrefixWithSlashesStaysOneNameInsideTheLibrary)
{
    Library library;
    nameBy(0, QStringLiteral("../../outside/Shot"));
    KLDocumentPathGenerator generator;
    const QString path = generator.documentPathForMediaType(KLDocumentPathGenerator::Image, {});
    // The slashes become hyphens, so the prefix cannot climb out of the folder:
    // "../../outside/Shot" ends as one name directly under Images.
    EXPECT_EQ(QFileInfo(path).absolutePath(), library.filePath(QStringLiteral("Images")));
    EXPECT_EQ(nameOf(path), QStringLiteral("..-..-outside-Shot"));
}

TEST(KLDocumentPathGenerator, AMissingLibraryIsMade)
{
    QTemporaryDir dir;
    // The parent folder "New" does not exist either, so the generator has to make the whole path
    // and not just its last folder.
    const QString package = dir.filePath(QStringLiteral("New/Library.libPixmosa"));
    KLUserDefaults::setObject(package, kPackageLocationKey);
    nameBy(0, QStringLiteral("Shot"));
    KLDocumentPathGenerator generator;
    EXPECT_EQ(generator.documentPathForMediaType(KLDocumentPathGenerator::Image, {}),
              package + QStringLiteral("/Images/Shot.pixmosa"));
    EXPECT_TRUE(QFileInfo(package).isDir());
}
