/*
 * Tests what saving a capture or a recording leaves behind: a bundle in the library, a row in its
 * database, the last saved details in the user defaults and, if switched on, a copy on the
 * clipboard. The fixture supplies a library and the naming settings, and a test adds the database
 * itself, since saving is refused without one. Success is a null error. After a refusal the tests
 * look at the same places again and expect to find nothing there.
 */
#include "helper/library/KLDocumentSaveHandler.h"

#include "helper/library/KLDocumentCopyToClipBoardOperation.h"

#include "LibraryTestSupport.h"

#include "shared/database/KLDatabaseKeys.h"
#include "shared/records/KLKeptCaptures.h"

#include "platform/av/MovieProbe.h"
#include "platform/graphics/ImageIO.h"
#include "platform/pasteboard/Pasteboard.h"

#include "testsupport/MovieClip.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

using librarytest::Library;

// The image is handed over as encoded PNG data. The scale is the number of pixels to a point, so
// 60 by 40 pixels at 2.0 stand for 30 by 20 points. If encoding fails the data is empty.
KLCaptureImage captureImage(const QImage &image, float scale = 1.0f)
{
    KLCaptureImage capture;
    capture.capturedImage = platform::ImageIO::encode(image, platform::ImageFileFormat::PNG).valueOr({});
    capture.imageScale = scale;
    return capture;
}

