/*
 * Checks the shape that marks a crop area: when it can be hit, what it redraws, and how its bounds
 * become the canvas rectangle. The shape never changes the canvas itself; the test hands its
 * transformed bounds to the canvas, which registers the undo. Saving and loading goes through the
 * shared read and write helpers.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLCropShapeObject.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::readAnnotations;
using annotationtest::RecordingLayer;
using annotationtest::writeAnnotations;

std::shared_ptr<KLCropShapeObject> cropShape(const QRectF &rect)
{
    auto shape = std::make_shared<KLCropShapeObject>();
    // The unit path comes first; initializeShapeWithRect then places it, so the transformed bounds
    // equal the given rectangle.
    shape->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
    shape->initializeShapeWithRect(rect);
    return shape;
}

TEST(KLCropShapeObject, IsNeverHitUntilSelectableAndRedrawsItsCanvas)
{
    const std::shared_ptr<KLCropShapeObject> shape = cropShape({ 40, 30, 200, 100 });
    EXPECT_EQ(shape->toolId(), QStringLiteral("1013"));
    EXPECT_FALSE(shape->isSelectable());
    EXPECT_EQ(shape->hitTest({ 140, 80 }), KLDrawableObject::kHitNone);
    shape->setIsSelectable(true);
    EXPECT_NE(shape->hitTest({ 140, 80 }), KLDrawableObject::kHitNone);
    EXPECT_FALSE(shape->supportsDelete());
    EXPECT_TRUE(shape->bindableKeyPaths().isEmpty());

    const auto layer = std::make_shared<RecordingLayer>();
    shape->initWithLayer(layer, layer);
    shape->setCropCanvas({ 0, 0, 640, 480 });
    // Forget what the set-up calls recorded, so that only the move can supply the rectangle looked
    // for below.
    layer->rects.clear();
    shape->moveBy({ 5, 5 });
    // The whole crop canvas is redrawn, not just the shape's old and new area.
    EXPECT_TRUE(layer->rects.contains(QRectF(0, 0, 640, 480)));
}

// Applied, the crop shape lies in the document and the canvas shrinks to its
// bounds; undo gives the canvas back. Saved, it is a shape that is not
// selectable when loaded.
TEST(KLCropShapeObject, ShrinksTheCanvasWithUndoAndLoadsUnselectable)
{
    const auto undo = std::make_shared<KLUndoManager>();
    const std::shared_ptr<KLCanvasObject> canvas = KLCanvasObject::withRect(KLDrawableObject::unitRectAtOrigin());
    canvas->setCanvasRect({ 0, 0, 640, 480 });
    canvas->setCurrentUndoManager(undo);
    const std::shared_ptr<KLCropShapeObject> shape = cropShape({ 40, 30, 200, 100 });
    // Selectable before saving, so the false read back below comes from loading and not from the
    // saved state.
    shape->setIsSelectable(true);
    canvas->updateCanvasBounds(shape->transformedPath().bounds());
    EXPECT_EQ(canvas->getCanvasRect(), QRectF(40, 30, 200, 100));
    undo->undo();
    EXPECT_EQ(canvas->getCanvasRect(), QRectF(0, 0, 640, 480));

    // An empty result or an object of another class gives a null pointer here, which the assertion
    // stops on.
    const auto read = std::dynamic_pointer_cast<KLCropShapeObject>(readAnnotations(writeAnnotations({ shape })).value(0));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->isSelectable());
    EXPECT_EQ(read->transformedPath().bounds(), QRectF(40, 30, 200, 100));
    EXPECT_TRUE(writeAnnotations({ shape }).contains("ToolId=\"1013\""));
}

} // namespace
