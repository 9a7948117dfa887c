#include "helper/library/KLDocumentSaveHandler.h"
#include "helper/library/KLDummyMovieDocument.h"

#include "LibraryTestSupport.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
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

TEST(KLDummyMovieDocument, ARecordingGetsItsSummaryThumbnailAndDescription)
{
    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("Videos/Take.pixmosa"));
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    testsupport::MovieClip clip;
    clip.size = QSize(800, 400);
    clip.paint = [](QImage &picture, int) { picture.fill(Qt::green); };
    ASSERT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Take.mov"), clip), QString());

    const KLDummyMovieDocument document(bundle);
    EXPECT_EQ(document.documentName, QStringLiteral("Take"));
    ASSERT_TRUE(document.saveDocument());
    const QVariantMap summary { { QStringLiteral("DocumentName"), QStringLiteral("Take") },
                                { QStringLiteral("MovieName"), QStringLiteral("Take.mov") },
                                { QStringLiteral("DocumentType"), qint64(4) },
                                { QStringLiteral("DocumentFormat"), QStringLiteral("pixmosa") },
                                { QStringLiteral("DocumentMediaType"), qint64(1) } };
    EXPECT_EQ(plistAt(bundle + QStringLiteral("/Summary.plist")), summary) << "no creation date: the row has it";
    const QImage thumbnail = platform::ImageIO::read(bundle + QStringLiteral("/Thumbnail/Thumbnail.png")).valueOr({});
    EXPECT_EQ(thumbnail.size(), QSize(640, 320)) << "the first frame, at most 640 by 480";
    EXPECT_GT(qGreen(thumbnail.pixel(10, 10)), 200);
    const QList<XmlEntry> xml = readXml(bundle + QStringLiteral("/PixmosaDocument.xml"));
    EXPECT_EQ(namesOf(xml), (QStringList { QStringLiteral("KelvanoDocument"), QStringLiteral("Movie") }));
    ASSERT_EQ(xml.size(), 2);
    EXPECT_EQ(xml[1].attributes, (QVariantMap { { QStringLiteral("MovieName"), QStringLiteral("Take.mov") } }));
}

TEST(KLDummyMovieDocument, ABundleWithoutItsMovieIsNoDocument)
{
    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("Videos/Take.pixmosa"));
    QDir().mkpath(bundle);
    EXPECT_FALSE(KLDummyMovieDocument(bundle).saveDocument());
    EXPECT_FALSE(QFileInfo::exists(bundle + QStringLiteral("/PixmosaDocument.xml")));
}

namespace {

const QStringList kDateKeys { QStringLiteral("DocumentCreationDate") };

// Every file of the bundle by its path inside it: property lists as their
// contents without dates, every other file as its bytes.
QMap<QString, QVariant> bundleContents(const QString &bundle)
{
    QMap<QString, QVariant> contents;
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
        QVariantMap list = plistAt(path);
        for (const QString &key : kDateKeys)
            list.remove(key);
        contents.insert(relative, list);
    }
    return contents;
}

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
    EXPECT_TRUE(handler.saveCapturedImageInfo(capture).isNull());
    return library.filePath(QStringLiteral("Images/Shot.pixmosa"));
}

// The bundle the main application writes of the same capture handed over,
// into a library of its own.
QString savedByTheMainApplication(const KLCaptureResult &capture, const QString &package)
{
    KLAppInfo::updatePackageLocation(package);
    EXPECT_TRUE(KLDatabaseBuilder().buildDatabaseAtPath(package).isNull());
    QDir().mkpath(package + QStringLiteral("/Images"));
    {
        KLOrganizerHandler organizer;
        EXPECT_TRUE(organizer.loadData());
        bool written = false;
        KLEngine::sharedEngine().createDocumentWithInfo(KLCaptureInfo::fromCaptureResult(capture), kHelperScreenCapture,
                                                        [&written](const QList<KLEngine::Document> &) { written = true; });
        settleEvents([&written] { return written; });
        EXPECT_TRUE(written);
        KLAppServices::appServices().unregisterService(kDocumentSerializeServiceKey);
    }
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
    return package + QStringLiteral("/Images/Shot.pixmosa");
}

} // namespace

TEST(KLHelperDocuments, ACaptureSavedByTheHelperIsTheBundleTheMainApplicationMakesOfIt)
{
    KLUserDefaults::setObject(qint64(0), QStringLiteral("DocumentNameType"));
    KLUserDefaults::setObject(QStringLiteral("Shot"), QStringLiteral("PrefixFormat"));
    KLCaptureImage image;
    image.capturedImage = platform::ImageIO::encode(librarytest::twoColourImage(40, 30), platform::ImageFileFormat::PNG).valueOr({});
    image.imageScale = 2.0f;
    image.captureTitle = QStringLiteral("A window");
    const KLCaptureResult capture { { image } };

    const librarytest::Library helperLibrary;
    const QMap<QString, QVariant> helper = bundleContents(savedByTheHelper(capture, helperLibrary));
    QTemporaryDir mainLibrary;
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
    ASSERT_TRUE(platform::FileUtilities::copyItem(
                    testsupport::sourcePath(QStringLiteral("tests/helper/library/data/EarlierHelper.pixmosa")), bundle)
                    .isNull());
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
        const QImage picture = document.getbaseImage() ? document.getbaseImage()->image() : QImage();
        ASSERT_EQ(picture.size(), QSize(6, 4));
        EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 0, 0));
        EXPECT_EQ(picture.pixel(4, 2), qRgb(0, 0, 255));
    };

    const std::shared_ptr<KLImageDocument> earlier = open();
    expectTheCapture(*earlier);
    earlier->setDocumentTitle(QStringLiteral("Edited"));
    earlier->documentDidBecomeDirty();
    ASSERT_TRUE(earlier->saveDocument());

    const std::shared_ptr<KLImageDocument> saved = open();
    expectTheCapture(*saved);
    EXPECT_EQ(saved->documentTitle(), QStringLiteral("Edited"));
}
