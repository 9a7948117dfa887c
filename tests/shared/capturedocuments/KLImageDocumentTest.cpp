// The content of image documents: the annotated flag, picture files of
// removed annotations, the z-order of insertions, picture names, and the
// layered drawing with its thumbnails, crop shapes and flat image.
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLImageNameGenerator.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLSpotlightBackgroundObject.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <functional>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// Shapes standing in for the annotation classes the documents know by name.
class NamedShape : public KLShapeObject
{
public:
    // The name is passed by value and moved into the member, so a caller may hand over a temporary
    // or a string it keeps.
    explicit NamedShape(QString name) : mName(std::move(name)) {}
    // This override is the whole disguise: geometry and drawing stay those of KLShapeObject, and a
    // cast to the real annotation class would still fail. It works for code that asks for the
    // name, as the crop and spotlight cases below do.
    QString className() const override { return mName; }

private:
    QString mName;
};

// Builds the shape from a unit rectangle that is then given its size and moved by its centre, so
// the order of the corners in the path never matters. QRectF(20, 20, 40, 40) becomes a shape of 40
// × 40 located at (40, 40).
std::shared_ptr<KLShapeObject> named(const QString &name, const QRectF &rect)
{
    auto shape = std::make_shared<NamedShape>(name);
    shape->setPath(KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin())->bezierPath());
    shape->setSize(rect.size());
    shape->moveToLocation(rect.center());
    return shape;
}

// The null QImage means there is no base picture, which leaves the canvas as the document's one
// object. Tests that need neither a bundle on disk nor a library row start from here and so need
// no TestOrganizer.
std::shared_ptr<KLImageDocument> blankDocument(QSizeF size)
{
    auto document = std::make_shared<KLImageDocument>();
    document->setDocumentName(QStringLiteral("Blank"));
    document->initializeDocumentMembersWithCanvasRect(QRectF(QPointF(0, 0), size), QImage());
    return document;
}

TEST(KLImageDocumentTest, AnAnnotationBesidesThePictureMarksTheDocumentAnnotated)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 100, 100 }));
    // Start from a known false, so that a true afterwards can come from nothing but the addition.
    document->setDocumentIsAnnotated(false);
    const auto arrow = shapeAt(QRectF(10, 10, 20, 20), QStringLiteral("1008"));
    document->addAnnotation(arrow);
    EXPECT_TRUE(document->isDocumentAnnotated());
    // Canvas and base picture are still there after this, and neither counts as an annotation, so
    // the flag has to fall back to false.
    document->removeAnnotation(arrow);
    EXPECT_FALSE(document->isDocumentAnnotated());

    // A marquee's picture leaves the flag as it was; any other picture sets it.
    auto area = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    // Set before the object is added, so that the document already sees a marquee's picture when
    // it judges the addition.
    area->setIsAreaSelectionObject(true);
    document->addAnnotation(area);
    EXPECT_FALSE(document->isDocumentAnnotated());
    document->addAnnotation(KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin()));
    EXPECT_TRUE(document->isDocumentAnnotated());
    // Each inner list is one row of the answer, its columns as text: one document, flag 1.
    // Comparing the whole answer also shows that no second row has appeared.
    EXPECT_EQ(organizer.rows(QStringLiteral("SELECT DocumentIsAnnotated FROM Documents")),
              (QList<QStringList> { { "1" } }));
}

