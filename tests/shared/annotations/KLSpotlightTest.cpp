/*
 * Checks spotlight holes and the background object whose blur radius, colour and state they share.
 * A small test document ties them together: the helpers give each object the document and append
 * the object to its list, and the background is found by searching that list. A value set on a
 * hole thus reaches the background, which reports a new blur radius back to the document. Further
 * tests cover undo and redrawing through a recording layer, the written XML and its reading, and
 * the blending of a picture through a mask.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLSpotlightObject.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::readAnnotations;
using annotationtest::RecordingLayer;
using annotationtest::writeAnnotations;
using Annotations = QList<std::shared_ptr<KLDrawableObject>>;

// An image document as the spotlight objects see it: its annotations, its
// canvas and the news that the blur radius changed.
class SpotlightDocument : public KLSpotlightDocument
{
public:
    QRectF canvasRect() const override { return { 0, 0, 400, 300 }; }
    // Searches the list on every call, so a background appended after a hole was made is still
    // found. The result is null while the list holds no match.
    std::shared_ptr<KLSpotlightBackgroundObject> spotlightBackgroundObject() const override
    {
        return KLSpotlightBackgroundObject::findIn(annotations);
    }
    void didUpdateBlurIntensity() override { ++blurUpdates; }

    // Starts with an ordinary shape, so the search has to pass over an object that is no spotlight
    // background.
    Annotations annotations { KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin()) };
    int blurUpdates = 0;
};

// The default tool id is the one the search accepts; another id makes a background that the
// document does not find.
std::shared_ptr<KLSpotlightBackgroundObject> backgroundIn(const std::shared_ptr<SpotlightDocument> &document,
                                                          const QString &toolId = KLSpotlightBackgroundObject::kToolId)
{
    auto background = std::make_shared<KLSpotlightBackgroundObject>();
    background->setToolId(toolId);
    background->setDocument(document);
    document->annotations.append(background);
    return background;
}

// The path is a unit rectangle that initializeShapeWithRect fits to the rect. The location is the
// rect's centre: { 10, 10, 50, 40 } gives (35, 30).
std::shared_ptr<KLSpotlightObject> holeIn(const std::shared_ptr<SpotlightDocument> &document, const QRectF &rect)
{
    auto hole = std::make_shared<KLSpotlightObject>();
    hole->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
    hole->initializeShapeWithRect(rect);
    hole->setDocument(document);
    document->annotations.append(hole);
    return hole;
}

TEST(KLSpotlight, HolesShareTheDocumentsOneBackground)
{
    const auto document = std::make_shared<SpotlightDocument>();
    const std::shared_ptr<KLSpotlightObject> first = holeIn(document, { 10, 10, 50, 40 });
    EXPECT_EQ(first->bindableKeyPaths(), QStringList { QStringLiteral("shapeType") });
    // Without a background the value has nowhere to go, and the document must hear of no blur
    // change.
    first->setPropertyValue(12);
    EXPECT_EQ(document->blurUpdates, 0);

    const std::shared_ptr<KLSpotlightBackgroundObject> background = backgroundIn(document);
    const std::shared_ptr<KLSpotlightObject> second = holeIn(document, { 200, 100, 80, 80 });
    EXPECT_EQ(second->bindableKeyPaths(),
              (QStringList { QStringLiteral("bg_Object.propertyValue"), QStringLiteral("bg_Object.canvasColor"),
                             QStringLiteral("bg_Object.backgroundState"), QStringLiteral("shapeType") }));
    // This hole is older than the background, so the call also shows that the link is not fixed
    // when a hole is made.
    first->setPropertyValue(12);
    EXPECT_EQ(background->propertyValue(), 12);
    EXPECT_EQ(second->valueForKeyPath(QStringLiteral("bg_Object.propertyValue")).toDouble(), 12);
    // Still one update: the earlier call without a background did not count, and reading the value
    // through the second hole adds none.
    EXPECT_EQ(document->blurUpdates, 1);
    second->setValueForKeyPath(QStringLiteral("bg_Object.backgroundState"), true);
    second->setCanvasColor(platform::Color { 0, 0, 0, 0.5 });
    EXPECT_TRUE(background->backgroundState());
    EXPECT_EQ(background->canvasColor(), (platform::Color { 0, 0, 0, 0.5 }));
    EXPECT_EQ(first->toolId(), QStringLiteral("1014"));

    // A background object of another tool is not the document's.
    const auto other = std::make_shared<SpotlightDocument>();
    // The returned pointer can be dropped because the document's list keeps the object alive.
    backgroundIn(other, QStringLiteral("1999"));
    EXPECT_FALSE(other->spotlightBackgroundObject());
}

TEST(KLSpotlight, TheSameColourRegistersNoSecondUndoAndChangesRedrawTheCanvas)
{
    const auto document = std::make_shared<SpotlightDocument>();
    const auto undo = std::make_shared<KLUndoManager>();
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLSpotlightBackgroundObject> background = backgroundIn(document);
    background->initWithLayer(layer, layer);
    background->setCurrentUndoManager(undo);
    background->setCanvasColor(platform::Color { 1, 0, 0, 1 });
    // Empties the undo stack after the first colour, so that canUndo below answers only for the
    // repeated colour and the missing one.
    undo->removeAllActions();
    background->setCanvasColor(platform::Color { 1, 0, 0, 1 });
    background->setCanvasColor(std::nullopt);
    EXPECT_FALSE(undo->canUndo());
    background->setPropertyValue(8);
    EXPECT_TRUE(undo->canUndo());
    // A new blur radius changes the look everywhere outside the holes, so the whole canvas is
    // redrawn.
    EXPECT_EQ(layer->rects.last(), document->canvasRect());

    const std::shared_ptr<KLSpotlightObject> hole = holeIn(document, { 10, 10, 50, 40 });
    hole->initWithLayer(layer, layer);
    hole->setCurrentUndoManager(undo);
    // Drops the rects recorded so far, so that the first one left comes from the move.
    layer->rects.clear();
    hole->moveBy({ 5, 7 });
    EXPECT_EQ(hole->location(), QPointF(40, 37));
    ASSERT_FALSE(layer->rects.isEmpty());
    EXPECT_EQ(layer->rects.first(), document->canvasRect());
    // The blur change is still on the stack below the move; one undo takes back the move alone,
    // from (40, 37) to (35, 30).
    undo->undo();
    EXPECT_EQ(hole->location(), QPointF(35, 30));
}

TEST(KLSpotlight, TheBackgroundIsWrittenAndReadWithItsSettings)
{
    const auto document = std::make_shared<SpotlightDocument>();
    const std::shared_ptr<KLSpotlightBackgroundObject> background = backgroundIn(document);
    background->setPropertyValue(15);
    background->setCanvasColor(platform::Color { 0.1, 0.2, 0.3, 0.6 });
    background->setBackgroundState(false);
    const QByteArray written = writeAnnotations({ background });
    // Pins the order of the elements and the number formats: the radius has six decimals, the
    // colour has none added, and the state is written as a word.
    EXPECT_TRUE(written.contains("<kBackgroundColor ColorValue=\"0.1 0.2 0.3 0.6\"/>"
                                 "<kBlurIntensity BlurRadius=\"15.000000\"/><kColorState kState=\"NO\"/>"));
    EXPECT_FALSE(written.contains("Shape_Location"));

    // value(0) yields a null pointer for an empty list, so a failed read stops at the assertion
    // below.
    const auto read = std::dynamic_pointer_cast<KLSpotlightBackgroundObject>(readAnnotations(written).value(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toolId(), QStringLiteral("2006"));
    EXPECT_EQ(read->propertyValue(), 15);
    EXPECT_FALSE(read->backgroundState());
    EXPECT_EQ(read->canvasColor(), (platform::Color { 0.1, 0.2, 0.3, 0.6 }));
    // Writing the object read back must give the same bytes, which also catches a setting lost
    // without notice.
    EXPECT_EQ(writeAnnotations({ read }), written);

    const auto hole = std::make_shared<KLSpotlightObject>();
    hole->setPath(platform::BezierPath::withOvalInRect(KLDrawableObject::unitRectAtOrigin()));
    hole->initializeShapeWithRect({ 10, 10, 50, 40 });
    const auto holeRead = std::dynamic_pointer_cast<KLSpotlightObject>(readAnnotations(writeAnnotations({ hole })).value(0));
    ASSERT_TRUE(holeRead);
    EXPECT_EQ(holeRead->transformedPath().bounds(), QRectF(10, 10, 50, 40));
}

// Sharp where the mask is white, blurred where it is black, and nothing
// beyond the rectangle.
TEST(KLSpotlight, TheBackgroundBlendsThePartOfAPictureThroughAMask)
{
    QImage picture(100, 80, QImage::Format_ARGB32_Premultiplied);
    // Squares of 2 by 2 pixels in pure black and white; a blur of radius 4 mixes neighbouring
    // squares into grey.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, ((x / 2 + y / 2) % 2) ? 0xff000000u : 0xffffffffu);
    QImage mask(60, 40, QImage::Format_Grayscale8);
    // The mask has the size of the target rect at (20, 20). Its white columns 0 to 29 cover x 20
    // to 49 of the picture, its black ones x 50 to 79.
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.scanLine(y)[x] = x < 30 ? 255 : 0;
    KLSpotlightBackgroundObject background;
    background.setPropertyValue(4);
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(100, 80);
    {
        // The scope makes the bitmap the current drawing target and ends with the block, before
        // the image is taken.
        const platform::GraphicsContext::Scope scope(*bitmap);
        background.drawBackgroundObject(picture, { 20, 20, 60, 40 }, mask);
    }
    const QImage drawn = bitmap->makeImage();
    // The comparison includes alpha, so a transparent pixel does not pass as black.
    const auto checker = [](const QColor &colour) { return colour == QColor(Qt::black) || colour == QColor(Qt::white); };
    // x 30 is mask column 10, white and sharp; x 70 below is column 50, black and blurred; x 10
    // lies left of the rect.
    EXPECT_TRUE(checker(annotationtest::colourAt(drawn, 30, 40)));
    EXPECT_FALSE(checker(annotationtest::colourAt(drawn, 70, 40)));
    EXPECT_GT(annotationtest::colourAt(drawn, 70, 40).alpha(), 250);
    EXPECT_EQ(annotationtest::colourAt(drawn, 10, 40).alpha(), 0);
}

// A background element cut short does not swallow the annotation after it.
TEST(KLSpotlight, TheAnnotationAfterATruncatedBackgroundIsKept)
{
    // The background element closes at once, without any property element, so its reading must end
    // there and leave the next annotation to the document's reader.
    const QByteArray xml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer>"
          "<Annotation ClassName=\"KLSpotlightBackgroundObject\" ToolId=\"2006\"/>"
          "<Annotation ClassName=\"KLSpotlightObject\" ToolId=\"1014\"><AnnotationProperty "
          "Shape_Location=\"{30, 40}\" Shape_Size=\"{20, 10}\" Shape_RotationAngle=\"0\" LockState=\"0\" "
          "Shape_Type=\"2\"/></Annotation></AnnotationContainer>";
    const Annotations read = readAnnotations(xml);
    ASSERT_EQ(read.size(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLSpotlightBackgroundObject>(read.at(0)));
    const auto hole = std::dynamic_pointer_cast<KLSpotlightObject>(read.at(1));
    ASSERT_TRUE(hole);
    // The location comes from the hole's own property element, which shows that its contents were
    // read and not just its class name.
    EXPECT_EQ(hole->location(), QPointF(30, 40));
}

} // namespace
