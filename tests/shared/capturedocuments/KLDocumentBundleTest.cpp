// The bundle on disk: every file of a new capture with its exact names and
// keys, what a save writes and what it leaves, the version rule, and bundles
// of other writers (a newer build, the helper, the earlier product).
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLIncompatibleAnnotation.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/PropertyList.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// Hidden entries are listed too, so a leftover staging or journal file would break the exact
// comparisons made with this list. Sorting by name makes the result independent of the order the
// file system gives. A folder that does not exist gives an empty list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A document XML of the version with one shape over the canvas and picture.
QByteArray documentXml(const QString &version, const QString &pictureName)
{
    // Shape_Location is the centre of a shape: {40, 30} with the size {80, 60} covers 0 to 80 by 0
    // to 60, which is the picture writeBundle() stores. Several tests edit this text with
    // replace() or cut it with indexOf(), so its attribute order, spacing and line breaks matter:
    // a replace() that finds no match changes nothing and gives no error.
    return QStringLiteral(R"(<?xml version="1.0"?>
<KelvanoDocument DocumentVersionKey="%1"><AnnotationContainer>
<Annotation ClassName="KLCanvasObject" ToolId=""><AnnotationProperty Shape_Location="{40, 30}" Shape_Size="{80, 60}" Shape_RotationAngle="0" LockState="0"/></Annotation>
<Annotation ClassName="KLImageObject" ToolId=""><AnnotationProperty Shape_Location="{40, 30}" Shape_Size="{80, 60}" Shape_RotationAngle="0" LockState="0" ImageFileName="%2"/></Annotation>
<Annotation ClassName="KLShapeObject" ToolId="1001"><AnnotationProperty Shape_Location="{10, 10}" Shape_Size="{8, 8}" Shape_RotationAngle="0" LockState="0" Shape_Type="0"/></Annotation>
</AnnotationContainer><StylePropertyElement><SquareStyle Numeric="4"/><CircularStyle/><PointerStyle/></StylePropertyElement></KelvanoDocument>)")
        .arg(version, pictureName)
        .toUtf8();
}

// A bundle as another writer leaves it: the XML, a summary and the picture.
QString writeBundle(const TestOrganizer &organizer, const QString &name, const QByteArray &xml)
{
    // The name is used three times: for the bundle folder, for the document name in the summary
    // and for the picture in "Original". The XML passed in must therefore name its picture after
    // the bundle, as "Old" goes with "Old.png".
    const QString bundle = organizer.imagesPath() + u'/' + name + QStringLiteral(".pixmosa");
    // QFile makes no folders, so this has to come before the first write; it creates the bundle
    // folder on the way. No "Thumbnail" folder and no view state file are made, and later tests
    // rely on both being absent.
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    QFile file(bundle + QStringLiteral("/PixmosaDocument.xml"));
    // EXPECT rather than ASSERT, because the fatal checks of GoogleTest work only in functions
    // that return void, and this one returns the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    EXPECT_TRUE(platform::PropertyList::writeFile(bundle + QStringLiteral("/Summary.plist"),
                                                  QVariantMap { { kDocName, name }, { kDocSize, QStringLiteral("{80, 60}") } }, platform::PropertyList::Format::Binary)
                    .isNull());
    EXPECT_TRUE(platform::ImageIO::write(testPicture({ 80, 60 }), bundle + QStringLiteral("/Original/") + name + QStringLiteral(".png"), platform::ImageFileFormat::PNG)
                    .isNull());
    return bundle;
}

