/*
 * Draws brush strokes, restyles them, saves and copies them, and checks the geometry and
 * attributes that result. A stroke holds two paths: the centre line in basePath() and, in
 * bezierPath(), the outline that follows from that line and the width. Most checks compare the
 * two, or measure the outline against a known line. The brush() helper prepares a stroke,
 * drawStroke() runs points through it, and writeAnnotations() with readAnnotations() makes the
 * round trip through a document.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBrushObject.h"
#include "shared/annotations/KLMarkerObject.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::readAnnotations;
using annotationtest::drawStroke;
using annotationtest::RecordingLayer;
using annotationtest::writeAnnotations;

const platform::Color kRed { 0.9, 0.1, 0.1, 1 };

// Runs from x 20 to 180 at y 50, 41 points in steps of 4, so the bounds expected of an outline can
// be worked out by hand.
QList<QPointF> straightLine()
{
    QList<QPointF> points;
    for (int x = 20; x <= 180; x += 4)
        points.append({ qreal(x), 50 });
    return points;
}

// One recording layer fills both layer arguments. The colour goes in under kSolidColorKey and is
// read back as the fill colour.
std::shared_ptr<KLBrushObject> brush(const std::shared_ptr<RecordingLayer> &layer, qreal width = 10)
{
    auto stroke = std::make_shared<KLBrushObject>();
    stroke->initWithLayer(layer, layer);
    stroke->setProperties(
        { { kSolidColorKey, QVariant::fromValue(kRed) }, { kStrokeWidthKey, width }, { kShadowKey, true } });
    return stroke;
}

// The brush's stroke ends flat where the marker's of the same path ends
// round, and a new width gives an outline exactly that wide.
TEST(KLBrushObject, AFinishedStrokeHasFlatEndsAndTakesNewWidths)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLBrushObject> stroke = brush(layer);
    drawStroke(*stroke, straightLine());
    EXPECT_EQ(stroke->style(), 1);
    EXPECT_EQ(stroke->fillStyle(), 2);
    EXPECT_EQ(stroke->fillColor(), kRed);
    EXPECT_TRUE(stroke->shadowCheck());
    const QRectF outline = stroke->bezierPath().bounds();
    EXPECT_NEAR(outline.left(), 20, 0.01);
    EXPECT_NEAR(outline.right(), 180, 0.01);
    EXPECT_NEAR(outline.height(), 10, 0.01);

    auto marker = std::make_shared<KLMarkerObject>();
    marker->initWithLayer(layer, layer);
    marker->setProperties({ { kShapeTypeKey, 0 }, { kStrokeColorKey, QVariant::fromValue(kRed) }, { kStrokeWidthKey, 10 } });
    drawStroke(*marker, straightLine());
    // A round end reaches half the width past the first point: 20 - 10 / 2 = 15, where the brush's
    // flat end stops at 20.
    EXPECT_NEAR(marker->bezierPath().bounds().left(), 15, 0.01);

    // Kept to show that a new width leaves the centre line alone. The outline grows evenly around
    // it, here from y 38 to 62.
    const platform::BezierPath centre = stroke->basePath();
    stroke->setStrokeWidth(24);
    EXPECT_EQ(stroke->basePath(), centre);
    EXPECT_NEAR(stroke->bezierPath().bounds().height(), 24, 0.01);
    EXPECT_NEAR(stroke->bezierPath().bounds().center().y(), 50, 0.01);
}

TEST(KLBrushObject, AClickIsAOnePointCentreLineAndSelectionWidensTheBounds)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLBrushObject> click = brush(layer);
    click->moveToInitialPoint({ 40, 40 });
    click->endBrushPathAtPoint({ 40, 40 });
    // Press and release at one point still make two path elements, but with no extent, even at
    // width 10.
    EXPECT_EQ(click->basePath().elementCount(), 2);
    EXPECT_EQ(click->transformedPath().bounds().size(), QSizeF(0, 0));

    const std::shared_ptr<KLBrushObject> stroke = brush(layer);
    drawStroke(*stroke, straightLine());
    // Taken before selecting, since bounds() depends on the selection state: 3 is added on each
    // side, so 6 to the width and to the height.
    const QRectF unselected = stroke->bounds();
    stroke->setSelectionState(true);
    EXPECT_EQ(stroke->bounds(), unselected.adjusted(-3, -3, 3, 3));
}

// The companion phone sends a centre line, a colour and a width; the
// outline follows from the width.
TEST(KLBrushObject, AStrokeFromTheCentreLineAndItsAttributes)
{
    KLBrushObject stroke;
    stroke.setToolId(QStringLiteral("1006"));
    platform::BezierPath centre;
    centre.moveTo({ 0, 0 });
    centre.lineTo({ 300, 100 });
    stroke.setBasePath(centre);
    // Both values arrive as text: the colour as four numbers parted by spaces, the width as a
    // plain number.
    stroke.setAttributes({ { QStringLiteral("kBrushColorKey"), QStringLiteral("1 0 0 1") },
                           { QStringLiteral("kBrushSizeKey"), QStringLiteral("20") } });
    EXPECT_FALSE(stroke.bezierPath().isEmpty());
    EXPECT_TRUE(stroke.bezierPath().containsPoint({ 150, 50 }));
    // At x 150 the line passes through y 50. With half the width, 10, measured across the slope,
    // the outline there covers about y 39.5 to 60.5, which leaves 70 outside.
    EXPECT_FALSE(stroke.bezierPath().containsPoint({ 150, 70 }));
    EXPECT_EQ(stroke.fillColor(), (platform::Color { 1, 0, 0, 1 }));
    EXPECT_EQ(stroke.strokeWidth(), 20);
}

TEST(KLBrushObject, ReadsBackWhatItWroteAndCopies)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLBrushObject> stroke = brush(layer, 8);
    drawStroke(*stroke, { { 10, 10 }, { 60, 80 }, { 120, 30 }, { 200, 90 } });
    stroke->setShadowColor(platform::Color { 0, 0, 0, 1 });
    stroke->setHorizontalOffset(3);
    stroke->setLockState(true);
    const QByteArray written = writeAnnotations({ stroke });
    // Matches one unbroken run of text, so the order of the attributes and the way numbers are
    // written count too.
    EXPECT_TRUE(written.contains("kBrushColorKey=\"0.9 0.1 0.1 1\" kBrushSizeKey=\"8\" kShadowKey=\"1\" LockState=\"1\""));
    EXPECT_FALSE(written.contains("Shape_Location"));

    // An empty result makes value(0) a null pointer, which the assertion catches before the stroke
    // is used.
    const auto read = std::dynamic_pointer_cast<KLBrushObject>(readAnnotations(written).value(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bezierPath().elementCount(), stroke->bezierPath().elementCount());
    EXPECT_EQ(read->basePath().elementCount(), stroke->basePath().elementCount());
    EXPECT_EQ(read->strokeWidth(), 8);
    EXPECT_EQ(read->fillColor(), kRed);
    EXPECT_TRUE(read->shadowCheck());
    EXPECT_EQ(read->horizontalOffset(), 3);
    EXPECT_TRUE(read->isLocked());
    // Element counts alone would miss a moved point or a lost shadow colour; writing the stroke
    // again must give the same bytes.
    EXPECT_EQ(writeAnnotations({ read }), written);

    // Any non-zero number switches the shadow on.
    QByteArray other = written;
    other.replace("kShadowKey=\"1\"", "kShadowKey=\"2\"");
    const auto shadowed = std::dynamic_pointer_cast<KLBrushObject>(readAnnotations(other).value(0));
    ASSERT_TRUE(shadowed);
    EXPECT_TRUE(shadowed->shadowCheck());

    const auto copy = std::dynamic_pointer_cast<KLBrushObject>(stroke->copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->basePath(), stroke->basePath());
    EXPECT_EQ(copy->bezierPath(), stroke->bezierPath());
    EXPECT_EQ(copy->fillColor(), kRed);
    EXPECT_EQ(copy->horizontalOffset(), 3);
}

} // namespace
