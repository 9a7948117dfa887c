/*
 * Holds the helper's bundles to those of the main application. Each side saves the same capture or
 * recording into a library of its own, both bundles are read into maps from path to content, and
 * the maps must agree in their files and in what the files hold. Creation dates are left out, and
 * for recordings the document's name is brought into line first. Two further tests copy bundles in
 * the earlier helper's form, then open, edit, save and reopen them to show that they remain
 * usable.
 */
#include "helper/library/KLDocumentSaveHandler.h"

#include "LibraryTestSupport.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/ImageIO.h"

#include "testsupport/MovieClip.h"
#include "testsupport/TestPaths.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QTimeZone>

namespace {

using librarytest::readXml;
using librarytest::XmlEntry;

// A file that is missing or cannot be read gives an empty map, so a failure shows up as missing
// values in the comparison.
QVariantMap plistAt(const QString &path)
{
    return platform::PropertyList::readFile(path).valueOr(QVariant()).toMap();
}

QStringList namesOf(const QList<XmlEntry> &entries)
{
    QStringList names;
    for (const XmlEntry &entry : entries)
        names << entry.name;
    return names;
}

} // namespace

namespace {

// The two sides save at different moments, so this value differs between them. A key added here is
// ignored in each property list of both bundles.
const QStringList kDateKeys { QStringLiteral("DocumentCreationDate") };

// Every file of the bundle by its path inside it: property lists as their
// contents without dates, every other file as its bytes.
QMap<QString, QVariant> bundleContents(const QString &bundle)
{
    // The map sorts its keys, so the file lists of two bundles can be compared directly, whatever
    // order the folders were read in.
    QMap<QString, QVariant> contents;
    // Hidden files are included so that one left behind by just one side shows up as a difference.
    QDirIterator files(bundle, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(bundle).relativeFilePath(path);
        if (!path.endsWith(QStringLiteral(".plist"))) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
            contents.insert(relative, file.readAll());
            continue;
        }
        // Property lists are compared by their values, so a different order of keys in the file
        // does not matter.
        QVariantMap list = plistAt(path);
        for (const QString &key : kDateKeys)
            list.remove(key);
        contents.insert(relative, list);
    }
    return contents;
}