TEST(KLDocumentBundleTest, ANewCaptureWritesEveryFileOfTheFormat)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 1440, 900 }), QStringLiteral("Trip"));
    // No save follows this call, and the view state read further down still holds 1.0 for
    // kImageScale: setting the factor does not reach the disk by itself.
    document->setDocumentScaleFactor(2.0);
    const QString bundle = organizer.imagesPath() + QStringLiteral("/Trip.pixmosa");
    ASSERT_EQ(document->documentPath(), bundle);

    // The comparison is exact and includes hidden entries, so it also fails when a save leaves a
    // temporary file or its journal behind.
    EXPECT_EQ(entries(bundle), (QStringList { "Original", "PixmosaDocument.xml", "PixmosaDocumentProperties.plist", "Summary.plist", "Thumbnail" }));
    EXPECT_EQ(entries(bundle + QStringLiteral("/Original")), (QStringList { "Kelvano_Original_Image.png", "Trip.png" }));
    EXPECT_EQ(entries(bundle + QStringLiteral("/Thumbnail")), (QStringList { "Thumbnail.png" }));
    // The thumbnail keeps the proportions of the picture: 1440 by 900 scaled by 640/1440 gives 640
    // by 400.
    EXPECT_EQ(QImage(bundle + QStringLiteral("/Thumbnail/Thumbnail.png")).size(), QSize(640, 400));
    EXPECT_EQ(QImage(bundle + QStringLiteral("/Original/Trip.png")).size(), QSize(1440, 900));
    // Compared byte by byte, not as decoded pictures: for a new capture the kept original and the
    // working picture are the same file content.
    EXPECT_EQ(fileContent(bundle + QStringLiteral("/Original/Trip.png")),
              fileContent(bundle + QStringLiteral("/Original/Kelvano_Original_Image.png")));

    const QVariantMap summary = propertyList(bundle + QStringLiteral("/Summary.plist"));
    EXPECT_EQ(summary.value(kDocName), QStringLiteral("Trip"));
    EXPECT_EQ(summary.value(kDocType), QVariant(qint64(0)));
    EXPECT_EQ(summary.value(kDocSize), QStringLiteral("{1440, 900}"));
    EXPECT_EQ(summary.value(kDocMediaType), QVariant(qint64(0)));
    EXPECT_EQ(summary.value(kDocDuration), QVariant(qint64(0)));
    // The time differs with every run, so only the type is checked: a date stored as text would
    // fail here.
    EXPECT_EQ(summary.value(kDocCreationDate).typeId(), QMetaType::QDateTime);
    EXPECT_FALSE(summary.contains(kDocFormat)); // only the helper writes it

    const QVariantMap view = propertyList(bundle + QStringLiteral("/PixmosaDocumentProperties.plist"));
    // These are the values of a view nobody has changed: -1 stands for no chosen zoom and 0.5 by
    // 0.5 for the middle. The "partial" case of the view state test falls back to the same ones.
    EXPECT_EQ(view.value(kZoomRatioInPercentage), QVariant(-1.0));
    EXPECT_EQ(view.value(kScrollPointRatio), QVariant(QVariantMap { { "x", 0.5 }, { "y", 0.5 } }));
    EXPECT_EQ(view.value(kImageScale), QVariant(1.0));
    EXPECT_EQ(view.value(kCustomZoomed), QVariant(false));
    EXPECT_EQ(view.value(kKelvanoDocumentState), QVariant(false));

    const QString xml = QString::fromUtf8(fileContent(bundle + QStringLiteral("/PixmosaDocument.xml")));
    // The text is matched across element borders, so this fixes more than the names: there is no
    // white space between root, container and first annotation, and ToolId is written even when it
    // is empty.
    EXPECT_TRUE(xml.contains(QStringLiteral("<KelvanoDocument DocumentVersionKey=\"4.0\"><AnnotationContainer>"
                                            "<Annotation ClassName=\"KLCanvasObject\" ToolId=\"\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Annotation ClassName=\"KLImageObject\" ToolId=\"\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("ImageFileName=\"Trip.png\"")));
    // The three style elements are written even though no numbering style was set. trimmed()
    // allows for white space after the root element but not inside it.
    EXPECT_TRUE(xml.trimmed().endsWith(QStringLiteral("</AnnotationContainer><StylePropertyElement><SquareStyle/>"
                                                      "<CircularStyle/><PointerStyle/></StylePropertyElement></KelvanoDocument>")));
}