// Lists folders alone, sorted by name, so the result can be compared as a whole. A path that is
// missing or is a plain file gives an empty list.
QStringList bundlesIn(const Library &library, const QString &folder)
{
    return QDir(library.filePath(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A row that cannot be read fails the test but does not stop it; the caller then compares against
// an empty map.
QVariantMap rowOf(const QString &key)
{
    QVariantMap row;
    EXPECT_TRUE(KLDatabaseInterface::sharedDatabaseInterface().readDocumentInfo(row, key)) << qPrintable(key);
    return row;
}

// The map is empty when nothing has been saved, which the tests of refusals rely on.
QVariantMap lastSaved()
{
    return KLUserDefaults::objectForKey(QStringLiteral("LastSavedDocumentDetails")).toMap();
}

// Lines of this format end in a carriage return and a line feed. Splitting at the line feed leaves
// the return and an empty last piece, hence the trimming and the test for empty lines.
QStringList clipboardFiles()
{
    QStringList files;
    const QByteArray uris = platform::Pasteboard::generalPasteboard().dataForType(QStringLiteral("text/uri-list"));
    for (const QByteArray &line : uris.split('\n'))
        if (!line.trimmed().isEmpty())
            files << QUrl::fromEncoded(line.trimmed()).toLocalFile();
    return files;
}

class SaveHandler : public ::testing::Test
{
protected:
    // With type 0 and this prefix the names can be foretold: Shot, Shot2, Shot3 and so on.
    void SetUp() override
    {
        KLUserDefaults::setObject(qint64(0), QStringLiteral("DocumentNameType"));
        KLUserDefaults::setObject(QStringLiteral("Shot"), QStringLiteral("PrefixFormat"));
    }

    Library mLibrary;
};

} // namespace

TEST_F(SaveHandler, ACaptureBecomesABundleAndThenItsRowAndTheLastSavedDocument)
{
    ASSERT_TRUE(mLibrary.createDatabase());
    // Emptied first, so that the check at the end shows this save put nothing there.
    platform::Pasteboard::generalPasteboard().clearContents();
    // The list tells the handler that "Shot" is taken although no such bundle exists, so the two
    // images become Shot2 and Shot3.
    KLDocumentSaveHandler handler({ QStringLiteral("Shot") });
    ASSERT_TRUE(handler.isPrepared());
    const KLCaptureResult result { { captureImage(librarytest::twoColourImage(30, 20)),
                                     captureImage(librarytest::twoColourImage(60, 40), 2.0f) } };
    ASSERT_TRUE(handler.saveCapturedImageInfo(result, {}).isNull());

    EXPECT_EQ(bundlesIn(mLibrary, QStringLiteral("Images")),
              (QStringList { QStringLiteral("Shot2.pixmosa"), QStringLiteral("Shot3.pixmosa") }))
        << "the library's own names are never given out";
    // A capture of two images leaves one entry here, that of its last image.
    const QString key = lastSaved().value(kDocumentKey).toString();
    EXPECT_EQ(lastSaved().value(kDocMediaType), qint64(0));
    const QVariantMap row = rowOf(key);
    EXPECT_EQ(row.value(kDocName), QStringLiteral("Shot3"));
    // The size is stored in pixels: 60 by 40, not the 30 by 20 points that the scale of 2 would
    // give.
    EXPECT_EQ(row.value(kDocSize), QStringLiteral("{60, 40}"));
    EXPECT_EQ(row.value(kDocMediaType), qint64(0));
    EXPECT_EQ(row.value(kDocType), qint64(0));
    EXPECT_EQ(row.value(kDocumentIsAnnotatedKey), qint64(0));
    EXPECT_EQ(row.value(kDocFormat), QStringLiteral("pixmosa"));
    // The first image has a row of its own too, even though the last saved details do not mention
    // it.
    EXPECT_FALSE(KLDatabaseInterface::sharedDatabaseInterface().documentKeyForDocumentWithName(QStringLiteral("Shot2")).isEmpty());
    EXPECT_TRUE(clipboardFiles().isEmpty()) << "copying is off";
}

TEST_F(SaveHandler, AKeptImagesBundleIsRecordedUnderItsIdentifier)
{
    ASSERT_TRUE(mLibrary.createDatabase());
    KLDocumentSaveHandler handler({});
    KLCaptureImage kept = captureImage(librarytest::twoColourImage(30, 20));
    // The identifier has to be on the image before it is saved, because the handler records the
    // bundle's path under it.
    kept.captureIdentifier = KLKeptCaptures::newIdentifier();
    ASSERT_TRUE(handler.saveCapturedImageInfo(KLCaptureResult { { kept } }, {}).isNull());
    // A newly made object finds the path, so the record outlives the handler's save and is not
    // tied to one instance.
    EXPECT_EQ(KLKeptCaptures().bundlePath(*kept.captureIdentifier), mLibrary.filePath(QStringLiteral("Images/Shot.pixmosa")))
        << "the main application handed it again finds it in the library";
}

TEST_F(SaveHandler, WhatCannotBeSavedWholeIsTakenBackAndRefused)
{
    struct Case
    {
        const char *description;
        bool database;
        bool imagesFolderIsAFile;
    } cases[] = {
        { "the library has no database", false, false },
        { "the bundle cannot be made", true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        // Each case gets a library of its own, so the case without a database cannot come upon the
        // database of another.
        Library library;
        if (c.database) {
            ASSERT_TRUE(library.createDatabase());
        }
        if (c.imagesFolderIsAFile) {
            // With a plain file where the folder belongs, no bundle can be made inside it, while
            // the database still works.
            QDir(library.filePath(QStringLiteral("Images"))).removeRecursively();
            QFile file(library.filePath(QStringLiteral("Images")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        KLDocumentSaveHandler handler({});
        const KLCaptureResult result { { captureImage(librarytest::twoColourImage(8, 8)) } };
        // A refusal is an error that is not null. The handler must not report success for a
        // capture it took back.
        EXPECT_FALSE(handler.saveCapturedImageInfo(result, {}).isNull()) << "the caller keeps the capture";
        EXPECT_TRUE(bundlesIn(library, QStringLiteral("Images")).isEmpty());
        EXPECT_TRUE(lastSaved().isEmpty());
        // The row can be looked up just in the case that has a database.
        if (c.database) {
            EXPECT_TRUE(
                KLDatabaseInterface::sharedDatabaseInterface().documentKeyForDocumentWithName(QStringLiteral("Shot")).isEmpty())
                << "no row without its bundle";
        }
    }
}

TEST_F(SaveHandler, AFailureAtTheSecondImageTakesTheFirstBack)
{
    ASSERT_TRUE(mLibrary.createDatabase());
    KLDocumentSaveHandler handler({});
    // A link to nowhere: the name looks free, but no folder can be made there.
    ASSERT_TRUE(QFile::link(mLibrary.filePath(QStringLiteral("gone")), mLibrary.filePath(QStringLiteral("Images/Shot2.pixmosa"))));
    // The first image gets "Shot" and is saved; the second gets "Shot2", whose folder cannot be
    // made. The bundle and the row of the first then have to disappear again.
    const KLCaptureResult two { { captureImage(librarytest::twoColourImage(8, 8)),
                                  captureImage(librarytest::twoColourImage(8, 8)) } };
    EXPECT_FALSE(handler.saveCapturedImageInfo(two, {}).isNull());
    EXPECT_FALSE(QFileInfo::exists(mLibrary.filePath(QStringLiteral("Images/Shot.pixmosa"))));
    EXPECT_TRUE(KLDatabaseInterface::sharedDatabaseInterface().documentKeyForDocumentWithName(QStringLiteral("Shot")).isEmpty());
    // The last saved details must not point to the first image, which no longer exists.
    EXPECT_TRUE(lastSaved().isEmpty());
}

TEST_F(SaveHandler, TheLastImageOfACaptureGoesToTheClipboardInPixelsAndPoints)
{
    ASSERT_TRUE(mLibrary.createDatabase());
    KLUserDefaults::setObject(true, QStringLiteral("CopyCaptureToClipBoard"));
    // Both passes save into the same library. The first uses up Shot and Shot2, so the second gets
    // Shot3 and Shot4.
    for (const bool scaleDown : { false, true }) {
        SCOPED_TRACE(scaleDown ? "scaled down" : "as taken");
        KLUserDefaults::setObject(scaleDown, QStringLiteral("ScaleDownImage"));
        KLDocumentSaveHandler handler({});
        const KLCaptureResult result { { captureImage(librarytest::twoColourImage(10, 10)),
                                         captureImage(librarytest::twoColourImage(80, 60), 2.0f) } };
        ASSERT_TRUE(handler.saveCapturedImageInfo(result, {}).isNull());
        const QStringList files = clipboardFiles();
        ASSERT_EQ(files.size(), 1) << "only the last image";
        // The expected name is read from the last saved row, as it differs between the two passes.
        EXPECT_EQ(QFileInfo(files.first()).fileName(), rowOf(lastSaved().value(kDocumentKey).toString()).value(kDocName).toString() + QStringLiteral(".png"));
        EXPECT_TRUE(files.first().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/')))
            << "in the user's own folder, not where other users write";
        const QImage copied = platform::ImageIO::read(files.first()).valueOr({});
        // The image of 80 by 60 pixels has a scale of 2. Scaled down it has one pixel to a point,
        // 40 by 30; otherwise it keeps its pixels.
        EXPECT_EQ(copied.size(), scaleDown ? QSize(40, 30) : QSize(80, 60));
        // 80 pixels at 144 to the inch and 40 pixels at 72 both measure 40 points. The tolerance
        // is needed because PNG stores the resolution as whole pixels per metre, so 72 comes back
        // as about 72.01.
        EXPECT_NEAR(platform::ImageIO::resolution(copied).width(), scaleDown ? 72.0 : 144.0, 0.5)
            << "40 by 30 points either way";
        // The clipboard offers the picture itself beside the file, for programs that paste pixels.
        // Both must have the same size.
        const QImage pasted = platform::ImageIO::readData(
                                  platform::Pasteboard::generalPasteboard().dataForType(QStringLiteral("image/png")))
                                  .valueOr({});
        EXPECT_EQ(pasted.size(), copied.size());
    }
}

TEST_F(SaveHandler, ARecordingInTheLibraryBecomesAMovieDocumentAndOneOutsideIsRefused)
{
    ASSERT_TRUE(mLibrary.createDatabase());
    QTemporaryDir elsewhere;
    struct Case
    {
        const char *description;
        QString bundle;
        bool saved;
    } cases[] = {
        { "in the library's videos", mLibrary.filePath(QStringLiteral("Videos/Take.pixmosa")), true },
        { "outside the library", elsewhere.filePath(QStringLiteral("Outside.pixmosa")), false },
        { "out through a link", mLibrary.filePath(QStringLiteral("Videos/Link.pixmosa")), false },
    };
    // The link's own path lies in the library but leads to a folder outside it, so comparing the
    // paths as text would not be enough to refuse it.
    ASSERT_TRUE(QFile::link(elsewhere.path(), mLibrary.filePath(QStringLiteral("Videos/Link.pixmosa"))));
    testsupport::MovieClip clip;
    clip.size = QSize(96, 64);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        // The movie inside a bundle carries the bundle's name, as in
        // Take.pixmosa/Original/Take.mov.
        const QString name = QFileInfo(c.bundle).completeBaseName();
        QDir().mkpath(c.bundle + QStringLiteral("/Original"));
        ASSERT_EQ(testsupport::writeMovieClip(c.bundle + QStringLiteral("/Original/") + name + QStringLiteral(".mov"), clip), QString());
        // The first case succeeds and fills these details. Without this removal the refused cases
        // after it would find them and fail.
        KLUserDefaults::removeObjectForKey(QStringLiteral("LastSavedDocumentDetails"));
        KLDocumentSaveHandler handler({});
        KLRecordingResult recording;
        recording.recordDocumentPath = c.bundle;
        EXPECT_EQ(handler.saveMovieDocumentWithInfo(recording).isNull(), c.saved);
        const QString key = KLDatabaseInterface::sharedDatabaseInterface().documentKeyForDocumentWithName(name);
        // The row follows the outcome: a refused recording must not leave one behind.
        EXPECT_EQ(!key.isEmpty(), c.saved);
        if (!c.saved) {
            EXPECT_TRUE(lastSaved().isEmpty());
            continue;
        }
        // The whole map is compared, so an additional entry would fail as well. A movie has media
        // type 1, where an image has 0.
        EXPECT_EQ(lastSaved(), (QVariantMap { { kDocumentKey, key }, { kDocMediaType, qint64(1) } }));
        const QVariantMap row = rowOf(key);
        EXPECT_EQ(row.value(kMovieName), QStringLiteral("Take.mov"));
        EXPECT_EQ(row.value(kDocSize), QStringLiteral("{96, 64}"));
        EXPECT_EQ(row.value(kDocType), qint64(4));
        EXPECT_EQ(row.value(kDocMediaType), qint64(1));
        EXPECT_TRUE(QFileInfo::exists(c.bundle + QStringLiteral("/PixmosaDocument.xml")));
    }
}

// Every recording is made in the temporary folder's one "TEMP" bundle: one the
// helper keeps itself must leave it, or the next recording writes over it.
TEST_F(SaveHandler, RecordingsKeptFromTheTemporaryFolderEachGetABundleOfTheirOwnAmongTheVideos)
{
    ASSERT_TRUE(mLibrary.createDatabase());
    const QString temporary = mLibrary.filePath(QStringLiteral("Temp/TEMP.pixmosa"));
    // One handler saves both recordings, as it would when it keeps running between them, so it
    // must find a second free name by itself.
    KLDocumentSaveHandler handler({});
    // Both recordings use the same path, so a colour for each makes it possible to tell later
    // which one a bundle holds.
    for (const QColor colour : { QColor(Qt::red), QColor(Qt::blue) }) {
        QDir().mkpath(temporary + QStringLiteral("/Original"));
        testsupport::MovieClip clip;
        clip.size = QSize(96, 64);
        clip.paint = [colour](QImage &picture, int) { picture.fill(colour); };
        ASSERT_EQ(testsupport::writeMovieClip(temporary + QStringLiteral("/Original/TEMP.mov"), clip), QString());
        KLRecordingResult recording;
        recording.recordDocumentPath = temporary;
        // This flag marks the bundle as lying in the temporary folder, and so as one to be moved
        // into the library instead of being recorded where it is.
        recording.savedInTempLocation = true;
        const platform::Error error = handler.saveMovieDocumentWithInfo(recording);
        ASSERT_TRUE(error.isNull()) << qPrintable(error.localizedDescription());
        EXPECT_FALSE(QFileInfo::exists(temporary)) << "the temporary bundle is free for the next recording";
    }
    const QStringList bundles = bundlesIn(mLibrary, QStringLiteral("Videos"));
    ASSERT_EQ(bundles.size(), 2) << qPrintable(bundles.join(u' '));
    QList<QRgb> colours;
    for (const QString &bundle : bundles) {
        const QString name = QFileInfo(bundle).completeBaseName();
        const QString key = KLDatabaseInterface::sharedDatabaseInterface().documentKeyForDocumentWithName(name);
        ASSERT_FALSE(key.isEmpty()) << qPrintable(name);
        // The movie is renamed along with its bundle: TEMP.mov takes the name the library gave.
        EXPECT_EQ(rowOf(key).value(kMovieName), QString(name + QStringLiteral(".mov")));
        auto movie = platform::MovieProbe::open(mLibrary.filePath(QStringLiteral("Videos/") + bundle + QStringLiteral("/Original/") + name + QStringLiteral(".mov")));
        ASSERT_TRUE(movie) << qPrintable(bundle);
        const auto frame = movie.value().frameAt(platform::MediaTime::fromSeconds(0.1), QSize(96, 64));
        ASSERT_TRUE(frame);
        // Keeps the upper three bits of each colour channel, so small losses from video
        // compression drop out: 0x03 becomes 0x00 and 0xfd becomes 0xe0. Red and blue still differ
        // clearly.
        colours.append(frame->pixel(48, 32) & 0xffe0e0e0);
    }
    EXPECT_NE(colours[0], colours[1]) << "each bundle holds its own recording";
}
