/*
 * Checks what drawables share, mostly through a rectangle shape: placement by size, angle and
 * centre, undo of each change, redraw requests, copying and the selection outline. Shapes start
 * from the unit square, and the transform carries it to the canvas. An undo manager is attached
 * only after the set-up, so the first action on its stack is the change under test. Redraws are
 * observed through recording layers whose lists are cleared just before the step being checked.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"

#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::RecordingLayer;

std::shared_ptr<KLShapeObject> rectangle(const QPointF &centre, const QSizeF &size)
{
    // The path stays the unit square; centre and size only feed the transform, which is why a
    // negative size can mirror it.
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->moveToLocation(centre);
    shape->setSize(size);
    return shape;
}

TEST(KLDrawableObject, StartsAtTheOriginWithEveryHandle)
{
    const KLDrawableObject object;
    EXPECT_EQ(object.location(), QPointF());
    EXPECT_EQ(object.size(), QSizeF(0, 0));
    EXPECT_EQ(object.angle(), 0);
    EXPECT_TRUE(object.toolId().isEmpty());
    EXPECT_FALSE(object.selectionState());
    EXPECT_FALSE(object.isLocked());
    // 255 has all eight low bits set, one for each handle.
    EXPECT_EQ(object.resizeKnobs(), 255);
    EXPECT_EQ(object.rotateKnobs(), 255);
    EXPECT_EQ(object.knobBehaviour(), 0);
    EXPECT_TRUE(object.bounds().isNull());
}

// The transform maps the unit square: scale by the size, turn by the angle in
// degrees, move to the centre; a negative size mirrors.
TEST(KLDrawableObject, TheTransformPlacesAndMirrorsTheUnitShape)
{
    std::shared_ptr<KLShapeObject> shape = rectangle({ 100, 50 }, { 40, -20 });
    shape->rotateByAngle(90);
    const platform::AffineTransform transform = shape->transform();
    // The corner scales to 20, -10, turns by 90 degrees to 10, 20, and moves by the centre to 110,
    // 70. Without the mirroring it scales to 20, 10, turns to -10, 20, and lands on 90, 70.
    const QPointF corner = transform.transformPoint({ 0.5, 0.5 });
    EXPECT_NEAR(corner.x(), 110, 1e-9);
    EXPECT_NEAR(corner.y(), 70, 1e-9);
    const QPointF unmirrored = shape->absTransform().transformPoint({ 0.5, 0.5 });
    EXPECT_NEAR(unmirrored.x(), 90, 1e-9);
    EXPECT_NEAR(unmirrored.y(), 70, 1e-9);
}

// Every geometry setter undoes to the value before it and redoes again; the
// angle is set, not added; a move by a delta undoes by a move to the old centre.
TEST(KLDrawableObject, GeometryChangesUndoAndRedo)
{
    std::shared_ptr<KLShapeObject> shape = rectangle({ 100, 100 }, { 50, 30 });
    shape->rotateByAngle(10);
    auto undo = std::make_shared<KLUndoManager>();
    // Attached after the set-up, so undo cannot go back past the angle of 10 and the starting
    // place.
    shape->setCurrentUndoManager(undo);

    struct Change
    {
        const char *name;
        std::function<void()> change;
        // The predicates read the live shape through references, so the same one serves after the
        // change and after the redo.
        std::function<bool()> changed;
    };
    const Change changes[] = {
        { "rotate", [&] { shape->rotateByAngle(30); }, [&] { return shape->angle() == 30; } },
        { "move by", [&] { shape->moveBy({ 5, -3 }); }, [&] { return shape->location() == QPointF(105, 97); } },
        { "move to", [&] { shape->moveToLocation({ 7, 8 }); }, [&] { return shape->location() == QPointF(7, 8); } },
        { "size", [&] { shape->setSize({ 9, 4 }); }, [&] { return shape->size() == QSizeF(9, 4); } },
        { "flip", [&] { shape->flipHorizontal(); }, [&] { return shape->size() == QSizeF(-50, 30); } },
        { "lock", [&] { shape->setLockState(true); }, [&] { return shape->isLocked(); } },
    };
    // The order matters: the last undo returns the shape to its start, and every later row expects
    // its values from there, such as 105, 97 for the move by 5, -3.
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_TRUE(c.changed());
        undo->undo();
        EXPECT_EQ(shape->angle(), 10);
        EXPECT_EQ(shape->location(), QPointF(100, 100));
        EXPECT_EQ(shape->size(), QSizeF(50, 30));
        EXPECT_FALSE(shape->isLocked());
        undo->redo();
        EXPECT_TRUE(c.changed());
        undo->undo();
    }
    // Each flip negates the width, 50 to -50 and back, so two of them cancel out.
    shape->flipHorizontal();
    shape->flipHorizontal();
    EXPECT_EQ(shape->size(), QSizeF(50, 30));
}

// A drag is one undo step: the gesture switches registration off after its
// first change, and loading switches it off altogether.
TEST(KLDrawableObject, ADragIsOneUndoStepAndLoadingRegistersNothing)
{
    std::shared_ptr<KLShapeObject> shape = rectangle({ 100, 100 }, { 50, 30 });
    auto undo = std::make_shared<KLUndoManager>();
    shape->setCurrentUndoManager(undo);
    // This first move registers the way back to 100, 100. The 49 moves that follow register
    // nothing, yet a single undo covers all 50 points because it restores the old centre instead
    // of subtracting a delta.
    shape->moveBy({ 1, 0 });
    undo->disableUndo();
    for (int step = 0; step < 49; ++step)
        shape->moveBy({ 1, 0 });
    undo->enableUndo();
    EXPECT_EQ(shape->location(), QPointF(150, 100));
    undo->undo();
    EXPECT_EQ(shape->location(), QPointF(100, 100));
    EXPECT_FALSE(undo->canUndo());

    undo->suspendForLoading();
    // These attributes go through setters that would otherwise register, so an empty stack
    // afterwards shows that the suspension covers them all.
    shape->setAttributes({ { QStringLiteral("Shape_Location"), QStringLiteral("{3, 4}") },
                           { QStringLiteral("Shape_Size"), QStringLiteral("{5, 6}") },
                           { QStringLiteral("LockState"), QStringLiteral("1") } });
    undo->resumeAfterLoading();
    EXPECT_EQ(shape->location(), QPointF(3, 4));
    EXPECT_FALSE(undo->canUndo());
}

// A change redraws the union of the old and new area; a selected object's
// selection surface is told too, once when it is the same surface.
TEST(KLDrawableObject, ChangesInvalidateOldAndNewAreas)
{
    std::shared_ptr<KLShapeObject> shape = rectangle({ 100, 100 }, { 50, 30 });
    auto layer = std::make_shared<RecordingLayer>();
    auto selection = std::make_shared<RecordingLayer>();
    shape->setLayer(layer, selection);
    // Taken before the move, since the old area cannot be had from the shape afterwards.
    const QRectF before = shape->bounds();
    layer->rects.clear();
    shape->moveBy({ 200, 0 });
    // One joined rectangle is expected, not one for the old area and one for the new.
    ASSERT_EQ(layer->rects.size(), 1);
    EXPECT_EQ(layer->rects.first(), platform::geom::unionRect(before, shape->bounds()));
    // The shape is not selected yet, so its selection surface hears nothing.
    EXPECT_TRUE(selection->rects.isEmpty());

    // One layer now plays both parts, which makes a doubled request visible as a second entry.
    shape->setLayer(layer, layer);
    shape->setSelectionState(true);
    layer->rects.clear();
    shape->updateDirtyRect();
    EXPECT_EQ(layer->rects.size(), 1);
    layer->rects.clear();
    shape->updateRect({ 0, 0, 5, 5 });
    // Unlike updateDirtyRect, updateRect passes the rectangle to both surfaces without comparing
    // them, so the shared layer records it twice.
    EXPECT_EQ(layer->rects.size(), 2);
}

TEST(KLDrawableObject, ACopyKeepsItsPlaceButNeitherLockNorSelection)
{
    std::shared_ptr<KLShapeObject> shape = rectangle({ 30, 40 }, { 50, -20 });
    shape->rotateByAngle(15);
    shape->setToolId(QStringLiteral("1001"));
    shape->setZoomFactor(2);
    shape->setLockState(true);
    shape->setSelectionState(true);
    const std::shared_ptr<KLDrawableObject> copy = shape->copyWithZone();
    // The copy is returned as the base type; the cast checks that it kept the shape's own class.
    ASSERT_TRUE(std::dynamic_pointer_cast<KLShapeObject>(copy));
    EXPECT_FALSE(copy->isLocked());
    EXPECT_FALSE(copy->selectionState());
    EXPECT_EQ(copy->toolId(), QStringLiteral("1001"));
    EXPECT_EQ(copy->location(), QPointF(30, 40));
    EXPECT_EQ(copy->size(), QSizeF(50, -20));
    EXPECT_EQ(copy->angle(), 15);
    EXPECT_EQ(copy->zoomFactor(), 2);
}

// Properties without a usable zoom (a remembered selection area has none)
// keep the object's own, so the handles keep their size.
TEST(KLDrawableObject, PropertiesWithoutAZoomKeepTheObjectsOwn)
{
    const QVariantMap place { { kShapeSizeKey, QStringLiteral("{40, 30}") },
                              { kShapeLocationKey, QStringLiteral("{100, 80}") } };
    // The cases are a missing key, zero, a negative number and text that is no number. The invalid
    // QVariant stands for the missing key and is not inserted below.
    for (const QVariant &zoom : { QVariant(), QVariant(0.0f), QVariant(-1.0f), QVariant(QStringLiteral("none")) }) {
        SCOPED_TRACE(zoom.toString().toStdString());
        std::shared_ptr<KLShapeObject> shape = rectangle({ 0, 0 }, { 10, 10 });
        shape->setZoomFactor(2);
        QVariantMap properties = place;
        if (zoom.isValid())
            properties.insert(kZoomFactorPropertyKey, zoom);
        shape->addBasicProperties(properties);
        // The size must still be taken over: a bad zoom drops only the zoom, not the other
        // properties.
        EXPECT_EQ(shape->size(), QSizeF(40, 30));
        EXPECT_EQ(shape->zoomFactor(), 2);
    }
    std::shared_ptr<KLShapeObject> zoomed = rectangle({ 0, 0 }, { 10, 10 });
    // A positive zoom is accepted even when no size or location comes with it.
    zoomed->addBasicProperties({ { kZoomFactorPropertyKey, 4.0f } });
    EXPECT_EQ(zoomed->zoomFactor(), 4);
}

// Undo never reaches an object that is gone.
TEST(KLDrawableObject, DestroyingAnObjectDropsItsUndoActions)
{
    // The manager is declared outside the block so that it outlives the shape. An action left on
    // its stack would then refer to a destroyed object.
    auto undo = std::make_shared<KLUndoManager>();
    {
        std::shared_ptr<KLShapeObject> shape = rectangle({ 100, 100 }, { 50, 30 });
        shape->setCurrentUndoManager(undo);
        shape->moveBy({ 5, 5 });
        EXPECT_TRUE(undo->canUndo());
    }
    EXPECT_FALSE(undo->canUndo());
}

TEST(KLDrawableObject, MarchingAntsLookTheSameAtEveryZoom)
{
    for (qreal zoom : { 1.0, 4.0 }) {
        SCOPED_TRACE(zoom);
        std::shared_ptr<KLShapeObject> shape = rectangle({ 20, 20 }, { 30, 30 });
        // The shape has to know the zoom that the bitmap is scaled by, since it uses it to keep
        // line width and dash length constant in device pixels.
        shape->setZoomFactor(zoom);
        std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(160, 160);
        bitmap->scale(zoom, zoom);
        {
            const platform::GraphicsContext::Scope scope(*bitmap);
            shape->drawMarchingAntsWithPhaseValue(0);
        }
        const QImage image = bitmap->makeImage();
        // The left edge at x = 5 canvas points, one device pixel wide: black
        // dashes 4 device pixels long over grey.
        int black = 0, grey = 0, painted = 0;
        // The left edge is at 20 - 15 = 5 points, so column 5 at zoom 1 and column 20 at zoom 4.
        const int column = int(5 * zoom);
        // The edge runs from 5 to 35 points; sampling 8 to 32 keeps clear of the corners, where
        // the top and bottom edges would add pixels.
        for (int y = int(8 * zoom); y < int(32 * zoom); ++y) {
            const QColor c = annotationtest::colourAt(image, column, y);
            painted += c.alpha() > 0;
            black += c.alpha() == 255 && c.red() < 20;
            grey += c.alpha() == 255 && c.red() > 110 && c.red() < 150;
        }
        // Each sampled row must be painted, 24 at zoom 1 and 96 at zoom 4, so there are no gaps
        // between the dashes.
        EXPECT_EQ(painted, int(24 * zoom));
        // The range may start or stop inside a dash, so black and grey need only be about equal.
        EXPECT_NEAR(black, grey, 8);
        // Two pixels to the right must be empty; a line that grew with the zoom would be four
        // pixels wide at zoom 4.
        const QColor beside = annotationtest::colourAt(image, column + 2, 20 * zoom);
        EXPECT_EQ(beside.alpha(), 0);
    }
}

} // namespace