TEST(KLDocumentBundleTest, AReadDocumentKeepsItsOrderToolIdsAndNumberingStyles)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 200, 100 }));
    document->addAnnotation(shapeAt(QRectF(10, 10, 20, 20), QStringLiteral("1001")));
    document->addAnnotation(shapeAt(QRectF(50, 10, 20, 20), QStringLiteral("1016")));
    // The square style has one value, the pointer style a letter with its index, and the circular
    // style is not set, so the comparison after the load covers styles with and without values.
    document->setNumberingStyleProperties({ { kSquareNumberingType, QVariantMap { { "Numeric", "3" } } },
                                            { kPointerNumberingType, QVariantMap { { "SmallLetter", "c" }, { "SmallLetterIndex", "2" } } } });
    // A save of a document with nothing unsaved writes just the view state. The edits are marked
    // as unsaved first, so that the XML read back below is sure to be written anew.
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());

    // A second document object reads the bundle, so what is checked from here on comes from the
    // disk and not from the memory of the first one.
    const auto read = openBundle(document->documentPath());
    EXPECT_EQ(classNames(*read), (QStringList { "KLCanvasObject", "KLImageObject", "KLShapeObject", "KLShapeObject" }));
    const auto annotations = read->annotationContainer()->annotations();
    EXPECT_EQ(annotations.at(2)->toolId(), QStringLiteral("1001"));
    EXPECT_EQ(annotations.at(3)->toolId(), QStringLiteral("1016"));
    // The shape was made from a rectangle, but its location is the centre: 50 + 20/2 is 60 and 10
    // + 20/2 is 20.
    EXPECT_EQ(annotations.at(3)->location(), QPointF(60, 20));
    EXPECT_EQ(read->numberingStyleProperties(), document->numberingStyleProperties());
    EXPECT_EQ(read->getbaseImage()->imageType(), KLImageObject::kBaseImage);
    EXPECT_EQ(read->getbaseImage()->image().size(), QSize(200, 100));
}

// One version text and what to expect of it: with read set, the whole document is loaded and can
// be edited; without it, the document opens read-only with nothing but its canvas and picture.
struct VersionCase
{
    const char *version;
    bool read;
};

class KLDocumentVersionTest : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(KLDocumentVersionTest, OlderAndCurrentVersionsAreReadNewerOnesOnlyShown)
{
    TestOrganizer organizer;
    const QString bundle = writeBundle(organizer, QStringLiteral("Old"), documentXml(GetParam().version, "Old.png"));
    // Taken before the bundle is opened, so that a rewrite during the load would be noticed as
    // well as one by the save.
    const QByteArray before = fileContent(bundle + QStringLiteral("/PixmosaDocument.xml"));
    const auto document = openBundle(bundle);

    EXPECT_EQ(document->isReadOnly(), !GetParam().read);
    if (GetParam().read) {
        EXPECT_EQ(classNames(*document), (QStringList { "KLCanvasObject", "KLImageObject", "KLShapeObject" }));
        return;
    }
    // Shown from its picture, never written over.
    EXPECT_EQ(classNames(*document), (QStringList { "KLCanvasObject", "KLImageObject" }));
    EXPECT_EQ(document->loadNotice().code(), kDocumentNewerVersionError);
    // The document gets a real change and is marked as unsaved, so the refusal below can't be
    // explained by there being nothing to write.
    document->addAnnotation(shapeAt(QRectF(1, 1, 5, 5)));
    document->documentDidBecomeDirty();
    EXPECT_FALSE(document->saveDocument());
    EXPECT_EQ(document->lastSaveError().code(), kDocumentReadOnlyError);
    EXPECT_EQ(fileContent(bundle + QStringLiteral("/PixmosaDocument.xml")), before);
    // writeBundle() makes no view state file, so finding one here would mean that the refused save
    // had written part of the bundle after all.
    EXPECT_FALSE(QFileInfo::exists(bundle + QStringLiteral("/PixmosaDocumentProperties.plist")));
}

// The parts are compared as numbers: as text "10.0" would sort before "4.0" and pass for older.
// Further parts make a version newer even when they are zero, so "4.0.0" is refused while the
// shorter "4" is read. A trailing letter as in "4.0b" does not count as newer, and an empty
// version is read too.
INSTANTIATE_TEST_SUITE_P(Versions, KLDocumentVersionTest,
                         ::testing::Values(VersionCase { "4.0", true }, VersionCase { "3.2", true }, VersionCase { "4", true },
                                           VersionCase { "4.0b", true }, VersionCase { "", true }, VersionCase { "4.1", false },
                                           VersionCase { "4.0.1", false }, VersionCase { "4.0.0", false }, VersionCase { "5", false },
                                           VersionCase { "10.0", false }));