// The editor's session adds and removes through the document's container:
// the flag and the library's row follow it, and reading the document again
// leaves the row as it is.
TEST(KLImageDocumentTest, AnnotationsEditedThroughTheContainerMarkTheDocumentAnnotatedButALoadDoesNot)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 100, 100 }));
    document->setDocumentIsAnnotated(false);
    // A lambda and not a stored result, because the row has to be read afresh after each edit.
    const auto annotatedRow = [&] { return organizer.rows(QStringLiteral("SELECT DocumentIsAnnotated FROM Documents")); };
    // These edits go to the container directly and not through the document's own addAnnotation,
    // so the document has to learn of them from its container. The reference is good for as long
    // as the document is held.
    KLDocumentAnnotationsContainer &container = *document->annotationContainer();
    const auto arrow = shapeAt(QRectF(10, 10, 20, 20), QStringLiteral("1008"));
    container.addAnnotation(arrow);
    EXPECT_TRUE(document->isDocumentAnnotated());
    EXPECT_EQ(annotatedRow(), (QList<QStringList> { { "1" } }));
    container.removeAnnotation(arrow);
    EXPECT_FALSE(document->isDocumentAnnotated());
    EXPECT_EQ(annotatedRow(), (QList<QStringList> { { "0" } }));
    // Canvas and base picture take the places 0 and 1, so 2 is the first place above them and the
    // one the arrow had before its removal.
    container.insertObject(arrow, 2);
    EXPECT_TRUE(document->isDocumentAnnotated()) << "undoing the removal";
    container.removeObjectAtIndex(2);
    EXPECT_FALSE(document->isDocumentAnnotated());

    container.addAnnotation(arrow);
    // The arrow is saved with the document, so that the reading below meets an annotation that
    // would set the flag if a load were treated like an edit.
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    // Let work that the save left in the event loop finish first; a late write to the row would
    // otherwise replace the marker set next.
    settle();
    // The marker 7 is neither of the values 0 and 1 that the flag is stored as. Any write of the
    // flag during the load, true or false, would therefore show in the row.
    ASSERT_TRUE(KLDatabaseInterface::sharedDatabaseInterface().executeSQLQuery(
        QStringLiteral("UPDATE Documents SET DocumentIsAnnotated = 7")));
    const auto reread = openBundle(document->documentPath());
    // Canvas, base picture and arrow: the load really did bring the annotation back, so the
    // unchanged row below is not the result of an empty document.
    EXPECT_EQ(reread->annotations().size(), 3);
    EXPECT_EQ(annotatedRow(), (QList<QStringList> { { "7" } })) << "a load writes nothing";
}

// Objects the tools add beside what the user draws (the spotlight's dimming,
// a marquee's picture) stay when the drawing is undone: they do not keep the
// document annotated, and a drawing left over does.
TEST(KLImageDocumentTest, UndoingEveryDrawingLeavesTheDocumentUnannotatedWhateverTheToolsLeftBehind)
{
    // The helpers are made by functions and not kept as objects, so that every case adds a fresh
    // one to its own document.
    const auto spotlightBackground = [] {
        auto background = std::make_shared<KLSpotlightBackgroundObject>();
        background->setToolId(KLSpotlightBackgroundObject::kToolId);
        return std::shared_ptr<KLDrawableObject>(background);
    };
    const auto marqueePicture = [] {
        auto area = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
        area->setIsAreaSelectionObject(true);
        return std::shared_ptr<KLDrawableObject>(area);
    };
    // A null pointer stands for "no helper"; the loop checks for it and adds nothing.
    const auto noHelper = [] { return std::shared_ptr<KLDrawableObject>(); };
    const struct
    {
        const char *name;
        std::function<std::shared_ptr<KLDrawableObject>()> helper;
        QString drawn;
        // How many drawings are left once one has been undone. The loop merely asks whether it is
        // above zero, and adds at most one kept shape.
        int drawingsKept;
        const char *row;
    } cases[] = {
        { "spotlight hole undone, its dimming kept", spotlightBackground, QStringLiteral("KLSpotlightObject"), 0, "0" },
        { "shape undone beside a marquee's picture", marqueePicture, QStringLiteral("KLShapeObject"), 0, "0" },
        { "one of two shapes undone", noHelper, QStringLiteral("KLShapeObject"), 1, "1" },
        { "one of two holes undone", spotlightBackground, QStringLiteral("KLSpotlightObject"), 1, "1" },
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.name);
        // Made anew in each round, so that the library holds the one document of this case and the
        // SELECT answers with a single row.
        TestOrganizer organizer;
        const auto document = savedCapture(organizer, testPicture({ 100, 100 }));
        document->setDocumentIsAnnotated(false);
        KLDocumentAnnotationsContainer &container = *document->annotationContainer();
        if (const auto helper = one.helper())
            container.addAnnotation(helper);
        // Built in every case but added just when the case keeps a drawing. Both shapes carry the
        // same class name, so the result cannot depend on the kind of the one left over.
        const auto kept = named(one.drawn, QRectF(50, 50, 20, 20));
        const auto undone = named(one.drawn, QRectF(10, 10, 20, 20));
        if (one.drawingsKept > 0)
            container.addAnnotation(kept);
        container.addAnnotation(undone);
        // With the helper already there, the new drawing must still set the flag; this also proves
        // that the false expected afterwards comes from the removal.
        EXPECT_TRUE(document->isDocumentAnnotated());
        container.removeAnnotation(undone);
        // Trace of the first case: dimming and hole are added, the hole is removed, the dimming
        // stays, and the flag is false. In the last case the second hole is left, and the flag
        // stays true.
        EXPECT_EQ(document->isDocumentAnnotated(), one.drawingsKept > 0);
        EXPECT_EQ(organizer.rows(QStringLiteral("SELECT DocumentIsAnnotated FROM Documents")),
                  (QList<QStringList> { { one.row } }));
    }
}