// Runs the event loop until the condition holds or 20 seconds have passed. It does not tell which
// of the two happened, so the caller checks its own flag afterwards.
void settleEvents(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The bundle the helper writes of the capture into a library of its own.
QString savedByTheHelper(const KLCaptureResult &capture, const librarytest::Library &library)
{
    EXPECT_TRUE(library.createDatabase());
    KLDocumentSaveHandler handler({});
    EXPECT_TRUE(handler.saveCapturedImageInfo(capture, {}).isNull());
    // The path is fixed, so this counts on the prefix "Shot" being set and on the library being
    // new; otherwise the bundle would have a numbered name.
    return library.filePath(QStringLiteral("Images/Shot.pixmosa"));
}

// The bundle the main application writes of the same capture handed over,
// into a library of its own.
QString savedByTheMainApplication(const KLCaptureResult &capture, const QString &package)
{
    // The package location is switched before the organizer loads and the engine writes, so that
    // both work in this library and not in the one the helper used before.
    KLAppInfo::updatePackageLocation(package);
    EXPECT_TRUE(KLDatabaseBuilder().buildDatabaseAtPath(package).isNull());
    QDir().mkpath(package + QStringLiteral("/Images"));
    {
        // The organizer lives in a block of its own, so that it is gone before the database is
        // closed below.
        KLOrganizerHandler organizer;
        EXPECT_TRUE(organizer.loadData());
        bool written = false;
        // The document is reported through a callback, which sets a local flag by reference. The
        // events therefore have to be run here, before the flag goes out of scope.
        KLEngine::sharedEngine().createDocumentWithInfo(KLCaptureInfo::fromCaptureResult(capture), kHelperScreenCapture,
                                                        [&written](const QList<KLEngine::Document> &) { written = true; });
        settleEvents([&written] { return written; });
        EXPECT_TRUE(written);
        // The service sits in a register shared by the process, so it is taken out here; otherwise
        // it would stay there after this library is done with.
        KLAppServices::appServices().unregisterService(kDocumentSerializeServiceKey);
    }
    // The database interface is shared by the process as well. Closing it lets go of this package,
    // which lies in a temporary folder of the test.
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
    return package + QStringLiteral("/Images/Shot.pixmosa");
}

// The recording the recorder wrote: Videos/Take.pixmosa/Original/Take.mov
// in the package, 800 × 400 pixels, green.
QString writeRecording(const QString &package)
{
    const QString bundle = package + QStringLiteral("/Videos/Take.pixmosa");
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    testsupport::MovieClip clip;
    // Wider than a thumbnail may be, so that the thumbnail has to be scaled down, which the test
    // checks.
    clip.size = QSize(800, 400);
    clip.paint = [](QImage &picture, int) { picture.fill(Qt::green); };
    EXPECT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Take.mov"), clip), QString());
    return bundle;
}

// The recording already lies among the library's videos and is not marked as temporary, so its
// bundle keeps its place and name and the path returned is the one it was written to.
QString recordingSavedByTheHelper(const librarytest::Library &library)
{
    EXPECT_TRUE(library.createDatabase());
    const QString bundle = writeRecording(library.path());
    KLDocumentSaveHandler handler({});
    KLRecordingResult recording;
    recording.recordDocumentPath = bundle;
    const platform::Error error = handler.saveMovieDocumentWithInfo(recording);
    EXPECT_TRUE(error.isNull()) << qPrintable(error.localizedDescription());
    return bundle;
}

// The same recording as the main application makes a document of it once
// the recorder hands it over.
QString recordingSavedByTheMainApplication(const QString &package)
{
    KLAppInfo::updatePackageLocation(package);
    EXPECT_TRUE(KLDatabaseBuilder().buildDatabaseAtPath(package).isNull());
    // The bundle is written before the organizer loads and before the engine is asked to make a
    // document of it.
    const QString bundle = writeRecording(package);
    {
        KLOrganizerHandler organizer;
        EXPECT_TRUE(organizer.loadData());
        bool created = false;
        // The observer is added before the document is requested, so the notification cannot be
        // missed. The token is kept in a variable to hold the observer until the end of the block.
        const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
            kKLDocumentCreationNotification, nullptr, [&created](const platform::Notification &) { created = true; });
        KLEngine::sharedEngine().createMovieDocumentFromPath(bundle, kScreenRecording);
        settleEvents([&created] { return created; });
        EXPECT_TRUE(created);
        KLAppServices::appServices().unregisterService(kDocumentSerializeServiceKey);
    }
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
    // The library names the new document as it names every capture ("Take"
    // is taken by its own bundle, so "Take2"), and the bundle and its movie
    // follow the name.
    const QStringList bundles = QDir(package + QStringLiteral("/Videos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A single folder shows that the bundle was renamed and not copied: "Take" must be gone once
    // "Take2" is there.
    EXPECT_EQ(bundles.size(), 1);
    // With no bundle at all this gives an empty name, so the comparison fails instead of reading
    // past the end of the list.
    return package + QStringLiteral("/Videos/") + bundles.value(0);
}

// The contents with the document's name as the other bundle has it.
QMap<QString, QVariant> renamed(const QMap<QString, QVariant> &contents, const QString &from, const QString &to)
{
    // Replaces the name in three places: the texts at the top level of property lists, the bytes
    // of XML files and the paths themselves, so "Original/Take2.mov" becomes "Original/Take.mov".
    // Texts nested deeper in a list stay as they are, and so do the bytes of movies and pictures.
    QMap<QString, QVariant> result;
    for (auto file = contents.cbegin(); file != contents.cend(); ++file) {
        QVariant value = file.value();
        if (value.typeId() == QMetaType::QVariantMap) {
            QVariantMap list = value.toMap();
            for (auto entry = list.begin(); entry != list.end(); ++entry) {
                if (entry->typeId() == QMetaType::QString)
                    *entry = entry->toString().replace(from, to);
            }
            value = list;
        } else if (file.key().endsWith(QStringLiteral(".xml"))) {
            value = value.toByteArray().replace(from.toUtf8(), to.toUtf8());
        }
        result.insert(QString(file.key()).replace(from, to), value);
    }
    return result;
}

} // namespace

TEST(KLHelperDocuments, ARecordingSavedByTheHelperIsTheBundleTheMainApplicationMakesOfIt)
{
    // The prefix is the recording's own name. This is what makes the main application find it
    // taken and number its document.
    KLUserDefaults::setObject(qint64(0), QStringLiteral("DocumentNameType"));
    KLUserDefaults::setObject(QStringLiteral("Take"), QStringLiteral("PrefixFormat"));
    const librarytest::Library helperLibrary;
    const QString bundle = recordingSavedByTheHelper(helperLibrary);
    const QMap<QString, QVariant> helper = bundleContents(bundle);
    QTemporaryDir mainLibrary;
    const QString mainBundle = recordingSavedByTheMainApplication(mainLibrary.path());
    // The name is read from the bundle that was made, not assumed to be "Take2", so the comparison
    // does not depend on how the library numbers.
    const QMap<QString, QVariant> main
        = renamed(bundleContents(mainBundle), QFileInfo(mainBundle).completeBaseName(), QStringLiteral("Take"));

    // Without this check two empty maps would count as equal. The comparison of the keys then
    // extends it to the helper's side.
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(helper.keys(), main.keys());
    // Compared file by file so that a failure names the file that differs.
    for (auto file = main.cbegin(); file != main.cend(); ++file)
        EXPECT_EQ(helper.value(file.key()), file.value()) << qPrintable(file.key());

    // What the bundle holds beside the movie.
    const QVariantMap summary = plistAt(bundle + QStringLiteral("/Summary.plist"));
    EXPECT_EQ(summary.value(QStringLiteral("MovieName")), QVariant(QStringLiteral("Take.mov")));
    EXPECT_EQ(summary.value(QStringLiteral("DocumentType")), QVariant(qint64(4)));
    EXPECT_EQ(summary.value(QStringLiteral("DocumentMediaType")), QVariant(qint64(1)));
    const QImage thumbnail = platform::ImageIO::read(bundle + QStringLiteral("/Thumbnail/Thumbnail.png")).valueOr({});
    // The width sets the factor: 640 / 800 is 0.8, less than 480 / 400, which is 1.2. So 800 by
    // 400 becomes 640 by 320.
    EXPECT_EQ(thumbnail.size(), QSize(640, 320)) << "the first frame, at most 640 by 480";
    // The frame comes out of a compressed video, so its green may fall somewhat short of the full
    // 255.
    EXPECT_GT(qGreen(thumbnail.pixel(10, 10)), 200);
    const QList<XmlEntry> xml = readXml(bundle + QStringLiteral("/PixmosaDocument.xml"));
    EXPECT_EQ(namesOf(xml).mid(0, 2), (QStringList { QStringLiteral("KelvanoDocument"), QStringLiteral("Movie") }));
}

TEST(KLHelperDocuments, ARecordingWithoutItsMovieIsNoDocument)
{
    const librarytest::Library library;
    ASSERT_TRUE(library.createDatabase());
    // The bundle is in the right place, so the refusal here is due to the movie and not to the
    // location.
    library.addBundle(QStringLiteral("Videos"), QStringLiteral("Take"));
    KLDocumentSaveHandler handler({});
    KLRecordingResult recording;
    recording.recordDocumentPath = library.filePath(QStringLiteral("Videos/Take.pixmosa"));
    EXPECT_FALSE(handler.saveMovieDocumentWithInfo(recording).isNull());
    // The refusal must not leave a document file behind that would make the bundle look complete.
    EXPECT_FALSE(QFileInfo::exists(recording.recordDocumentPath + QStringLiteral("/PixmosaDocument.xml")));
}

TEST(KLHelperDocuments, ARecordingTheEarlierHelperWroteOpensWithItsMovieAndSavesAgain)
{
    // Written by the helper before it wrote through the movie document: a
    // summary without a date, the first frame as the thumbnail, an XML of the
    // movie's name alone; the movie is made here.
    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("Videos/EarlierHelperRecording.pixmosa"));
    QDir().mkpath(dir.filePath(QStringLiteral("Videos")));
    // The test works on a copy because it saves into the bundle, and the data in the source tree
    // must stay as it is. Only the parent folder is made first; the copy supplies the bundle.
    ASSERT_TRUE(platform::FileUtilities::copyItem(
                    testsupport::sourcePath(QStringLiteral("tests/helper/library/data/EarlierHelperRecording.pixmosa")), bundle)
                    .isNull());
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    testsupport::MovieClip clip;
    clip.size = QSize(64, 48);
    // Together the 15 frames run for about 1.5 seconds, a length that is not whole, so that
    // measured and stored durations can be told apart.
    clip.frameCount = 15;
    clip.paint = [](QImage &picture, int) { picture.fill(QColor(40, 180, 30)); };
    const QString moviePath = bundle + QStringLiteral("/Original/EarlierHelperRecording.mov");
    ASSERT_EQ(testsupport::writeMovieClip(moviePath, clip), QString());
    QFile movie(moviePath);
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
    // The bytes are kept to show at the end that saving the document left the movie alone. The
    // file is closed so that the same object can read it again from the start.
    const QByteArray movieBytes = movie.readAll();
    movie.close();

    // Builds a new document from the bundle each time, so the second call sees what was saved and
    // not what was in memory. The events are run before the notice is checked, so that one raised
    // through the event loop is not missed.
    const auto open = [&bundle] {
        auto document = std::make_shared<KLMovieDocument>();
        document->readSummary(bundle);
        EXPECT_TRUE(document->loadDocument().isNull());
        QCoreApplication::processEvents();
        EXPECT_TRUE(document->loadNotice().isNull());
        return document;
    };
    const auto expectTheRecording = [&](KLMovieDocument &document) {
        EXPECT_EQ(document.documentName(), QStringLiteral("EarlierHelperRecording"));
        EXPECT_EQ(document.moviePath(), moviePath);
        // A failed assertion leaves this lambda alone, not the test, but it does keep the next
        // line from using a null movie.
        ASSERT_TRUE(document.getMovie());
        EXPECT_TRUE(document.getMovie()->hasProject()) << "a project of the whole recording";
        EXPECT_EQ(KLMovie::movieDimension(document.moviePath()), QSizeF(64, 48));
        EXPECT_FALSE(document.getThumbnailFromThumbnailManager(true).isNull());
    };

    const std::shared_ptr<KLMovieDocument> earlier = open();
    expectTheRecording(*earlier);
    EXPECT_NEAR(earlier->duration(), 1.5, 0.05) << "measured: the summary did not say";
    earlier->setDocumentTitle(QStringLiteral("Edited"));
    // The document is marked as changed after its title is set, so that saving has a change to
    // write.
    earlier->documentDidBecomeDirty();
    ASSERT_TRUE(earlier->saveDocument());

    const std::shared_ptr<KLMovieDocument> saved = open();
    expectTheRecording(*saved);
    EXPECT_EQ(saved->documentTitle(), QStringLiteral("Edited"));
    // The summary keeps whole seconds: the 1.5 measured before comes back as exactly 1.0, which is
    // why no tolerance is used here.
    EXPECT_EQ(saved->duration(), 1.0) << "the whole seconds the summary keeps";
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
    EXPECT_EQ(movie.readAll(), movieBytes) << "the movie is never written";
}