TEST(KLDocumentBundleTest, AnAnnotationOfAnUnknownClassSurvivesInItsPlace)
{
    TestOrganizer organizer;
    QByteArray xml = documentXml(QStringLiteral("4.0"), QStringLiteral("Other.png"));
    // The unknown annotation goes in front of the shape, not at the end, so that a reader which
    // collects such annotations separately would be caught by the changed order. It has an
    // attribute of its own, a nested element and text, which all have to come back.
    xml.replace("<Annotation ClassName=\"KLShapeObject\"",
                "<Annotation ClassName=\"KLFutureObject\" ToolId=\"9999\" Extra=\"e\"><AnnotationProperty A=\"1\"><Deep B=\"2\">"
                "text</Deep></AnnotationProperty></Annotation><Annotation ClassName=\"KLShapeObject\"");
    const QString bundle = writeBundle(organizer, QStringLiteral("Other"), xml);
    const auto document = openBundle(bundle);
    EXPECT_EQ(classNames(*document),
              (QStringList { "KLCanvasObject", "KLImageObject", "KLFutureObject", "KLShapeObject" }));
    EXPECT_TRUE(std::dynamic_pointer_cast<KLIncompatibleAnnotation>(document->annotationContainer()->annotations().at(2)));

    // Without unsaved changes the XML would stay as the test wrote it, and that text already
    // contains what is looked for below. Marking the document forces the annotation through the
    // writer.
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    const QString written = QString::fromUtf8(fileContent(bundle + QStringLiteral("/PixmosaDocument.xml")));
    EXPECT_TRUE(written.contains(QStringLiteral("<Annotation ClassName=\"KLFutureObject\" ToolId=\"9999\" Extra=\"e\">"
                                                "<AnnotationProperty A=\"1\"><Deep B=\"2\">text</Deep>"
                                                "</AnnotationProperty></Annotation><Annotation ClassName=\"KLShapeObject\"")))
        << qPrintable(written);
}

// Properties after their annotation (as the helper writes them) read as if
// nested; an annotation without any is kept as it was written; one beyond the
// coordinate range is refused, and the document loads without it.
TEST(KLDocumentBundleTest, MalformedAnnotationsAreKeptAsWrittenOrRefusedAndTheRestIsRead)
{
    TestOrganizer organizer;
    QByteArray xml = documentXml(QStringLiteral("4.0"), QStringLiteral("Odd.png"));
    // This replacement and the next belong together. The first closes the canvas annotation at
    // once, which leaves its properties behind it as a sibling; the second takes away the closing
    // tag that is now surplus. With just one of them the XML would not be well formed, and the
    // test would run into the recovery instead.
    xml.replace("<Annotation ClassName=\"KLCanvasObject\" ToolId=\"\"><AnnotationProperty", "<Annotation ClassName=\"KLCanvasObject\" ToolId=\"\"/><AnnotationProperty");
    xml.replace("LockState=\"0\"/></Annotation>\n<Annotation ClassName=\"KLImageObject\"", "LockState=\"0\"/>\n<Annotation ClassName=\"KLImageObject\"");
    // Two annotations go in before the shape: a text with a width of 3000000000, which is the one
    // refused, and a line without a property element, which is kept. The shape after them shows
    // that reading goes on past both.
    xml.replace("<Annotation ClassName=\"KLShapeObject\"",
                "<Annotation ClassName=\"KLTextObject\" ToolId=\"1004\"><AnnotationProperty Shape_Location=\"{0, 0}\" "
                "Shape_Size=\"{3000000000, 20}\" kFontSizeKey=\"12\"><TextElement>wide</TextElement></AnnotationProperty></Annotation>"
                "<Annotation ClassName=\"KLStraightLine\" ToolId=\"1002\"/><Annotation ClassName=\"KLShapeObject\"");
    const QString bundle = writeBundle(organizer, QStringLiteral("Odd"), xml);
    const auto document = openBundle(bundle);
    EXPECT_EQ(classNames(*document), (QStringList { "KLCanvasObject", "KLImageObject", "KLStraightLine", "KLShapeObject" }));
    const auto annotations = document->annotationContainer()->annotations();
    // The size comes from the loose property element, so this shows that it was given to the
    // canvas before it. The picture name checked next shows that the picture still got its own
    // properties.
    EXPECT_EQ(annotations.at(0)->size(), QSizeF(80, 60));
    EXPECT_EQ(document->getbaseImage()->imageName(), QStringLiteral("Odd.png"));
    EXPECT_TRUE(std::dynamic_pointer_cast<KLIncompatibleAnnotation>(annotations.at(2)));
    // Leaving out the refused text raises no notice, unlike a newer version or a rebuilt document,
    // which both set a code here.
    EXPECT_TRUE(document->loadNotice().isNull());

    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    // The line without properties has to survive the writer as well. If it were lost or changed
    // its class on the way to the disk, the two lists would differ.
    const auto again = openBundle(bundle);
    EXPECT_EQ(classNames(*again), classNames(*document));
}