TEST(KLImageDocumentTest, ARemovedPicturesFileGoesWithTheNextSaveUnlessTheRemovalIsUndone)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 200, 200 }));
    const auto inserted = document->getImageObjectFromCIImage(testPicture({ 40, 40 }, 2), QStringLiteral("Dropped"));
    document->addAnnotation(inserted);
    settle(); // each edit is an undo step of its own
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    // Taken after the save, when the picture has its file in the bundle; the rest of the test
    // follows this one path.
    const QString file = inserted->imagePath();
    ASSERT_TRUE(QFileInfo::exists(file));

    document->removeAnnotation(inserted);
    settle();
    EXPECT_TRUE(QFileInfo::exists(file)); // undo still finds it
    // Takes back just the removal, because settle() closed the addition as an earlier step. If
    // both lay in one step, undo would take back the addition as well, and the picture would be
    // gone from the document.
    document->undoManager()->undo();
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    // The picture is an annotation again, so the removal noted before the undo must not cost it
    // its file in this save.
    EXPECT_TRUE(QFileInfo::exists(file));

    document->removeAnnotation(inserted);
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    // This time nothing undoes the removal before the save, and the file goes with it.
    EXPECT_FALSE(QFileInfo::exists(file));
    // The clearing is limited to the removed picture; the original of the capture lies in the same
    // document and stays.
    EXPECT_TRUE(QFileInfo::exists(document->getOriginalImagePath()));
}

// One insertion and where it should end up. combinedIndex counts every object in the z-order,
// spotlights included; mainIndex is the number of objects other than spotlights that should lie
// below the inserted one.
struct InsertionCase
{
    bool baseImage;
    int spotlights;
    qsizetype combinedIndex;
    qsizetype mainIndex;
};

class KLDocumentAnnotationsContainerTest : public ::testing::TestWithParam<InsertionCase>
{
};

TEST_P(KLDocumentAnnotationsContainerTest, AnIndexOfTheZOrderMapsToItsPlaceInTheList)
{
    const InsertionCase &c = GetParam();
    KLDocumentAnnotationsContainer container;
    // The container stands alone here, with no document around it. The canvas goes in first and
    // takes place 0.
    container.addObject(KLCanvasObject::withRect(QRectF(0, 0, 100, 100)));
    if (c.baseImage) {
        auto base = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
        // The type is what makes this picture the base; without it, it would be one more inserted
        // picture above the canvas.
        base->setImageType(KLImageObject::kBaseImage);
        container.addObject(base);
    }
    for (int i = 0; i < 2; ++i)
        container.addObject(shapeAt(QRectF(i, i, 5, 5)));
    // Added last, yet the container lists the spotlights directly above the canvas and the base
    // picture, beneath the two shapes. That is why an index of the whole order needs translating
    // at all.
    for (int i = 0; i < c.spotlights; ++i)
        container.addObject(named(QStringLiteral("KLSpotlightObject"), QRectF(20, 20, 5, 5)));

    const auto arrow = shapeAt(QRectF(50, 50, 5, 5), QStringLiteral("1008"));
    container.insertObject(arrow, c.combinedIndex);
    const QList<KLAnnotationsContainer::Object> spotlightsFirst = container.annotations();
    // Counts the objects other than spotlights below the arrow. If the arrow were missing from the
    // list, the count would run to the end and give 4 with a base picture or 3 without, which
    // matches none of the cases.
    qsizetype main = 0;
    for (const auto &object : spotlightsFirst) {
        if (object == arrow)
            break;
        if (object->className() != u"KLSpotlightObject")
            ++main;
    }
    EXPECT_EQ(main, c.mainIndex);
    // The sum is the first place above the spotlights: with a base picture and two spotlights it
    // is 2 + 2 = 4, so index 5 is checked further. Index 1 with no base picture and two spotlights
    // is below 1 + 2 = 3; it falls before the spotlights, where the arrow need not keep the index
    // it was given.
    if (c.combinedIndex >= (c.baseImage ? 2 : 1) + c.spotlights) {
        // After the spotlights it stands where it was put: removed and put
        // back, the order is the same.
        EXPECT_EQ(container.indexOfObject(arrow), c.combinedIndex);
        container.removeObject(arrow);
        container.insertObject(arrow, c.combinedIndex);
        EXPECT_EQ(container.annotations(), spotlightsFirst);
    }
}

