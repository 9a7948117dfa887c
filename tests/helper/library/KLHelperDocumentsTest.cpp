#include "helper/library/KLCapturedDocument.h"
#include "helper/library/KLDummyMovieDocument.h"

#include "LibraryTestSupport.h"

#include "platform/foundation/PropertyList.h"
#include "platform/graphics/ImageIO.h"

#include "testsupport/MovieClip.h"

#include <QFileInfo>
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

TEST(KLCapturedDocument, ARetinaCaptureIsABundleOfItsImageACanvasAndAnImageObject)
{
    QTemporaryDir dir;
    KLCapturedDocument document(librarytest::twoColourImage(40, 30));
    document.documentPath = dir.filePath(QStringLiteral("Images/Shot.pixmosa"));
    document.documentName = QStringLiteral("Shot");
    document.documentCreationDate = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    document.imageScaleFactor = 2;
    ASSERT_TRUE(document.saveDocument());

    EXPECT_EQ(plistAt(document.documentPath + QStringLiteral("/PixmosaDocumentProperties.plist")),
              (QVariantMap { { QStringLiteral("ImageScale"), 2.0 } }));
    const QVariantMap summary { { QStringLiteral("DocumentName"), QStringLiteral("Shot") },
                                { QStringLiteral("DocumentCreationDate"), document.documentCreationDate },
                                { QStringLiteral("DocumentType"), qint64(0) },
                                { QStringLiteral("DocumentMediaType"), qint64(0) },
                                { QStringLiteral("DocumentFormat"), QStringLiteral("pixmosa") } };
    EXPECT_EQ(plistAt(document.documentPath + QStringLiteral("/Summary.plist")), summary) << "no title for a capture";
    const QImage original = platform::ImageIO::read(document.documentPath + QStringLiteral("/Original/Shot.png")).valueOr({});
    ASSERT_EQ(original.size(), QSize(40, 30));
    EXPECT_EQ(original.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(original.pixel(35, 25), qRgb(0, 0, 255));

    const QList<XmlEntry> xml = readXml(document.documentPath + QStringLiteral("/PixmosaDocument.xml"));
    const QStringList objectElements { QStringLiteral("BezierPath"), QStringLiteral("kPathElements"),
                                       QStringLiteral("kPathElements"), QStringLiteral("kPathElements"), QStringLiteral("kPathElements"),
                                       QStringLiteral("kPathElements") };
    const QStringList expected = QStringList { QStringLiteral("KelvanoDocument"), QStringLiteral("AnnotationContainer"),
                                               QStringLiteral("Annotation"), QStringLiteral("AnnotationProperty") }
        + objectElements + QStringList { QStringLiteral("Annotation"), QStringLiteral("AnnotationProperty") }
        + objectElements;
    EXPECT_EQ(namesOf(xml), expected);
    ASSERT_EQ(xml.size(), 18);
    EXPECT_EQ(xml[0].attributes.value(QStringLiteral("DocumentVersionKey")), QStringLiteral("4.0"));
    EXPECT_EQ(xml[2].attributes.value(QStringLiteral("ClassName")), QStringLiteral("KLCanvasObject"));
    EXPECT_EQ(xml[2].attributes.value(QStringLiteral("ToolId")), QString());
    EXPECT_EQ(xml[3].attributes.value(QStringLiteral("BgColor")), QStringLiteral("0.67 0.67 0.67 0"));
    EXPECT_EQ(xml[4].depth, 3) << "the path is inside the properties";
    EXPECT_EQ(xml[4].attributes.value(QStringLiteral("kElementCount")), QStringLiteral("5"));
    EXPECT_EQ(xml[5].attributes.value(QStringLiteral("kPoint1")), QStringLiteral("{-0.5, -0.5}"));
    EXPECT_EQ(xml[10].attributes.value(QStringLiteral("ClassName")), QStringLiteral("KLImageObject"));
    for (const int properties : { 3, 11 }) {
        SCOPED_TRACE(properties);
        EXPECT_EQ(xml[properties].depth, 2) << "beside its object, not inside it";
        EXPECT_EQ(xml[properties].attributes.value(QStringLiteral("Shape_Size")), QStringLiteral("{40, 30}"))
            << "pixels, whatever the scale";
        EXPECT_EQ(xml[properties].attributes.value(QStringLiteral("Shape_Location")), QStringLiteral("{20, 15}"));
        EXPECT_EQ(xml[properties].attributes.value(QStringLiteral("Shape_RotationAngle")), QStringLiteral("0"));
        EXPECT_EQ(xml[properties].attributes.value(QStringLiteral("LockState")), QStringLiteral("0"));
    }
    EXPECT_EQ(xml[11].attributes.value(QStringLiteral("ImageFileName")), QStringLiteral("Shot.png"));
}

TEST(KLCapturedDocument, ABundleThatCannotBeMadeIsNotWritten)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("Images")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    KLCapturedDocument document(librarytest::twoColourImage(4, 4));
    document.documentPath = dir.filePath(QStringLiteral("Images/Shot.pixmosa"));
    document.documentName = QStringLiteral("Shot");
    EXPECT_FALSE(document.saveDocument());
}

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