TEST(KLHelperDocuments, ACaptureSavedByTheHelperIsTheBundleTheMainApplicationMakesOfIt)
{
    KLUserDefaults::setObject(qint64(0), QStringLiteral("DocumentNameType"));
    KLUserDefaults::setObject(QStringLiteral("Shot"), QStringLiteral("PrefixFormat"));
    KLCaptureImage image;
    // Encoded once and handed to both sides, so differing bytes in a picture file come from the
    // saving and not from the encoder.
    image.capturedImage = platform::ImageIO::encode(librarytest::twoColourImage(40, 30), platform::ImageFileFormat::PNG).valueOr({});
    // A scale other than 1 and a title are set so that the comparison also covers how both sides
    // store them.
    image.imageScale = 2.0f;
    image.captureTitle = QStringLiteral("A window");
    const KLCaptureResult capture { { image } };

    const librarytest::Library helperLibrary;
    const QMap<QString, QVariant> helper = bundleContents(savedByTheHelper(capture, helperLibrary));
    QTemporaryDir mainLibrary;
    // No renaming is needed here: both libraries start out empty, so both sides name the capture
    // "Shot".
    const QMap<QString, QVariant> main = bundleContents(savedByTheMainApplication(capture, mainLibrary.path()));

    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(helper.keys(), main.keys());
    for (auto file = main.cbegin(); file != main.cend(); ++file)
        EXPECT_EQ(helper.value(file.key()), file.value()) << qPrintable(file.key());
}