// In the second case the order is canvas, base, two spotlights, first shape, arrow, second shape:
// the arrow is at 5, with three other objects below it that are not spotlights. In the fourth it
// is canvas, two spotlights, arrow, so index 3 maps to 1.
INSTANTIATE_TEST_SUITE_P(Cases, KLDocumentAnnotationsContainerTest,
                         ::testing::Values(InsertionCase { true, 0, 3, 3 }, InsertionCase { true, 2, 5, 3 }, InsertionCase { false, 0, 2, 2 },
                                           InsertionCase { false, 2, 3, 1 }, InsertionCase { false, 2, 1, 1 }));

// Names are registered with their file suffix, while the prefix and the expected answer go without
// one.
struct NameCase
{
    QStringList registered;
    const char *prefix;
    const char *answer;
};

class KLImageNameGeneratorTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(KLImageNameGeneratorTest, AnswersTheFirstNameNoPictureUses)
{
    KLImageNameGenerator generator;
    for (const QString &name : GetParam().registered)
        generator.setImageName(name);
    EXPECT_EQ(generator.generateNameForPrefix(QString::fromUtf8(GetParam().prefix)), QString::fromUtf8(GetParam().answer));
}

// With nothing registered the prefix comes back as it is. Once a name is registered the answers
// carry a number, even beside the unrelated Other.png, and the number rises past those in use:
// Capture and Capture1 lead to Capture2. In a prefix with a dot the number goes before the dot, so
// Draft.final gives Draft1.final.
INSTANTIATE_TEST_SUITE_P(Names, KLImageNameGeneratorTest,
                         ::testing::Values(NameCase { {}, "Capture", "Capture" }, NameCase { { "Capture.png" }, "Capture", "Capture1" },
                                           NameCase { { "Capture.png", "Capture1.png" }, "Capture", "Capture2" },
                                           NameCase { { "Other.png" }, "Capture", "Capture1" }, NameCase { { "Draft.png" }, "Draft.final", "Draft1.final" }));

struct SafeNameCase
{
    const char *name;
    bool safe;
};

class KLDocumentNamesTest : public ::testing::TestWithParam<SafeNameCase>
{
};

TEST_P(KLDocumentNamesTest, OnlyAPlainFileNameBecomesABundleInsideItsFolder)
{
    // A C string ends at its first null character, so the cases write the digit 0 where the null
    // should be and it is exchanged here. A new case can therefore not use a 0 in its name for
    // itself.
    const QString name = QString::fromUtf8(GetParam().name).replace(u'0', QChar(0));
    TestOrganizer organizer;
    EXPECT_EQ(KLDocumentNames::isSafeFileName(name), GetParam().safe);
    const QString path = KLDocumentNames::bundlePathInFolder(organizer.imagesPath(), name, QStringLiteral("pixmosa"));
    // A refused name gives an empty path, so callers must check for that before they create or
    // move anything.
    EXPECT_EQ(path.isEmpty(), !GetParam().safe);
}

// A colon and spaces are allowed, and so are three dots, which are an ordinary name. One dot and
// two dots mean folders, and a slash would lead into another folder, so these are refused along
// with the empty name.
INSTANTIATE_TEST_SUITE_P(Names, KLDocumentNamesTest,
                         ::testing::Values(SafeNameCase { "Trip", true }, SafeNameCase { "Trip: day 2", true }, SafeNameCase { "..", false },
                                           SafeNameCase { ".", false }, SafeNameCase { "", false }, SafeNameCase { "a/b", false },
                                           SafeNameCase { "../Escape", false }, SafeNameCase { "nul0byte", false }, SafeNameCase { "...", true }));