TEST(KLDocumentBundleTest, ATruncatedXmlIsRebuiltOnceFromThePictureWithOneCanvasAndSaysSo)
{
    TestOrganizer organizer;
    QByteArray xml = documentXml(QStringLiteral("4.0"), QStringLiteral("Cut.png"));
    // The cut falls inside the word "ClassName" of the shape's tag, so the canvas and the picture
    // are complete before the parser fails. A rebuild that added its own canvas to the one already
    // read would end up with two.
    xml.truncate(xml.indexOf("<Annotation ClassName=\"KLShapeObject\"") + 20);
    const QString bundle = writeBundle(organizer, QStringLiteral("Cut"), xml);
    // Sorted first in "Original", but not the document's picture.
    platform::ImageIO::write(testPicture({ 10, 10 }, 3), bundle + QStringLiteral("/Original/Aaa.png"),
                             platform::ImageFileFormat::PNG)
        .ignore("the test reads it back");

    const auto document = openBundle(bundle);
    EXPECT_EQ(classNames(*document), (QStringList { "KLCanvasObject", "KLImageObject" }));
    EXPECT_EQ(document->getbaseImage()->imageName(), QStringLiteral("Cut.png"));
    // 80 by 60 is the size of "Cut.png". Had the rebuild taken the first file of "Original", the
    // canvas would be 10 by 10.
    EXPECT_EQ(document->getCanvasRect(), QRectF(0, 0, 80, 60));
    EXPECT_EQ(document->loadNotice().code(), kDocumentRecoveredError);

    // Once saved, it is a document like any other.
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    // The saved XML is complete again, so the second load is an ordinary one without a notice: the
    // rebuild is reported a single time.
    const auto again = openBundle(bundle);
    EXPECT_EQ(classNames(*again), (QStringList { "KLCanvasObject", "KLImageObject" }));
    EXPECT_TRUE(again->loadNotice().isNull());
}

TEST(KLDocumentBundleTest, AHostilePictureNameReadsOrWritesNothingOutsideTheBundle)
{
    TestOrganizer organizer;
    QByteArray xml = documentXml(QStringLiteral("4.0"), QStringLiteral("../../../Outside.png"));
    // The name in the properties comes from documentXml(); this adds a different one to the
    // annotation element itself, so both places where a name can stand are covered.
    xml.replace("<Annotation ClassName=\"KLImageObject\" ToolId=\"\">",
                "<Annotation ClassName=\"KLImageObject\" ToolId=\"\" ImageFileName=\"../Escape.png\">");
    const QString bundle = writeBundle(organizer, QStringLiteral("Hostile"), xml);
    const auto document = openBundle(bundle);
    const auto image = document->imageObjects().first();
    // A name that leads out of the bundle is dropped as a whole. It is not shortened to its last
    // part: "Outside.png" would fail here too.
    EXPECT_TRUE(image->imageName().isEmpty());
    EXPECT_TRUE(image->imagePath().isEmpty());

    document->documentDidBecomeDirty();
    // Whether this save succeeds is left open; what counts is which files exist afterwards.
    document->saveDocument();
    // These are places the two names could resolve to, depending on the folder they start from.
    // From the bundle, for example, "../Escape.png" is "Escape.png" in imagesPath().
    const QStringList outsides { organizer.packagePath() + QStringLiteral("/Outside.png"),
                                 organizer.imagesPath() + QStringLiteral("/Escape.png"),
                                 QFileInfo(organizer.packagePath()).absolutePath() + QStringLiteral("/Outside.png") };
    for (const QString &outside : outsides)
        EXPECT_FALSE(QFileInfo::exists(outside)) << qPrintable(outside);
    for (const QString &name : entries(bundle + QStringLiteral("/Original")))
        EXPECT_FALSE(name.contains(QStringLiteral(".."))) << qPrintable(name);
}

