#include "AnnotationTestSupport.h"

#include "shared/annotations/KLImageObject.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using annotationtest::RecordingLayer;

// A picture of 100 × 50 pixels shown at twice its size, its frame from the
// canvas origin to (200, 100).
std::shared_ptr<KLImageObject> magnifiedImage()
{
    QImage picture(100, 50, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(40, 90, 160));
    std::shared_ptr<KLImageObject> image = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    image->setImage(picture);
    image->moveToLocation({ 100, 50 });
    image->setSize({ 200, 100 });
    return image;
}

// A horizontal stroke across the middle of the canvas, 20 units wide.
void eraseAcross(KLImageObject &image)
{
    image.startEraserAtPoint({ 20, 50 }, 20);
    for (int x = 30; x <= 180; x += 10)
        image.moveEraserToPoint({ qreal(x), 50 });
    image.endEraserAtPoint({ 180, 50 });
}

bool erased(const QImage &mask, int x, int y)
{
    return mask.pixelColor(x, mask.height() - 1 - y) == QColor(Qt::red);
}

// The stroke rubs out the pixels that lay under it on the screen: on a
// picture shown at twice its size, a band 10 pixels high.
TEST(KLImageObjectEraser, AStrokeRubsOutWhatItCoveredOnTheScreen)
{
    const std::shared_ptr<KLImageObject> image = magnifiedImage();
    image->getEraserMaskImage();
    eraseAcross(*image);
    ASSERT_EQ(image->eraserPaths().size(), 1);
    EXPECT_EQ(image->eraserPaths().first().lineWidth(), 10);
    EXPECT_FALSE(image->pendingEraserPath());
    const QImage mask = image->getEraserMaskImage();
    for (const auto &[x, y, inside] : { std::tuple { 50, 25, true }, std::tuple { 50, 21, true },
                                        std::tuple { 50, 29, true }, std::tuple { 50, 18, false }, std::tuple { 50, 32, false },
                                        // The round cap reaches 5 pixels beyond the stroke's end.
                                        std::tuple { 6, 25, true }, std::tuple { 3, 25, false }, std::tuple { 93, 25, true } }) {
        EXPECT_EQ(erased(mask, x, y), inside) << x << ", " << y;
    }

    // The picture written out has the band cut out.
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Capture.png"));
    ASSERT_TRUE(image->writeImage(file));
    const QImage written(file);
    EXPECT_EQ(qAlpha(written.pixel(50, 50 - 1 - 25)), 0);
    EXPECT_EQ(written.pixelColor(50, 50 - 1 - 35), QColor(40, 90, 160));
}

// Each gesture as one step, as the end of its event-loop pass would close it.
void asOneStep(KLUndoManager &undo, const std::function<void()> &gesture)
{
    undo.beginUndoGrouping();
    gesture();
    undo.endUndoGrouping();
}

TEST(KLImageObjectEraser, EachStrokeIsOneUndoStepThatFollowsTheImage)
{
    const auto undo = std::make_shared<KLUndoManager>();
    const std::shared_ptr<KLImageObject> image = magnifiedImage();
    image->setCurrentUndoManager(undo);
    image->getEraserMaskImage();
    asOneStep(*undo, [&] { eraseAcross(*image); });
    asOneStep(*undo, [&] {
        image->startEraserAtPoint({ 100, 80 }, 8);
        image->endEraserAtPoint({ 100, 80 });
    });
    ASSERT_EQ(image->eraserPaths().size(), 2);
    // A click is a round dot: a move and two lines to the same point.
    EXPECT_EQ(image->eraserPaths().last().elementCount(), 3);
    EXPECT_TRUE(erased(image->getEraserMaskImage(), 50, 40));

    // The image is moved without undo; undoing the last stroke still removes
    // exactly it.
    undo->disableUndo();
    image->moveBy({ 40, 10 });
    undo->enableUndo();
    undo->undo();
    ASSERT_EQ(image->eraserPaths().size(), 1);
    EXPECT_FALSE(erased(image->getEraserMaskImage(), 50, 40));
    undo->undo();
    EXPECT_TRUE(image->eraserPaths().isEmpty());
    EXPECT_FALSE(erased(image->getEraserMaskImage(), 50, 25));
    undo->redo();
    undo->redo();
    ASSERT_EQ(image->eraserPaths().size(), 2);
    EXPECT_TRUE(erased(image->getEraserMaskImage(), 50, 25));
    EXPECT_TRUE(erased(image->getEraserMaskImage(), 50, 40));
}

TEST(KLImageObjectEraser, SegmentsInvalidateTheWidthAroundThemAndEscapeRecordsNothing)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLImageObject> image = magnifiedImage();
    image->initWithLayer(layer, layer);
    image->startEraserAtPoint({ 50, 50 }, 30);
    layer->rects.clear();
    image->moveEraserToPoint({ 60, 55 });
    ASSERT_FALSE(layer->rects.isEmpty());
    EXPECT_EQ(layer->rects.first(), QRectF(20, 20, 71, 66));
    image->setCurrentEraser(std::nullopt);
    image->endEraserAtPoint({ 70, 55 });
    EXPECT_TRUE(image->eraserPaths().isEmpty());
}

} // namespace