TEST(KLDocumentNamesTest, AFolderLinkedOutOfTheLibraryIsOutside)
{
    TestOrganizer organizer;
    const QString outside = organizer.packagePath() + QStringLiteral("/elsewhere");
    QDir().mkpath(outside);
    // The link lies inside the images folder and points to a folder beside it. The arguments are
    // the target first, then the name of the link.
    ASSERT_TRUE(QFile::link(outside, organizer.imagesPath() + QStringLiteral("/Linked")));
    // As text this path begins with the images folder, so a comparison of strings would accept it;
    // the link has to be resolved to see that it leads out. Neither this bundle nor New.pixmosa
    // exists, so the answer must also work for a path that is yet to be created.
    EXPECT_FALSE(KLDocumentNames::isInsideFolder(organizer.imagesPath() + QStringLiteral("/Linked/x.pixmosa"),
                                                 organizer.imagesPath()));
    EXPECT_TRUE(KLDocumentNames::isInsideFolder(organizer.imagesPath() + QStringLiteral("/New.pixmosa"),
                                                organizer.imagesPath()));
}

struct ThumbnailCase
{
    QSizeF canvas;
    QSize thumbnail;
};

class KLImageDocumentThumbnailTest : public ::testing::TestWithParam<ThumbnailCase>
{
};

TEST_P(KLImageDocumentThumbnailTest, TheCanvasIsFittedInto640By480UpOrDown)
{
    EXPECT_EQ(blankDocument(GetParam().canvas)->thumbnailCgImage().size(), GetParam().thumbnail);
}

// The smaller of the two scales wins and the proportions stay: 1000 × 200 allows 0.64 across and
// 2.4 down, so it becomes 640 × 128. A canvas of 320 × 240 is enlarged by 2.
INSTANTIATE_TEST_SUITE_P(Sizes, KLImageDocumentThumbnailTest,
                         ::testing::Values(ThumbnailCase { { 1280, 960 }, { 640, 480 } }, ThumbnailCase { { 320, 240 }, { 640, 480 } },
                                           ThumbnailCase { { 1000, 200 }, { 640, 128 } }, ThumbnailCase { { 640, 480 }, { 640, 480 } }));

TEST(KLImageDocumentTest, APictureBelowACropShapeIsClippedToItAndCannotBeSelected)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 100, 100 }));
    const auto base = document->getbaseImage();
    // The order is now canvas 0, base picture 1 and the two crop shapes at 2 and 3; the picture
    // added afterwards comes to lie at 4.
    document->addAnnotation(named(QStringLiteral("KLCropShapeObject"), QRectF(20, 20, 40, 40)));
    document->addAnnotation(named(QStringLiteral("KLCropShapeObject"), QRectF(40, 40, 40, 40)));
    const auto above = document->getImageObjectFromCIImage(testPicture({ 10, 10 }, 4), QStringLiteral("Above"));
    above->moveToLocation(QPointF(90, 90));
    document->addAnnotation(above);

    // Begins at a value no list can reach, so the 3 below must have been written by the call. It
    // is the place of the topmost crop shape, and pictures beneath that place are the ones
    // clipped.
    qsizetype order = std::numeric_limits<qsizetype>::max();
    const platform::BezierPath crop = document->generateCropPath(&order);
    EXPECT_EQ(order, 3);
    EXPECT_EQ(crop.bounds(), QRectF(40, 40, 20, 20)); // the two shapes' intersection

    const QImage output = document->documentImageOfType(KLImageDocument::kOutputDrawing);
    EXPECT_FALSE(base->isObjectSelectable());
    EXPECT_TRUE(above->isObjectSelectable());
    // Outside the crop shapes the base picture is gone (rows count down from
    // the top); the picture above every crop shape is whole.
    EXPECT_EQ(qAlpha(output.pixel(10, 90)), 0);
    // Column 90 is right of the crop, which ends at 60, and row 40 from the top is a height of
    // about 60, well below the picture centred on (90, 90). Row 10 in the next check is a height
    // of about 90 and meets that picture.
    EXPECT_EQ(qAlpha(output.pixel(90, 40)), 0);
    EXPECT_EQ(qAlpha(output.pixel(90, 10)), 255);
}