TEST(KLDocumentBundleTest, ASaveWithNothingUnsavedWritesOnlyTheViewState)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 300, 200 }));
    const QString bundle = document->documentPath();
    // The files a save must leave alone here. The view state file is missing from the list because
    // it is the one that has to change, and its time is kept separately.
    const QStringList content { "/PixmosaDocument.xml", "/Summary.plist", "/Thumbnail/Thumbnail.png", "/Original/Capture.png" };
    QHash<QString, QDateTime> times;
    for (const QString &file : content)
        times.insert(file, QFileInfo(bundle + file).lastModified());
    const QDateTime viewBefore = QFileInfo(bundle + QStringLiteral("/PixmosaDocumentProperties.plist")).lastModified();
    // Gives a rewritten file a later modification time than the recorded one. Without the pause
    // both writes could carry the same time and a needless rewrite would go unseen.
    QThread::msleep(20);

    // The document is not marked as unsaved: a zoom is view state, which a save writes even when
    // the content has not changed.
    document->setZoomRatioInPercentage(150);
    ASSERT_TRUE(document->saveDocument());
    for (const QString &file : content)
        EXPECT_EQ(QFileInfo(bundle + file).lastModified(), times.value(file)) << qPrintable(file);
    EXPECT_GT(QFileInfo(bundle + QStringLiteral("/PixmosaDocumentProperties.plist")).lastModified(), viewBefore);
    EXPECT_EQ(propertyList(bundle + QStringLiteral("/PixmosaDocumentProperties.plist")).value(kZoomRatioInPercentage),
              QVariant(150.0));
}

TEST(KLDocumentBundleTest, TheStoredViewStateComesBackOnLoadAndHoldsTheScrollPosition)
{
    // "state" is what gets stored in the bundle; the members after it are what the loaded document
    // has to report. The name is printed when a check fails, since the cases share one loop.
    struct Case
    {
        const char *name;
        QVariantMap state;
        double zoom;
        bool customZoomed;
        QPointF scroll;
        double scale;
        bool kelvano;
    };
    const Case cases[] = {
        { "whole",
          { { kZoomRatioInPercentage, 150.0 }, { kCustomZoomed, true }, { kImageScale, 2.0 }, { kKelvanoDocumentState, true }, { kScrollPointRatio, QVariantMap { { kScrollPointRatioX, 0.25 }, { kScrollPointRatioY, 0.75 } } } },
          150.0,
          true,
          { 0.25, 0.75 },
          2.0,
          true },
        // Without a zoom the choice is not the user's; a partial scroll
        // position and a scale that is no number fall back.
        { "partial",
          { { kCustomZoomed, true }, { kImageScale, QStringLiteral("2") }, { kScrollPointRatio, QVariantMap { { kScrollPointRatioX, 0.25 } } } },
          -1.0,
          false,
          { 0.5, 0.5 },
          1.0,
          false },
    };
    for (const Case &stored : cases) {
        TestOrganizer organizer;
        const QString bundle = savedCapture(organizer, testPicture({ 40, 30 }))->documentPath();
        // Replaces the whole file instead of changing single values, so a key that is missing from
        // the case is missing on disk too and its fallback is really used.
        ASSERT_TRUE(platform::PropertyList::writeFile(bundle + u'/' + KLAppInfo::documentPropertiesFile(), stored.state,
                                                      platform::PropertyList::Format::Xml)
                        .isNull());
        const auto document = openBundle(bundle);
        EXPECT_EQ(document->zoomRatioInPercentage(), stored.zoom) << stored.name;
        EXPECT_EQ(document->customZoomed(), stored.customZoomed) << stored.name;
        EXPECT_EQ(document->scrollPointRatio(), stored.scroll) << stored.name;
        EXPECT_EQ(document->documentScaleFactor(), stored.scale) << stored.name;
        EXPECT_EQ(document->isKelvanoDocument(), stored.kelvano) << stored.name;
        EXPECT_TRUE(document->zoomLocked()) << stored.name;
        // After the load the zoom is still locked, and a scroll position set now has no effect: in
        // the first case {0.9, 0.9} leaves the stored {0.25, 0.75} in place.
        document->setScrollPointRatio({ 0.9, 0.9 });
        EXPECT_EQ(document->scrollPointRatio(), stored.scroll) << stored.name;
    }
}