TEST(KLHelperDocuments, ABundleTheEarlierHelperWroteOpensWholeAndSavesAgain)
{
    // Written by the helper before it wrote through the image document: the
    // picture as "Original/Shot.png", no thumbnail, no backup of the capture.
    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("Images/Shot.pixmosa"));
    QDir().mkpath(dir.filePath(QStringLiteral("Images")));
    // Copied because the test saves into the bundle, which would otherwise change the test data
    // for later runs.
    ASSERT_TRUE(platform::FileUtilities::copyItem(
                    testsupport::sourcePath(QStringLiteral("tests/helper/library/data/EarlierHelper.pixmosa")), bundle)
                    .isNull());
    // Reads the bundle from disk into a new document, so the checks after saving do not see the
    // edited object. The notice is looked at once pending events have run.
    const auto open = [&bundle] {
        auto document = std::make_shared<KLImageDocument>();
        document->readSummary(bundle);
        EXPECT_TRUE(document->loadDocument().isNull());
        QCoreApplication::processEvents();
        EXPECT_TRUE(document->loadNotice().isNull()) << "read as it is, not rebuilt from its picture";
        return document;
    };
    const auto expectTheCapture = [](const KLImageDocument &document) {
        EXPECT_EQ(document.documentName(), QStringLiteral("Shot"));
        EXPECT_EQ(document.documentScaleFactor(), 2.0);
        EXPECT_EQ(document.annotationContainer()->count(), 2) << "its canvas and its picture";
        // Without a base image the picture is empty and the size check fails, which also leaves
        // the lambda before pixels are read.
        const QImage picture = document.getbaseImage() ? document.getbaseImage()->image() : QImage();
        ASSERT_EQ(picture.size(), QSize(6, 4));
        // One pixel from the left and one from the right of the 6 by 4 picture: red and blue show
        // that it is neither mirrored nor replaced by a plain area.
        EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 0, 0));
        EXPECT_EQ(picture.pixel(4, 2), qRgb(0, 0, 255));
    };

    const std::shared_ptr<KLImageDocument> earlier = open();
    expectTheCapture(*earlier);
    earlier->setDocumentTitle(QStringLiteral("Edited"));
    earlier->documentDidBecomeDirty();
    ASSERT_TRUE(earlier->saveDocument());

    // Opened anew after the edit, the bundle must give the same picture, scale and number of
    // annotations, with just the title changed.
    const std::shared_ptr<KLImageDocument> saved = open();
    expectTheCapture(*saved);
    EXPECT_EQ(saved->documentTitle(), QStringLiteral("Edited"));
}
