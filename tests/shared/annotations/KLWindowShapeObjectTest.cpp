/*
 * Checks an object that draws a rectangular window outline with a pale wash inside. Each test
 * builds a new shape from the same rectangle and then reads it three ways: through its geometry
 * and hit answers, through the redraw rectangles a recording layer collects, and through the
 * pixels of a rendered image. Stroke and fill come from a property map, which the shape turns into
 * renderers in its draw style, so the last test inspects that list as well as the plain getters.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLWindowShapeObject.h"

#include "platform/graphics/Color.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using annotationtest::colourAt;
using annotationtest::RecordingLayer;
using annotationtest::rendered;

// Spans x 100 to 300 and y 50 to 150 with its centre at (200, 100); the coordinates expected in
// the tests below follow from these numbers.
const QRectF kWindow(100, 50, 200, 100);

// Walks the style's variants and returns the first one that holds a stroke, or null when there is
// none. The pointer is borrowed from the unique_ptr in the style list, so it must not be kept
// across a call that replaces the renderers.
const KLStroke *strokeOf(const KLWindowShapeObject &shape)
{
    for (const KLStyle::Renderer &renderer : shape.drawStyle()->getStyleList())
        if (const auto *stroke = std::get_if<std::unique_ptr<KLStroke>>(&renderer))
            return stroke->get();
    return nullptr;
}

} // namespace

TEST(KLWindowShapeObject, OutlinesItsRectangleOnePointInAndIsHitOnlyInside)
{
    const std::shared_ptr<KLWindowShapeObject> shape = KLWindowShapeObject::withRect(kWindow);
    EXPECT_EQ(shape->shapeType(), 10);
    EXPECT_EQ(shape->location(), QPointF(200, 100));
    EXPECT_EQ(shape->size(), QSizeF(200, 100));
    EXPECT_EQ(shape->bezierPath().bounds(), kWindow);
    // One point comes off each side: 100 + 1 = 101 and 200 − 2 = 198 across, 50 + 1 = 51 and 100 −
    // 2 = 98 upwards. The bounds and knob bounds keep the full rectangle.
    EXPECT_EQ(shape->transformedPath().bounds(), QRectF(101, 51, 198, 98));
    EXPECT_EQ(shape->bounds(), kWindow);
    EXPECT_EQ(shape->knobBounds(), kWindow);
    EXPECT_FALSE(shape->isArchivable());
    EXPECT_EQ(shape->cursorAtPoint({ 200, 100 }).shape(), Qt::ArrowCursor);

    struct Case
    {
        QPointF point;
        qint64 hit;
    };
    // The hit area is the inset outline, not the bounds: x = 100.5 lies within the bounds but
    // before the outline's edge at 101, and y = 149.5 lies beyond its far edge at 51 + 98 = 149.
    for (const Case c : { Case { { 200, 100 }, 1 }, Case { { 101.5, 51.5 }, 1 }, Case { { 100.5, 100 }, 0 },
                          Case { { 200, 149.5 }, 0 }, Case { { 40, 40 }, 0 } })
        EXPECT_EQ(shape->hitTest(c.point), c.hit) << c.point.x() << "," << c.point.y();

    // A move and a new size redraw where the outline was and where it is.
    const auto layer = std::make_shared<RecordingLayer>();
    shape->initWithLayer(layer, layer);
    // Taking the list with exchange empties it, so each call judges only the rectangles recorded
    // since the previous one. A single rectangle has to cover both places; two separate ones would
    // not pass.
    const auto redrawn = [&](const QRectF &before, const QRectF &after) {
        const QList<QRectF> rects = std::exchange(layer->rects, {});
        return std::any_of(rects.cbegin(), rects.cend(),
                           [&](const QRectF &rect) { return rect.contains(before) && rect.contains(after); });
    };
    // Drops whatever attaching the layer recorded, so that only the move is judged.
    layer->rects.clear();
    shape->moveToLocation({ 400, 300 });
    EXPECT_TRUE(redrawn(kWindow, { 300, 250, 200, 100 }));
    // The size changes about the centre, which the move left at (400, 300): the new origin is 400
    // − 25 = 375 and 300 − 20 = 280.
    shape->setSize({ 50, 40 });
    EXPECT_TRUE(redrawn({ 300, 250, 200, 100 }, { 375, 280, 50, 40 }));
}

TEST(KLWindowShapeObject, DrawsAGreyLineOverAPaleWashWithAntsWhileSelected)
{
    const std::shared_ptr<KLWindowShapeObject> shape = KLWindowShapeObject::withRect(kWindow);
    const QImage plain = rendered(*shape, { 400, 200 });
    // The bottom edge, just below the wash.
    const QColor line = colourAt(plain, 150, 50);
    EXPECT_NEAR(line.red(), 130, 3);
    EXPECT_EQ(line.red(), line.blue());
    EXPECT_EQ(line.alpha(), 255);
    const QColor wash = colourAt(plain, 200, 100);
    // An alpha of 102 is 0.4 of 255, so the wash lets what lies beneath show through while the
    // line is opaque.
    EXPECT_NEAR(wash.alpha(), 102, 2);
    EXPECT_NEAR(wash.red(), 193, 4);
    EXPECT_NEAR(wash.green(), 219, 4);
    EXPECT_NEAR(wash.blue(), 242, 4);
    EXPECT_EQ(colourAt(plain, 100, 100).alpha(), 0);
    EXPECT_EQ(colourAt(plain, 150, 49).alpha(), 0);
    EXPECT_EQ(colourAt(plain, 200, 151).alpha(), 0);

    // Selected, the line is black every other four points, shifted by the phase.
    shape->setSelectionState(true);
    // Samples 20 neighbouring pixels and returns the positions that are black. The limit of 40
    // lies well below the grey line's red of about 130, so the gaps between dashes are not
    // counted.
    const auto blackOnTheBottomEdge = [&] {
        const QImage selected = rendered(*shape, { 400, 200 });
        QList<int> black;
        for (int x = 110; x < 130; ++x)
            if (colourAt(selected, x, 50).red() < 40)
                black.append(x);
        return black;
    };
    const QList<int> ants = blackOnTheBottomEdge();
    // Four black and four grey points repeat every eight. The 20 samples hold two whole periods
    // with 8 black pixels, and the 4 left over add between 0 and 4 more, depending on where the
    // pattern starts.
    EXPECT_GE(ants.size(), 8);
    EXPECT_LE(ants.size(), 12);
    // A phase of 2 is half a dash, so the black positions differ even where their number stays the
    // same; that is why the lists are compared and not their sizes.
    shape->setPhaseValue(2);
    EXPECT_NE(blackOnTheBottomEdge(), ants);
}

TEST(KLWindowShapeObject, TakesTheStrokeAndFillOfItsProperties)
{
    const platform::Color red = *platform::Color::fromQColor(Qt::red);
    const platform::Color blue = *platform::Color::fromQColor(Qt::blue);
    const std::shared_ptr<KLWindowShapeObject> shape = KLWindowShapeObject::withRect(kWindow);
    shape->setProperties({ { kStrokeKey, 1 }, { kStrokeColorKey, QVariant::fromValue(red) }, { kStrokeWidthKey, 2.0 },
                           { KLWindowShapeObject::kShapeStrokePatternKey, QVariantList { 3.0, 1.0 } },
                           { kStyleKey, 1 }, { kFillStyleKey, 2 }, { kFillColorKey, QVariant::fromValue(blue) } });
    EXPECT_TRUE(shape->strokeCheck());
    EXPECT_EQ(shape->strokeColor(), red);
    EXPECT_EQ(shape->strokeWidth(), 2.0);
    // Stops the test here when no stroke was made, since the next line dereferences the pointer.
    ASSERT_TRUE(strokeOf(*shape));
    EXPECT_EQ(strokeOf(*shape)->pattern(), (QList<qreal> { 3.0, 1.0 }));
    EXPECT_EQ(shape->fillColor(), blue);
    EXPECT_EQ(shape->drawStyle()->getStyleList().size(), 2u);

    // A stroke that is off and a fill other than a plain one keep the
    // renderers' own colours; a second call replaces the renderers.
    const std::shared_ptr<KLWindowShapeObject> other = KLWindowShapeObject::withRect(kWindow);
    other->setProperties({ { kStrokeKey, 0 }, { kStrokeColorKey, QVariant::fromValue(red) }, { kStyleKey, 1 },
                           { kFillStyleKey, 1 }, { kFillColorKey, QVariant::fromValue(blue) } });
    other->setProperties({ { kStrokeKey, 0 }, { kStyleKey, 1 }, { kFillStyleKey, 1 } });
    EXPECT_FALSE(other->strokeCheck());
    EXPECT_NE(other->strokeColor(), red);
    EXPECT_NE(other->fillColor(), blue);
    // Had the second call appended its renderers to those of the first, the list would hold four.
    EXPECT_EQ(other->drawStyle()->getStyleList().size(), 2u);

    // Without either key the style stays empty.
    const std::shared_ptr<KLWindowShapeObject> bare = KLWindowShapeObject::withRect(kWindow);
    // The key is present but its value is an invalid QVariant, which counts as missing. A value of
    // 0, as above, still adds a stroke renderer.
    bare->setProperties({ { kStrokeKey, QVariant() } });
    EXPECT_TRUE(bare->drawStyle()->getStyleList().empty());
}