TEST(KLDocumentBundleTest, AnUnchangedPictureIsNotWrittenAgainWhenTheAnnotationsChange)
{
    TestOrganizer organizer;
    const auto created = savedCapture(organizer, testPicture({ 400, 300 }));
    const QString picture = created->documentPath() + QStringLiteral("/Original/Capture.png");
    const auto document = openBundle(created->documentPath());
    const QDateTime written = QFileInfo(picture).lastModified();
    QThread::msleep(20);

    // Asking for the image fills it from the file. That must not count as a new picture, or
    // looking at a document would be enough to have its picture written again.
    document->getbaseImage()->image(); // shown in the editor: read from the file
    document->addAnnotation(shapeAt(QRectF(10, 10, 30, 30)));
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    EXPECT_EQ(QFileInfo(picture).lastModified(), written);
    // Three annotations, the canvas, the picture and the added shape, show that the save did write
    // the XML while it left the picture alone.
    EXPECT_EQ(classNames(*openBundle(created->documentPath())).size(), 3);

    // A new picture is.
    document->getbaseImage()->setImage(testPicture({ 400, 300 }, 5));
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    EXPECT_GT(QFileInfo(picture).lastModified(), written);
    // QImage treats pictures of different formats as unequal, so the expected one is first
    // converted to the format the file is decoded to.
    EXPECT_EQ(QImage(picture), testPicture({ 400, 300 }, 5).convertToFormat(QImage(picture).format()));

    // Nor when the save comes before the main thread has seen the load end.
    const QDateTime rewritten = QFileInfo(picture).lastModified();
    QThread::msleep(20);
    const auto early = std::make_shared<KLImageDocument>();
    // The document learns its bundle here; loadDocument() takes no path, so the order matters. No
    // event loop runs between the load and the save below, so whatever the load hands to the main
    // thread is still waiting when the save decides about the picture.
    early->readSummary(created->documentPath());
    ASSERT_TRUE(early->loadDocument().isNull());
    early->documentDidBecomeDirty();
    ASSERT_TRUE(early->saveDocument());
    EXPECT_EQ(QFileInfo(picture).lastModified(), rewritten);
}

TEST(KLDocumentBundleTest, AFailedSaveLeavesTheLastBundleAndReportsTheError)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 120, 80 }));
    const QString bundle = document->documentPath();
    const QByteArray xml = fileContent(bundle + QStringLiteral("/PixmosaDocument.xml"));
    const QByteArray summary = fileContent(bundle + QStringLiteral("/Summary.plist"));
    // A folder in the journal's place: every file is staged, none can be committed.
    QDir().mkpath(bundle + QStringLiteral("/.PixmosaSave.journal/blocked"));

    document->addAnnotation(shapeAt(QRectF(5, 5, 10, 10)));
    // With a new shape and a new title both the XML and the summary have something to write, so
    // their unchanged bytes below mean that neither was committed.
    document->setDocumentTitle(QStringLiteral("Changed"));
    document->documentDidBecomeDirty();
    EXPECT_FALSE(document->saveDocument());
    EXPECT_FALSE(document->lastSaveError().isNull());
    EXPECT_FALSE(document->documentSaveState());
    EXPECT_EQ(fileContent(bundle + QStringLiteral("/PixmosaDocument.xml")), xml);
    EXPECT_EQ(fileContent(bundle + QStringLiteral("/Summary.plist")), summary);
    // Files are staged beside their targets, so the three folders that hold written files are
    // searched for leftovers.
    const QStringList folders { bundle, bundle + QStringLiteral("/Thumbnail"), bundle + QStringLiteral("/Original") };
    for (const QString &folder : folders) {
        for (const QString &name : entries(folder))
            EXPECT_FALSE(name.contains(QStringLiteral("pixmosa-save"))) << qPrintable(name);
    }

    QDir(bundle + QStringLiteral("/.PixmosaSave.journal")).removeRecursively();
    // The document is not marked as unsaved again. The changes must have stayed pending through
    // the failure, or this save would write just the view state and the reload would find two
    // annotations instead of three.
    EXPECT_TRUE(document->saveDocument());
    EXPECT_EQ(classNames(*openBundle(bundle)).size(), 3);
}

TEST(KLDocumentBundleTest, TheEarlierProductsMarkSurvivesEverySave)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 60, 40 }));
    const QString view = document->documentPath() + QStringLiteral("/PixmosaDocumentProperties.plist");
    QVariantMap state = propertyList(view);
    // The mark is put into the file behind the document's back, and the document is then told the
    // opposite. The save has to respect what is stored: a plain write of its own value would turn
    // true into false.
    state.insert(kKelvanoDocumentState, true);
    ASSERT_TRUE(platform::PropertyList::writeFile(view, state, platform::PropertyList::Format::Binary).isNull());
    document->setIsKelvanoDocument(false);
    ASSERT_TRUE(document->saveDocument());
    EXPECT_EQ(propertyList(view).value(kKelvanoDocumentState), QVariant(true));
}