TEST(KLImageDocumentTest, AFlattenedDocumentDrawsItsFlatPictureNotItsAnnotations)
{
    const auto document = blankDocument({ 40, 30 });
    // The shape covers the whole canvas, so the pixel in the middle would show it if the
    // annotations were drawn.
    document->addAnnotation(shapeAt(QRectF(0, 0, 40, 30)));
    QImage flat(40, 30, QImage::Format_ARGB32_Premultiplied);
    flat.fill(QColor(10, 200, 30));
    document->setFlatImage(flat);
    const QImage output = document->documentImageOfType(KLImageDocument::kOutputDrawing);
    // The fill is opaque, so the premultiplied format leaves its colour values as they are and the
    // pixel can be compared exactly.
    EXPECT_EQ(output.pixel(20, 15), QColor(10, 200, 30).rgba());
}

TEST(KLImageDocumentTest, ACanvasAloneIsTransparentOutsideTheEditorAndCheckeredInIt)
{
    const auto document = blankDocument({ 60, 40 });
    const QImage output = document->documentImageOfType(KLImageDocument::kOutputDrawing);
    EXPECT_EQ(output.size(), QSize(60, 40));
    EXPECT_EQ(qAlpha(output.pixel(30, 20)), 0);
    // Just the opacity is compared, since the colour depends on which square of the checkered
    // pattern the pixel falls in.
    EXPECT_EQ(qAlpha(document->documentImageOfType(KLImageDocument::kEditorDrawing).pixel(30, 20)), 255);
}

TEST(KLImageDocumentTest, TheSizeIsTheCanvasWhileLoadedAndTheSummarysOtherwise)
{
    TestOrganizer organizer;
    const auto created = savedCapture(organizer, testPicture({ 300, 200 }));
    // Changed in memory and not saved, so the summary on disk still says 300 × 200 and the two
    // sources can be told apart.
    created->getCanvasObject()->setSize(QSizeF(500, 250));
    EXPECT_EQ(created->documentSize(), QSizeF(500, 250));
    // This document reads just its summary and never loads its content, so it has no canvas to
    // ask.
    KLImageDocument unloaded;
    unloaded.readSummary(created->documentPath());
    EXPECT_EQ(unloaded.documentSize(), QSizeF(300, 200));

    // A summary that cannot be read, or none, gives the zero size.
    const QString summary = created->documentPath() + QStringLiteral("/Summary.plist");
    QFile damaged(summary);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text stops in the middle of an element, which no reader can take for a complete property
    // list.
    damaged.write("<plist><dict><key>Doc");
    // Closing writes out what the file object still buffers; without it the next line might find
    // an empty file.
    damaged.close();
    // The same object answered 300 × 200 a moment ago, so the size is read from the file at each
    // call and not remembered from readSummary().
    EXPECT_EQ(unloaded.documentSize(), QSizeF(0, 0));
    ASSERT_TRUE(QFile::remove(summary));
    EXPECT_EQ(unloaded.documentSize(), QSizeF(0, 0));
}

TEST(KLImageDocumentTest, APlacedPictureStandsUprightAndAtMostHalfTheCanvas)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 400, 300 }));
    // A JPEG whose pixels lie on their side, with the tag that turns them.
    QImage sideways(60, 800, QImage::Format_RGB32);
    sideways.fill(Qt::blue);
    const QString file = organizer.packagePath() + QStringLiteral("/turned.jpg");
    QImageWriter writer(file);
    // For a JPEG the writer stores the turn as a tag and leaves the pixels at 60 × 800. A reader
    // that ignores the tag would get the picture lying on its side.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(sideways));

    const auto placed = std::dynamic_pointer_cast<KLImageObject>(
        document->createImageObjectWithFilePath(file, QPointF(100, 80)));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->image().size(), QSize(800, 60)); // upright
    // Half of the canvas width of 400 is 200, a scale of 200 / 800 = 0.25, and 60 × 0.25 gives the
    // height of 15. The height is far below its own half of 150, so the width decides.
    EXPECT_EQ(placed->size(), QSizeF(200, 15));        // half the canvas width
    EXPECT_EQ(placed->location(), QPointF(100, 80));
    EXPECT_EQ(placed->imageType(), KLImageObject::kInsertedImage);
    EXPECT_EQ(placed->imageName(), QStringLiteral("turned1.png")); // the picture's name, numbered
    EXPECT_FALSE(placed->isLocked());
}

} // namespace
