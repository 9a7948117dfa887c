// The import queue on real files: every kind of file, a JPEG kept as it
// came, refused bundles (a link pointing outside), damaged images, a
// cancelled import and a library disk that runs full, each leaving nothing
// imported halfway.
#include "LibraryTestSupport.h"

#include "shared/library/KLFileImportRequest.h"
#include "shared/library/KLFileImporter.h"
#include "shared/library/KLPhoneDataImport.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseInterface.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"
#include "testsupport/MovieClip.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace librarytests;

namespace {

// Runs real files through the import queue and holds the reported outcome, the folders on disk and
// the database rows against each other. Each test makes its TestLibrary first, since the importer
// is given no library of its own, and writes its sources into a temporary folder. runImport then
// starts the queue and waits on the main event loop until the outcome has been delivered. Tests
// that could leave something halfway end in expectRowsAndBundlesAgree, which compares bundle
// folders with rows. The sources are painted, generated with ffmpeg or put together byte by byte,
// so a test controls exactly what is damaged or too large.
QString writePicture(const QString &folder, const QString &name, const char *format, int seed = 1)
{
    const QString path = folder + u'/' + name;
    EXPECT_TRUE(testPicture(seed).save(path, format));
    return path;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Makes the asynchronous import look like a plain call. The completion writes into a local
// variable through a reference, so this must not return before the completion has run; the event
// loop is turned until the optional holds a value. The work still queued after that is settled
// before the caller looks at the library.
KLFileImporter::Outcome runImport(KLFileImporter &importer, const QStringList &paths,
                                  KLFileImporter::Progress progress = {})
{
    std::optional<KLFileImporter::Outcome> outcome;
    EXPECT_TRUE(importer.importPaths(
        paths, [&outcome](const KLFileImporter::Outcome &o) { outcome = o; }, progress));
    platform::detail::runMainEventsUntil([&outcome] { return outcome.has_value(); });
    settle();
    return *outcome;
}

// Reads at most the given number of bytes; a shorter file comes back whole. Comparisons of whole
// files therefore pass a limit well above the file's size, such as 1 << 20 for a small picture. A
// file that cannot be opened gives an empty array.
QByteArray head(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// Every bundle in the library has its row, and every row its bundle.
void expectRowsAndBundlesAgree(TestLibrary &library)
{
    QStringList bundles;
    for (const QString &folder : { QStringLiteral("Images"), QStringLiteral("Videos") }) {
        // Only the last suffix is cut, so "Bundled2.pixmosa" gives "Bundled2", the form in which
        // the rows hold the name.
        for (const QString &name : QDir(library.packagePath() + u'/' + folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            bundles.append(QFileInfo(name).completeBaseName());
    }
    QStringList rows;
    for (const QStringList &row : library.rows(QStringLiteral("SELECT DocumentName FROM Documents")))
        rows.append(row.first());
    // The folder order and the row order have nothing to do with each other, so both lists are
    // sorted. Duplicates are kept: a second row for one bundle makes the lists differ.
    bundles.sort();
    rows.sort();
    EXPECT_EQ(bundles, rows);
    // The folder for bundles in the making has to be empty again after success, failure and
    // cancelling alike. A folder that does not exist also counts as empty.
    EXPECT_TRUE(QDir(library.packagePath() + QStringLiteral("/.Importing")).isEmpty());
}

// A screenshot-like picture: flat windows, text and, with alpha, see-through parts.
QImage screenshotPicture(QSize size, bool alpha)
{
    QImage picture(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // With alpha the ground is about a third opaque (90 of 255) and the windows painted over it
    // are solid, so both kinds of pixel stand in one picture.
    picture.fill(alpha ? QColor(20, 120, 200, 90) : QColor(236, 236, 236));
    QPainter painter(&picture);
    for (int i = 0; i < 6; ++i) {
        // The windows step down to the right, each half the picture's size. In a 1000 × 700
        // picture the last one starts at 490, 330 and ends at 990, 680, just inside; in a smaller
        // picture the later ones are clipped.
        const QRect window(40 + i * 90, 30 + i * 60, size.width() / 2, size.height() / 2);
        painter.fillRect(window, QColor::fromHsv(i * 53 % 360, 90, 240));
        painter.drawText(window.adjusted(10, 10, -10, -10), Qt::TextWordWrap,
                         QStringLiteral("Window %1: the quick brown fox jumps over the lazy dog. ").repeated(8).arg(i));
    }
    return picture;
}

// The mean difference of all channels of two pictures of one size, in levels.
double meanDifference(const QImage &a, const QImage &b)
{
    // One common format makes the channels comparable, and premultiplying turns fully clear pixels
    // to zero, whatever colour they carried.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double total = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    // Four channels a pixel, divided as floating point. If each pixel were off by 12 in red alone,
    // the result would be 12 / 4 = 3.0. The loops follow the first picture's size, so the caller
    // has to make sure that both sizes agree and are not empty.
    return total / (4.0 * x.width() * x.height());
}

} // namespace

TEST(KLFileImporterTest, AScreenshotKeepsItsFileAndItsThumbnailLooksAsTheDocumentDrawsIt)
{
    TestLibrary library;
    QTemporaryDir sources;
    // One opaque picture and one with see-through parts: a thumbnail that lost its alpha would
    // pass with the first and fail with the second.
    const struct
    {
        QString name;
        QSize size;
        bool alpha;
    } shots[] { { QStringLiteral("wide"), { 1366, 768 }, false }, { QStringLiteral("clear"), { 1000, 700 }, true } };
    QStringList paths;
    for (const auto &shot : shots) {
        paths.append(sources.filePath(shot.name + QStringLiteral(".png")));
        ASSERT_TRUE(screenshotPicture(shot.size, shot.alpha).save(paths.last(), "PNG"));
    }
    KLFileImporter importer;
    const KLFileImporter::Outcome outcome = runImport(importer, paths);
    ASSERT_EQ(outcome.result, KLFileImporter::Imported);
    ASSERT_EQ(outcome.documents.size(), 2);
    for (const auto &document : outcome.documents) {
        SCOPED_TRACE(qPrintable(document->documentName()));
        // The source is found again through the document's name, so the check does not depend on
        // the order in which the documents are reported.
        const QString source = sources.filePath(document->documentName() + QStringLiteral(".png"));
        const QDir original(document->documentPath() + QStringLiteral("/Original"));
        ASSERT_EQ(original.entryList(QDir::Files).size(), 2) << "the picture and its backup";
        for (const QString &picture : original.entryList(QDir::Files))
            EXPECT_EQ(head(original.filePath(picture), 1 << 24), head(source, 1 << 24)) << qPrintable(picture);
        const QImage written(document->documentPath() + u'/' + kThumbnailImageFolder + u'/' + kThumbnailName + QStringLiteral(".png"));
        // Both sources are pictures, so the documents are image documents and the cast needs no
        // check at run time.
        const auto image = std::static_pointer_cast<KLImageDocument>(document);
        const QImage drawn = image->thumbnailCgImage();
        ASSERT_FALSE(written.isNull());
        // This has to stop the test when it fails, because meanDifference reads the second picture
        // at the first one's coordinates.
        ASSERT_EQ(written.size(), drawn.size());
        // Averaged rather than sampled: text edges differ by a few levels.
        EXPECT_LT(meanDifference(written, drawn), 3.0);
    }
}

TEST(KLFileImporterTest, EveryKindOfFileBecomesADocumentAndAJpegKeepsItsOwnBytes)
{
    TestLibrary library;
    QTemporaryDir sources;
    const QString png = writePicture(sources.path(), QStringLiteral("plain.png"), "PNG");
    const QString jpeg = writePicture(sources.path(), QStringLiteral("photo.jpg"), "JPG", 2);
    const QString bmp = writePicture(sources.path(), QStringLiteral("old.bmp"), "BMP", 3);
    const QString movie = sources.path() + QStringLiteral("/clip.m4v");
    ASSERT_EQ(testsupport::writeMovieClip(movie, testsupport::MovieClip()), QString());
    // This capture is already in the library under the name "Bundled". Importing its own bundle
    // therefore meets a taken name, which is what leads to "Bundled2" below.
    const auto capture = library.addCapture(QStringLiteral("Bundled"));
    const QString bundle = capture->documentPath();
    // Half of the file keeps the PNG signature and header but loses the end of the pixel data. It
    // can be recognised as a picture and fails only when it is decoded.
    QByteArray damagedPng = head(png, 1 << 20);
    damagedPng.truncate(damagedPng.size() / 2);
    const QString truncated = writeFile(sources.path() + QStringLiteral("/cut.png"), damagedPng);
    const QString text = writeFile(sources.path() + QStringLiteral("/notes.txt"), "not a picture");

    KLFileImporter importer;
    // Seven sources: five become documents, while the cut PNG and the text file are counted as
    // failures. The two failures must not keep the others from being imported.
    const KLFileImporter::Outcome outcome = runImport(importer, { png, jpeg, bmp, movie, bundle, truncated, text });
    EXPECT_EQ(outcome.result, KLFileImporter::SomeFailed);
    EXPECT_EQ(outcome.failureCount, 2);
    EXPECT_EQ(outcome.error.domain(), kImportErrorDomain);
    ASSERT_EQ(outcome.documents.size(), 5);

    // A JPEG keeps its own bytes (as small as it came); other pictures are PNG.
    for (const auto &document : outcome.documents) {
        // The movie's original is no picture and is checked by its path further down.
        if (document->documentMediaType() != kImageMediaType)
            continue;
        const QDir original(document->documentPath() + QStringLiteral("/Original"));
        const QStringList pictures = original.entryList(QDir::Files);
        EXPECT_FALSE(pictures.isEmpty()) << qPrintable(original.path());
        // A copied bundle keeps its picture's name.
        const QString pictureName = document->documentName() == QStringLiteral("Bundled2") ? QStringLiteral("Bundled")
                                                                                           : document->documentName();
        const bool photo = pictureName == QStringLiteral("photo");
        const QString picture = pictureName + (photo ? QStringLiteral(".jpg") : QStringLiteral(".png"));
        // Compared as sets, so only the two names count, not their order: the backup and the
        // picture under its own name. For the BMP this means that "old.png" has taken the place of
        // "old.bmp".
        EXPECT_EQ(QSet<QString>(pictures.cbegin(), pictures.cend()), (QSet<QString> { kBackupImageName, picture }));
        for (const QString &name : pictures) {
            if (photo)
                EXPECT_EQ(head(original.filePath(name), 1 << 20), head(jpeg, 1 << 20)) << qPrintable(name);
            else
                EXPECT_EQ(head(original.filePath(name), 8), QByteArray("\x89PNG\r\n\x1a\n", 8)) << qPrintable(name);
        }
        // The right first bytes do not prove a whole picture, so the file is decoded as well.
        EXPECT_TRUE(platform::ImageIO::readUpright(original.filePath(picture))) << qPrintable(picture);
    }
    // The copied bundle took the next free name; the sources are untouched.
    EXPECT_TRUE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Bundled2.pixmosa/Summary.plist")));
    EXPECT_TRUE(QFileInfo::exists(library.packagePath() + QStringLiteral("/Videos/clip.pixmosa/Original/clip.m4v")));
    // A JPEG begins with the bytes FF D8; finding them shows that the source was not moved away or
    // rewritten.
    EXPECT_EQ(head(jpeg, 2), QByteArray("\xff\xd8", 2));
    // The library has six rows by now, the capture made above and the five imports, and exactly
    // five of them are of this type.
    EXPECT_EQ(library.rows(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DocumentType = 3")).first().first(),
              QStringLiteral("5"));
    expectRowsAndBundlesAgree(library);
}

// An imported movie's bundle holds its first frame as the thumbnail once the
// import ends, before anything asks the library for it; a file no frame can
// be read from is refused.
namespace {

// The result starts zeroed, so a path that cannot be read is reported here and the caller still
// gets defined values. The word struct is needed in the return type because a function named stat
// hides the type of that name.
struct stat fileStatus(const QString &path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << qPrintable(path);
    return status;
}

// What the files below the folder take on the disk, a file with two names once.
qint64 storedBytes(const QString &folder)
{
    // Two names of one file share an inode number, and the set lets the blocks of each inode count
    // once. Inode numbers are unique only within one file system, so the folder must not span
    // several.
    QSet<ino_t> counted;
    qint64 bytes = 0;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const struct stat status = fileStatus(entries.next());
        // On Linux st_blocks counts units of 512 bytes, whatever the block size of the file
        // system. The sum is the space taken on the disk, not the length of the files.
        if (!counted.contains(status.st_ino))
            bytes += qint64(status.st_blocks) * 512;
        counted.insert(status.st_ino);
    }
    return bytes;
}

} // namespace

// An imported picture's pixels are read from its file when next used: a batch
// of thousands does not hold every picture it decoded.
TEST(KLFileImporterTest, AnImportedDocumentReadsItsPictureFromItsFileWhenNextUsed)
{
    TestLibrary library;
    QTemporaryDir sources;
    const QString path = sources.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(screenshotPicture({ 640, 400 }, false).save(path, "PNG"));
    KLFileImporter importer;
    const KLFileImporter::Outcome outcome = runImport(importer, { path });
    ASSERT_EQ(outcome.documents.size(), 1);
    const auto document = std::static_pointer_cast<KLImageDocument>(outcome.documents.first());
    const std::shared_ptr<KLImageObject> base = document->getbaseImage();
    ASSERT_TRUE(base);
    // Taken before the file is exchanged, to show later that reading the pixels again does not
    // count as a change of the picture.
    const quint64 generation = base->pictureGeneration();
    // Another picture in the file's place, its backup left as it was.
    const QString stored = base->imagePath();
    // The stored picture and its backup are two names of one file after an import. Saving over the
    // name would write into the backup too; removing it first gives the new picture a file of its
    // own.
    ASSERT_TRUE(QFile::remove(stored));
    QImage other(640, 400, QImage::Format_RGB32);
    other.fill(Qt::blue);
    ASSERT_TRUE(other.save(stored, "PNG"));
    // Blue exists only in the file written after the import, so this pixel cannot come from a
    // picture kept in memory.
    EXPECT_EQ(base->image().pixel(5, 5), QColor(Qt::blue).rgb());
    EXPECT_EQ(base->pictureGeneration(), generation) << "the file still holds the picture";
    EXPECT_EQ(document->documentSize(), QSizeF(640, 400));
}

// A picture imported as it came is stored once, named for its format; once
// its pixels change it is written as PNG under a PNG name, and the picture as
// it came stays the backup, still once.
TEST(KLFileImporterTest, AnImportedPictureIsStoredOnceUnderItsOwnFormatsName)
{
    TestLibrary library;
    QTemporaryDir sources;
    // The small JPEG shows the naming. The large picture of noise hardly compresses, so a second
    // stored copy of it would stand out clearly in the disk space.
    const struct
    {
        QString source;
        QString picture;
    } cases[] { { writePicture(sources.path(), QStringLiteral("photo.jpg"), "JPG", 2), QStringLiteral("photo.jpg") },
                { writeNoisePicture(sources.filePath(QStringLiteral("large.png")), { 3000, 2000 }), QStringLiteral("large.png") } };
    KLFileImporter importer;
    const KLFileImporter::Outcome outcome = runImport(importer, { cases[0].source, cases[1].source });
    ASSERT_EQ(outcome.documents.size(), 2);
    // The cases are matched to the documents by position, so this relies on the outcome keeping
    // the order of the paths.
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(qPrintable(cases[i].picture));
        const QString bundle = outcome.documents.at(i)->documentPath();
        const QDir original(bundle + QStringLiteral("/Original"));
        ASSERT_EQ(original.entryList(QDir::Files), (QStringList { kBackupImageName, cases[i].picture }));
        // The limit is 64 MiB here because a 3000 × 2000 picture of noise can come to about 24 MB
        // at four bytes a pixel, more than the 16 MiB used elsewhere.
        EXPECT_EQ(head(original.filePath(cases[i].picture), 1 << 26), head(cases[i].source, 1 << 26));
        // The same inode means that the picture and its backup are hard links to one file, not two
        // equal files.
        EXPECT_EQ(fileStatus(original.filePath(cases[i].picture)).st_ino, fileStatus(original.filePath(kBackupImageName)).st_ino);
        const qint64 sourceBytes = QFileInfo(cases[i].source).size();
        // A tenth and 256 KiB are left for the thumbnail, the property lists and block rounding.
        // For a source of 20,000,000 bytes the limit is 22,262,144, while two copies would already
        // take 40,000,000. For the small JPEG the fixed part outweighs the rest.
        EXPECT_LT(storedBytes(bundle), sourceBytes + sourceBytes / 10 + 256 * 1024);
    }

    const auto photo = std::static_pointer_cast<KLImageDocument>(outcome.documents.first());
    QImage changed = photo->getbaseImage()->image().convertToFormat(QImage::Format_RGB32);
    changed.fill(Qt::red);
    photo->getbaseImage()->setImage(changed);
    // The changed pixels alone are not relied on to mark the document; it is declared dirty before
    // it is saved.
    photo->documentDidBecomeDirty();
    ASSERT_TRUE(photo->saveDocument());
    const QDir original(photo->documentPath() + QStringLiteral("/Original"));
    // The old "photo.jpg" must be gone: a picture left under its former name would take space and
    // no longer match the document.
    EXPECT_EQ(original.entryList(QDir::Files), (QStringList { kBackupImageName, QStringLiteral("photo.png") }));
    // The backup shared its file with the picture until now. That it still holds the JPEG's bytes
    // shows that saving did not write through the shared file.
    EXPECT_EQ(head(original.filePath(kBackupImageName), 1 << 20), head(cases[0].source, 1 << 20));
    EXPECT_EQ(QImage(original.filePath(QStringLiteral("photo.png")), "PNG").pixel(3, 3), QColor(Qt::red).rgb());
    QFile xml(photo->documentPath() + QStringLiteral("/PixmosaDocument.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray content = xml.readAll();
    // The document's XML has to follow the new name, or the document would look for a picture that
    // is no longer there when it is next opened.
    EXPECT_TRUE(content.contains("photo.png") && !content.contains("photo.jpg"));
}

TEST(KLFileImporterTest, AnImportedMovieHasItsFirstFrameAsItsThumbnail)
{
    TestLibrary library;
    QTemporaryDir sources;
    const QString movie = sources.path() + QStringLiteral("/red.mp4");
    testsupport::MovieClip clip;
    // Red in the first second, then blue, so a thumbnail taken from a later second is told apart
    // by its colour.
    clip.paint = testsupport::colourPerSecond({ Qt::red, Qt::blue }, clip.framesPerSecond);
    ASSERT_EQ(testsupport::writeMovieClip(movie, clip), QString());
    // The name has a movie's suffix but the content is one repeated letter, so the file can only
    // be refused by trying to read it.
    const QString unreadable = writeFile(sources.path() + QStringLiteral("/noise.m4v"), QByteArray(4096, 'm'));

    KLFileImporter importer;
    const KLFileImporter::Outcome outcome = runImport(importer, { movie, unreadable });
    EXPECT_EQ(outcome.result, KLFileImporter::SomeFailed);
    ASSERT_EQ(outcome.documents.size(), 1);
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_EQ(outcome.failures.first().path, unreadable);
    const QString videos = library.packagePath() + QStringLiteral("/Videos/");
    const QString inBundle = u'/' + kThumbnailImageFolder + u'/' + kThumbnailName + QStringLiteral(".png");
    const QImage thumbnail(videos + QStringLiteral("red.pixmosa") + inBundle);
    ASSERT_FALSE(thumbnail.isNull()) << "the movie's thumbnail is in its bundle";
    // Video coding shifts colours a little and blurs edges, so the middle is sampled and held
    // against limits instead of an exact red.
    const QColor middle = thumbnail.pixelColor(thumbnail.rect().center());
    EXPECT_GT(middle.red(), 200) << "the first frame's red";
    EXPECT_LT(middle.blue(), 60) << "the first frame's red";
    EXPECT_FALSE(QFileInfo::exists(videos + QStringLiteral("noise.pixmosa")));
    expectRowsAndBundlesAgree(library);
}

TEST(KLFileImporterTest, ABundleWithALinkOrAnOversizedSummaryIsRefusedWhole)
{
    TestLibrary library;
    QTemporaryDir sources;
    const QString secret = writeFile(sources.path() + QStringLiteral("/secret.txt"), "outside");
    const auto capture = library.addCapture(QStringLiteral("Linked"));
    const QString linked = sources.path() + QStringLiteral("/Linked.pixmosa");
    ASSERT_TRUE(platform::FileUtilities::copyItem(capture->documentPath(), linked).isNull());
    // The link lies inside the bundle and leads to a file outside it. The refusal covers the whole
    // bundle; it is not imported with the link left out.
    ASSERT_TRUE(QFile::link(secret, linked + QStringLiteral("/Original/extra.png")));
    const QString large = sources.path() + QStringLiteral("/Large.pixmosa");
    ASSERT_TRUE(platform::FileUtilities::copyItem(capture->documentPath(), large).isNull());
    // One byte over the limit, the smallest size that exceeds it.
    writeFile(large + QStringLiteral("/Summary.plist"), QByteArray(KLFileImportRequest::kMaximumPlistBytes + 1, ' '));

    KLFileImporter importer;
    const KLFileImporter::Outcome outcome = runImport(importer, { linked, large });
    EXPECT_EQ(outcome.failureCount, 2);
    EXPECT_TRUE(outcome.documents.isEmpty());
    // The capture already holds the name "Linked", so a copy wrongly let in would be found as
    // "Linked2". The name "Large" is free and would be used as it is.
    EXPECT_FALSE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Linked2.pixmosa")));
    EXPECT_FALSE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Large.pixmosa")));
    expectRowsAndBundlesAgree(library);
}

TEST(KLFileImporterTest, ACancelledImportKeepsWhatWasDoneAndNothingHalfway)
{
    TestLibrary library;
    QTemporaryDir sources;
    QStringList paths;
    for (int i = 0; i < 40; ++i)
        paths.append(writePicture(sources.path(), QStringLiteral("shot%1.png").arg(i), "PNG", i));
    KLFileImporter importer;
    // The third number of the progress is the count of finished items. Cancelling from inside the
    // callback, once two are done, makes sure that the import has both finished and unfinished
    // work.
    const KLFileImporter::Outcome outcome = runImport(importer, paths, [&importer](double, double, double done) {
        if (done >= 2)
            importer.cancelImport();
    });
    // Cancelling is told by the stopped flag, not by the result: nothing failed, so the result
    // stays Imported. At least the two finished documents must remain, and fewer than all 40 shows
    // that the queue really ended early.
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.result, KLFileImporter::Imported);
    EXPECT_GE(outcome.documents.size(), 2);
    EXPECT_LT(outcome.documents.size(), 40);
    expectRowsAndBundlesAgree(library);

    // The importer takes the next import.
    EXPECT_EQ(runImport(importer, {}).result, KLFileImporter::Imported);
}

TEST(KLFileImporterTest, ADiskThatRunsFullStopsTheImportAsFullAndLeavesNoPartialDocument)
{
    QTemporaryDir mountPoint;
    // Mounting needs privileges that a test run often lacks, so the test is skipped then. Of the
    // 70 MiB, the 64 MiB kept free leave about 6 MiB to import into.
    if (mount("tmpfs", mountPoint.path().toLocal8Bit().constData(), "tmpfs", 0, "size=70m") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    {
        // A picture of noise, larger than the room left above the 64 MiB the
        // library keeps free: the small one goes in, the large one is
        // refused as disk full before its bundle is written.
        QImage noise(2000, 1600, QImage::Format_ARGB32);
        // A fixed seed gives the same noise in each run. Its 2000 × 1600 pixels at four bytes are
        // 12,800,000 bytes that hardly compress, about twice the room left.
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = random.generate();
        }
        QTemporaryDir sources;
        const QString big = sources.path() + QStringLiteral("/noise.png");
        ASSERT_TRUE(noise.save(big, "PNG"));
        const QString small = writePicture(sources.path(), QStringLiteral("small.png"), "PNG");

        const QString package = mountPoint.path() + QStringLiteral("/Library.libPixmosa");
        QDir().mkpath(package);
        TestLibrary library(package);
        KLFileImporter importer;
        const KLFileImporter::Outcome outcome = runImport(importer, { small, big });
        // A full disk ends the whole import as Stopped, unlike a damaged file, which only counts
        // as one failure among the others.
        EXPECT_EQ(outcome.result, KLFileImporter::Stopped);
        EXPECT_TRUE(KLFileImportRequest::isDiskFull(outcome.error)) << qPrintable(outcome.error.localizedDescription());
        expectRowsAndBundlesAgree(library);
    }
    // The library, the importer and the sources have gone out of scope by now; a file still open
    // on the mount would keep it busy and make unmounting fail.
    umount(mountPoint.path().toLocal8Bit().constData());
}

TEST(KLFileImporterTest, APhoneCaptureIsOnlyWhatThePhoneSentAndOnlyPngOrJpeg)
{
    TestLibrary library;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(testPicture().save(&buffer, "PNG"));

    // The message is a map holding nothing but the picture's bytes, so the creator and the size
    // checked below must be filled in by the import itself.
    const auto imported = KLPhoneDataImport::importMessage({ { kPhoneDataImageKey, png } });
    ASSERT_TRUE(imported);
    settle();
    EXPECT_EQ((*imported)->documentType(), kPhoneItem);
    EXPECT_EQ((*imported)->documentCreator(), KLAppInfo::appName());
    EXPECT_EQ((*imported)->documentSize(), QSizeF(testPicture().size()));

    QByteArray bmp;
    QBuffer bmpBuffer(&bmp);
    bmpBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(testPicture().save(&bmpBuffer, "BMP"));
    const QByteArray truncated = png.left(png.size() / 2);
    // Three different refusals: a whole picture of a format that is not accepted, an accepted
    // format cut in half, and no bytes at all.
    for (const QByteArray &bad : { bmp, truncated, QByteArray() })
        EXPECT_FALSE(KLPhoneDataImport::importMessage({ { kPhoneDataImageKey, bad } }));
}

namespace {

// A file made by the ffmpeg program from its test sources; empty on failure.
QString ffmpegMade(const QString &path, const QStringList &arguments)
{
    // The helper returns the error's text, empty on success. A function that returns a value
    // cannot use the ASSERT macros, so the failure is passed on as an empty path for the test to
    // stop on.
    const QString error = testsupport::writeWithFfmpeg(path, arguments);
    EXPECT_EQ(error, QString());
    return error.isEmpty() ? path : QString();
}

// The MP4 with its moov box (what it holds and where) cut out.
QString withoutMoov(const QString &source, const QString &path)
{
    QByteArray bytes = head(source, 1 << 24);
    // An MP4 box starts with its length in four bytes, followed by its four-letter type, so the
    // box begins four bytes before the letters "moov".
    const qsizetype at = bytes.indexOf("moov") - 4;
    EXPECT_GE(at, 0);
    // The length is big-endian and counts its own four bytes and the type. With the letters found
    // at 1004 and a length of 800, bytes 1000 to 1799 are removed and the boxes around them close
    // up.
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
    bytes.remove(at, length);
    return writeFile(path, bytes);
}

// A file from another program and why it is refused; empty: imported.
struct ImportCase
{
    // Has to be the very string given to the importer, since failures are found by comparing
    // paths.
    QString path;
    QString reason;
};

// The import of every case's file.
KLFileImporter::Outcome importCases(KLFileImporter &importer, const QList<ImportCase> &cases)
{
    QStringList paths;
    for (const ImportCase &c : cases)
        paths.append(c.path);
    return runImport(importer, paths);
}

// Each case's file refused by its name with its reason (the start of the
// error's text), or not refused; whether it was refused.
bool expectRefusal(const KLFileImporter::Outcome &outcome, const ImportCase &c)
{
    // Looks the failure up by path, so neither the order of the failures nor other refused files
    // matter.
    const auto failure = std::find_if(outcome.failures.cbegin(), outcome.failures.cend(),
                                      [&c](const KLFileImporter::Failure &f) { return f.path == c.path; });
    if (c.reason.isEmpty()) {
        // The text after << is evaluated only when the expectation fails, which is when the
        // iterator points at a real failure. It is therefore not dereferenced at the end of the
        // list.
        EXPECT_EQ(failure, outcome.failures.cend()) << qPrintable(failure->error.localizedDescription());
        return false;
    }
    EXPECT_NE(failure, outcome.failures.cend()) << "refused, not dropped";
    // The expectation above reports but does not return, so the end of the list has to be caught
    // here before the failure is read.
    if (failure == outcome.failures.cend())
        return true;
    EXPECT_EQ(failure->error.domain(), kImportErrorDomain);
    // Only the start is compared, so a case can name the kind of fault, such as "damaged: ", and
    // leave the decoder's own words after it open.
    EXPECT_TRUE(failure->error.localizedDescription().startsWith(c.reason)) << qPrintable(failure->error.localizedDescription());
    return true;
}

} // namespace

// Movies from other programs: each is imported when the movie layer reads
// and decodes its pictures, else refused by its name with the reason, and
// none goes without a word.
TEST(KLFileImporterTest, AnOutsideMovieIsImportedOrRefusedByNameWithItsReason)
{
    TestLibrary library;
    QTemporaryDir sources;
    const QString folder = sources.path() + u'/';
    // The lavfi input makes the picture and the tone inside ffmpeg, so no sample files are needed.
    const QStringList picture { "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1" };
    const QStringList tone { "-f", "lavfi", "-i", "sine=frequency=440:duration=1" };
    const QString good = ffmpegMade(folder + QStringLiteral("good.mp4"), picture + QStringList { "-c:v", "libx264", "-pix_fmt", "yuv420p" });
    const QString vp9 = ffmpegMade(folder + QStringLiteral("vp9.webm"),
                                   picture + QStringList { "-c:v", "libvpx-vp9", "-deadline", "realtime" });
    const QString m4a = ffmpegMade(folder + QStringLiteral("voice.m4a"), tone + QStringList { "-c:a", "aac" });
    const QString mp3 = ffmpegMade(folder + QStringLiteral("song.mp3"), tone + QStringList { "-c:a", "libmp3lame" });
    const QString noMoov = withoutMoov(good, folder + QStringLiteral("no moov.mp4"));
    ASSERT_FALSE(good.isEmpty() || vp9.isEmpty() || m4a.isEmpty() || mp3.isEmpty());

    const QList<ImportCase> cases {
        { good, {} },
        { vp9, {} },
        { m4a, QStringLiteral("it holds sound but no pictures") },
        { mp3, QStringLiteral("it holds sound but no pictures") },
        { noMoov, QStringLiteral("it cannot be read as a movie") },
    };
    KLFileImporter importer;
    const KLFileImporter::Outcome outcome = importCases(importer, cases);
    EXPECT_EQ(outcome.result, KLFileImporter::SomeFailed);
    QStringList imported;
    for (const auto &document : outcome.documents)
        imported.append(document->documentName());
    imported.sort();
    EXPECT_EQ(imported, (QStringList { "good", "vp9" }));
    // The count and the list must agree, so that no file is counted as failed without being named.
    EXPECT_EQ(outcome.failureCount, outcome.failures.size());
    for (const ImportCase &c : cases) {
        SCOPED_TRACE(qPrintable(QFileInfo(c.path).fileName()));
        // Where the bundle would lie if the file were imported; it must be absent for a refused
        // file and hold a readable thumbnail for an accepted one.
        const QString bundle = library.packagePath() + QStringLiteral("/Videos/") + QFileInfo(c.path).completeBaseName()
            + QStringLiteral(".pixmosa");
        if (expectRefusal(outcome, c)) {
            EXPECT_FALSE(QFileInfo::exists(bundle));
            continue;
        }
        const QImage thumbnail(bundle + u'/' + kThumbnailImageFolder + u'/' + kThumbnailName + QStringLiteral(".png"));
        EXPECT_FALSE(thumbnail.isNull()) << "its first picture was decoded";
    }
    expectRowsAndBundlesAgree(library);
}

namespace {

// The CRC-32 that PNG prescribes, worked out bit by bit from the lowest bit. Subtracting the low
// bit from zero gives a mask: all ones when the bit is set, so the polynomial is mixed in, and
// zero otherwise. Empty input gives 0.
quint32 pngCrc(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffU;
    for (const char byte : bytes) {
        // Without the cast a byte such as 0x89 would be extended with its sign where char is
        // signed, and would disturb the upper bits of the checksum.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// Lays out a chunk as length, type, data and checksum. The length counts the data alone, while the
// checksum covers type and data. An empty IEND chunk is thus 12 bytes long with a length of 0.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray typed = QByteArray(type) + data;
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += typed;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(pngCrc(typed), crc.data());
    return chunk + crc;
}

// A whole, valid black PNG of one bit a pixel, of any size (its pixels
// compress to little).
QByteArray blackPng(int width, int height)
{
    // The header's 13 bytes are width, height, bit depth, colour type, compression, filter and
    // interlacing. The last three stay zero, the standard methods without interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 1; // bit depth
    header[9] = 0; // grey
    // Each row has one filter byte before its pixels, eight to a byte and rounded up. For 20000 ×
    // 20000 that is 2501 bytes a row and 50,020,000 in all. The height is widened first so that
    // the product is not worked out in int.
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    const QByteArray stream = qCompress(rows, 9).mid(4); // zlib's stream without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", stream) + pngChunk("IEND", {});
}

} // namespace

// Pictures the decoder refuses are refused by their names with its reason.
TEST(KLFileImporterTest, AnUnreadablePictureIsRefusedByNameWithTheDecodersReason)
{
    TestLibrary library;
    QTemporaryDir sources;
    const QString folder = sources.path() + u'/';
    const QString good = writePicture(sources.path(), QStringLiteral("good.png"), "PNG");
    const QByteArray whole = head(good, 1 << 24);

    // The limit in the last reason turns megabytes into pixels of four bytes: 1024 × 1024 / 4 is
    // 1024 × 256. A limit of 256 MB, for example, would allow 67,108,864 pixels, while the huge
    // picture has 400,000,000 although its file is small.
    const QList<ImportCase> cases {
        { good, {} },
        { writeFile(folder + QStringLiteral("notes.txt"), "words, not pixels"), QStringLiteral("not a picture") },
        { writeFile(folder + QStringLiteral("cut.png"), whole.first(whole.size() / 2)), QStringLiteral("damaged: ") },
        { writeFile(folder + QStringLiteral("huge.png"), blackPng(20000, 20000)),
          QStringLiteral("too large: 20000 × 20000, the limit is %L1 pixels").arg(qint64(platform::ImageIO::kAllocationLimitMB) * 1024 * 256) },
    };
    KLFileImporter importer;
    const KLFileImporter::Outcome outcome = importCases(importer, cases);
    EXPECT_EQ(outcome.result, KLFileImporter::SomeFailed);
    ASSERT_EQ(outcome.documents.size(), 1);
    EXPECT_EQ(outcome.documents.first()->documentName(), QStringLiteral("good"));
    // The good picture goes through the same check with an empty reason, which makes sure that it
    // is not listed among the failures.
    for (const ImportCase &c : cases) {
        SCOPED_TRACE(qPrintable(QFileInfo(c.path).fileName()));
        expectRefusal(outcome, c);
    }
    expectRowsAndBundlesAgree(library);
}