TEST(KLDocumentBundleTest, AThumbnailIsMadeOnceFromTheOriginalWhenTheBundleHasNone)
{
    TestOrganizer organizer;
    const QString bundle = writeBundle(organizer, QStringLiteral("Helper"), documentXml("4.0", "Helper.png"));
    KLImageDocument document;
    document.readSummary(bundle);
    const QImage first = document.getThumbnailFromThumbnailManager(true);
    // The picture is smaller than the 640 by 400 thumbnail of a large capture and keeps its size:
    // it is not enlarged.
    EXPECT_EQ(first.size(), QSize(80, 60));
    ASSERT_EQ(entries(bundle + QStringLiteral("/Thumbnail")), (QStringList { "Thumbnail.png" }));
    QFile::remove(bundle + QStringLiteral("/Thumbnail/Thumbnail.png"));
    EXPECT_EQ(document.getThumbnailFromThumbnailManager(true), first); // cached: the disk is not asked again
    // The cached answer does not write the file again either; the folder stays empty after the
    // second call.
    EXPECT_TRUE(entries(bundle + QStringLiteral("/Thumbnail")).isEmpty());

    // Any file of "Thumbnail" is the thumbnail.
    KLImageDocument other;
    // A second document object on the same bundle has nothing cached and must look at the disk.
    // The new file has another name and another size than the first thumbnail, so 32 by 24 shows
    // which picture was used.
    other.readSummary(bundle);
    platform::ImageIO::write(testPicture({ 32, 24 }, 9), bundle + QStringLiteral("/Thumbnail/Trip.png"),
                             platform::ImageFileFormat::PNG)
        .ignore("read back below");
    EXPECT_EQ(other.getThumbnailFromThumbnailManager(true).size(), QSize(32, 24));
}

TEST(KLDocumentBundleTest, AWebArchiveIsKeptOnlyWhenTheUserAsksForIt)
{
    TestOrganizer organizer;
    for (const bool keep : { false, true }) {
        KLUserDefaults::setBool(keep, kSaveWebArchiveState);
        const auto document = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), testPicture({ 50, 50 }),
                                                                                    kWebPageCapture, keep ? QStringLiteral("Kept") : QStringLiteral("Dropped"));
        organizer.addDocument(document);
        document->setWebArchive("archive");
        // The page name contains a path, but the archive is called "WebPage.webarchive" all the
        // same: the name does not decide where the file goes.
        document->setWebPageName(QStringLiteral("../page"));
        ASSERT_TRUE(document->saveDocument());
        const QStringList archives = QDir(document->documentPath()).entryList({ "*.webarchive" }, QDir::Files);
        EXPECT_EQ(archives, keep ? QStringList { "WebPage.webarchive" } : QStringList {});
        EXPECT_EQ(document->webArchivePath().isEmpty(), !keep);
    }
}

// A file name and the expected type: 1 for a movie, 0 for anything else.
struct TypeCase
{
    const char *fileName;
    qint32 type;
};

class KLDocumentTypeTest : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(KLDocumentTypeTest, MoviesAreToldByExactExtensionsOrByTheSummary)
{
    TestOrganizer organizer;
    const QString path = organizer.videosPath() + u'/' + QString::fromLatin1(GetParam().fileName);
    // Just the ".pixmosa" case is created on disk, with a summary that gives its media type. The
    // other paths do not exist, so they are judged by their names alone.
    if (path.endsWith(QStringLiteral(".pixmosa"))) {
        QDir().mkpath(path);
        platform::PropertyList::writeFile(path + QStringLiteral("/Summary.plist"),
                                          QVariantMap { { kDocMediaType, qint64(1) } }, platform::PropertyList::Format::Xml)
            .ignore("read back below");
    }
    EXPECT_EQ(KLDocument::documentTypeFromFilepath(path), GetParam().type);
}

// The extension is not compared without regard to case: "MOV", "mov" and "m4V" are accepted, "Mov"
// is not. A bundle path without a summary, like "Missing.kelvano", falls back to 0.
INSTANTIATE_TEST_SUITE_P(Paths, KLDocumentTypeTest,
                         ::testing::Values(TypeCase { "a.MOV", 1 }, TypeCase { "a.mov", 1 }, TypeCase { "a.Mov", 0 }, TypeCase { "a.m4V", 1 },
                                           TypeCase { "a.png", 0 }, TypeCase { "Movie.pixmosa", 1 }, TypeCase { "Missing.kelvano", 0 }));

} // namespace
