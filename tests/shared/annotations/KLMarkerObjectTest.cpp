/*
 * Tests the marker annotation in its two kinds, a freehand stroke and a rectangle, through
 * drawing, undo, storage and copying. A freehand marker carries two paths: the base path is the
 * centre line taken from the pointer, and the Bézier path is the outline around it at half the
 * stroke width, so a new width or position has to reach the outline as well. Layer and properties
 * are set before the stroke is fed in, since the stroke uses both. Pixel tests draw into a bitmap
 * that a scope makes current; storage tests write annotations, read them back and compare.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLMarkerObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using annotationtest::colourAt;
using annotationtest::readAnnotations;
using annotationtest::drawStroke;
using annotationtest::RecordingLayer;
using annotationtest::writeAnnotations;

// The alpha of 0.45 is what makes overlaps visible: over white, blue falls to about 140 where the
// colour is laid once and to about 77 where it is laid twice.
const platform::Color kYellow { 1, 0.9, 0, 0.45 };

// The default width of 10 is behind the 5-unit margins expected of the outlines below.
QVariantMap markerProperties(qint32 kind, qreal width = 10)
{
    return { { kShapeTypeKey, kind }, { kStrokeColorKey, QVariant::fromValue(kYellow) }, { kStrokeWidthKey, width } };
}

std::shared_ptr<KLMarkerObject> freehandMarker(const std::shared_ptr<RecordingLayer> &layer)
{
    auto marker = std::make_shared<KLMarkerObject>();
    marker->initWithLayer(layer, layer);
    marker->setProperties(markerProperties(KLMarkerObject::kFreehand));
    return marker;
}

// A wave from (20, 50) to (180, 50), one point every two units.
QList<QPointF> wave()
{
    QList<QPointF> points;
    // Gives 81 points, from x = 20 to x = 180 inclusive. The ends slope, and the height there is
    // 50 + 20 sin 1 and 50 + 20 sin 9.
    for (int x = 20; x <= 180; x += 2)
        points.append({ qreal(x), 50 + 20 * std::sin(x / 20.0) });
    return points;
}

int countElements(const platform::BezierPath &path, platform::PathElement type)
{
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == type ? 1 : 0;
    return count;
}

TEST(KLMarkerObject, AFinishedStrokeIsAFittedCentreLineAndAFilledOutline)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLMarkerObject> marker = freehandMarker(layer);
    EXPECT_TRUE(marker->shouldSmoothenPath());
    drawStroke(*marker, wave());
    const platform::BezierPath base = marker->basePath();
    // Curves through the pointer's points, then the end point as a closed
    // sub-path of its own.
    EXPECT_GT(countElements(base, platform::PathElement::CurveTo), 0);
    // Keeping the 81 points one by one would take at least 81 elements, so a count below 40 shows
    // that curves were fitted to them.
    EXPECT_LT(base.elementCount(), 40);
    EXPECT_EQ(base.elementAt(base.elementCount() - 1), platform::PathElement::ClosePath);
    EXPECT_EQ(base.elementAt(base.elementCount() - 2), platform::PathElement::MoveTo);
    EXPECT_EQ(marker->getKnobPointForBrush(0), QPointF(20, 50 + 20 * std::sin(1.0)));
    EXPECT_EQ(marker->getKnobPointForBrush(1), wave().last());
    // The outline reaches half the width beyond the centre line.
    const QRectF outline = marker->bezierPath().bounds();
    // 20 - 5 and 180 + 5. The wave slopes at its ends, so a flat cap would reach only some 2 to 4
    // units past them and a square one about 7; a full 5 needs round caps.
    EXPECT_NEAR(outline.left(), 15, 0.5);
    EXPECT_NEAR(outline.right(), 185, 0.5);
    EXPECT_EQ(marker->style(), 1);
    EXPECT_EQ(marker->fillStyle(), 2);
    EXPECT_EQ(marker->fillColor(), kYellow);
    // The transformed path follows the centre line, not the wider filled outline.
    EXPECT_EQ(marker->transformedPath().bounds(), base.bounds());
    EXPECT_FALSE(layer->rects.isEmpty());
}

TEST(KLMarkerObject, AStrokeDrawnWithShiftKeepsItsStraightRuns)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLMarkerObject> marker = freehandMarker(layer);
    // Has to come before the stroke is drawn, because it decides whether the recorded points
    // become curves or stay straight lines.
    marker->setSmoothenState(false);
    drawStroke(*marker, { { 10, 10 }, { 40, 10 }, { 80, 10 }, { 80, 60 } });
    const platform::BezierPath base = marker->basePath();
    EXPECT_EQ(countElements(base, platform::PathElement::CurveTo), 0);
    // Four points give three lines. The point (40, 10) lies on the straight run between its
    // neighbours and is still kept.
    EXPECT_EQ(countElements(base, platform::PathElement::LineTo), 3);
    // The last recorded point lies three elements before the end.
    EXPECT_EQ(marker->getKnobPointForBrush(1), QPointF(80, 10));
}

TEST(KLMarkerObject, AClickLeavesADotAndShortStrokesHaveSafeKnobs)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLMarkerObject> click = freehandMarker(layer);
    click->moveToInitialPoint({ 30, 40 });
    click->endBrushPathAtPoint({ 30, 40 });
    EXPECT_EQ(click->basePath().elementCount(), 2);
    EXPECT_EQ(click->transformedPath().bounds().size(), QSizeF(0, 0));
    // Switched only after the stroke, so the knobs are looked up in the unsmoothed way on a path
    // of just two elements. Counting three elements back from the end would land before its start;
    // knob 1 must still give the clicked point, and a knob index beyond the two ends gives a null
    // point.
    click->setSmoothenState(false);
    EXPECT_EQ(click->getKnobPointForBrush(1), QPointF(30, 40));
    EXPECT_EQ(click->getKnobPointForBrush(2), QPointF());
}

// Drawn in a translucent colour over white, the stroke is one even colour,
// also where it crosses itself.
TEST(KLMarkerObject, AStrokeCrossingItselfIsLaidOnce)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLMarkerObject> marker = freehandMarker(layer);
    marker->setSmoothenState(false);
    // The first and third legs are the diagonals of a square and cross at (60, 60); the second
    // runs down x = 100.
    drawStroke(*marker, { { 20, 20 }, { 100, 100 }, { 100, 20 }, { 20, 100 } });
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(120, 120);
    {
        // The marker is handed no context and draws into the current one, so the bitmap must stay
        // current until drawInRect has returned.
        const platform::GraphicsContext::Scope scope(*bitmap);
        platform::GraphicsContext::current()->setFillColor(1, 1, 1, 1);
        platform::GraphicsContext::current()->fillRect({ 0, 0, 120, 120 });
        marker->drawInRect({});
    }
    const QImage drawn = bitmap->makeImage();
    // (60, 60) lies on both diagonals, (40, 40) on the first alone and (100, 60) on the vertical
    // leg alone. Equal colours mean the outline is filled in one go; painting leg by leg would
    // darken the crossing.
    const QColor crossing = colourAt(drawn, 60, 60);
    EXPECT_EQ(crossing, colourAt(drawn, 40, 40));
    EXPECT_EQ(crossing, colourAt(drawn, 100, 60));
    EXPECT_NE(crossing, QColor(Qt::white));
    EXPECT_EQ(colourAt(drawn, 60, 20), QColor(Qt::white));
}

TEST(KLMarkerObject, ANewWidthRebuildsTheOutlineAndMovesUndoInOneStep)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const auto undo = std::make_shared<KLUndoManager>();
    const std::shared_ptr<KLMarkerObject> marker = freehandMarker(layer);
    drawStroke(*marker, wave());
    // Attached after the stroke, so that drawing it leaves nothing on the undo stack.
    marker->setCurrentUndoManager(undo);
    marker->setStrokeWidth(30);
    // Half of 30 is 15, so the outline now runs from 20 - 15 to 180 + 15 around an unchanged
    // centre line.
    EXPECT_NEAR(marker->bezierPath().bounds().left(), 5, 0.5);
    EXPECT_NEAR(marker->bezierPath().bounds().right(), 195, 0.5);

    const platform::BezierPath path = marker->bezierPath();
    const platform::BezierPath base = marker->basePath();
    // Clears whatever the width change registered, which leaves the move as the one action to
    // undo.
    undo->removeAllActions();
    marker->moveBy({ 7, -3 });
    EXPECT_EQ(marker->basePath().bounds(), base.bounds().translated(7, -3));
    EXPECT_EQ(marker->bezierPath().bounds(), path.bounds().translated(7, -3));
    undo->undo();
    // One undo has to bring back both paths exactly. Were the outline left behind, the fill would
    // no longer lie on its centre line.
    EXPECT_EQ(marker->basePath(), base);
    EXPECT_EQ(marker->bezierPath(), path);
}

TEST(KLMarkerObject, ARectangleMarkerIsATranslucentFill)
{
    const std::shared_ptr<KLMarkerObject> marker = KLMarkerObject::withRect(KLDrawableObject::unitRectAtOrigin());
    marker->setProperties(markerProperties(KLMarkerObject::kRectangle));
    marker->moveToLocation({ 50, 30 });
    marker->setSize({ 60, 20 });
    EXPECT_TRUE(marker->isResizable());
    // The location is the centre: 50 - 30 = 20 and 30 - 10 = 20 give the corner.
    EXPECT_EQ(marker->transformedPath().bounds(), QRectF(20, 20, 60, 20));
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(100, 60);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        platform::GraphicsContext::current()->setFillColor(1, 1, 1, 1);
        platform::GraphicsContext::current()->fillRect({ 0, 0, 100, 60 });
        marker->drawInRect({});
    }
    const QColor inside = colourAt(bitmap->makeImage(), 50, 30);
    EXPECT_EQ(inside.red(), 255);
    // Red is full in both colours and stays 255. Green drops by 0.45 × 0.1 × 255, about 11, and
    // blue keeps 55 percent, about 140; the tolerance of 2 covers rounding.
    EXPECT_NEAR(inside.green(), 255 - 0.45 * 0.1 * 255, 2);
    EXPECT_NEAR(inside.blue(), 255 * 0.55, 2);
    EXPECT_EQ(colourAt(bitmap->makeImage(), 10, 30), QColor(Qt::white));
    EXPECT_EQ(marker->strokeOpacity(), 0.45);
    EXPECT_EQ(marker->bindableKeyPaths(), (QStringList { QStringLiteral("shapeType"), QStringLiteral("strokeWidth"), QStringLiteral("strokeColor"), QStringLiteral("fillColor") }));
}

TEST(KLMarkerObject, BothKindsReadBackWhatTheyWrote)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLMarkerObject> freehand = freehandMarker(layer);
    drawStroke(*freehand, wave());
    freehand->setToolId(QStringLiteral("1005"));
    const std::shared_ptr<KLMarkerObject> rectangle = KLMarkerObject::withRect(KLDrawableObject::unitRectAtOrigin());
    rectangle->setProperties(markerProperties(KLMarkerObject::kRectangle));
    rectangle->moveToLocation({ 50, 30 });
    // The negative height must survive storage as it is, not be turned into a positive one.
    rectangle->setSize({ 60, -20 });

    const QByteArray written = writeAnnotations({ freehand, rectangle });
    const QList<std::shared_ptr<KLDrawableObject>> read = readAnnotations(written);
    ASSERT_EQ(read.size(), 2);
    const auto freehandRead = std::dynamic_pointer_cast<KLMarkerObject>(read.at(0));
    const auto rectangleRead = std::dynamic_pointer_cast<KLMarkerObject>(read.at(1));
    ASSERT_TRUE(freehandRead && rectangleRead);
    EXPECT_EQ(freehandRead->shapeType(), KLMarkerObject::kFreehand);
    EXPECT_EQ(freehandRead->basePath().elementCount(), freehand->basePath().elementCount());
    EXPECT_EQ(freehandRead->basePath().bounds(), freehand->basePath().bounds());
    EXPECT_EQ(freehandRead->bezierPath().elementCount(), freehand->bezierPath().elementCount());
    EXPECT_EQ(freehandRead->strokeWidth(), 10);
    EXPECT_EQ(freehandRead->fillColor(), kYellow);
    EXPECT_EQ(freehandRead->strokeColor(), kYellow);
    EXPECT_TRUE(freehandRead->shouldSmoothenPath());
    EXPECT_EQ(freehandRead->toolId(), QStringLiteral("1005"));
    EXPECT_EQ(rectangleRead->shapeType(), KLMarkerObject::kRectangle);
    EXPECT_EQ(rectangleRead->size(), QSizeF(60, -20));
    EXPECT_EQ(rectangleRead->fillColor(), kYellow);
    // The properties asked for a width of 10, yet a rectangle reads back with 0, as it is a fill
    // without a stroke.
    EXPECT_EQ(rectangleRead->strokeWidth(), 0);
    // Writing what was read must give the same bytes, so storing an unchanged document again does
    // not alter it.
    EXPECT_EQ(writeAnnotations(read), written);
    // Matches raw text, so the order of these two attributes and the single space between them are
    // part of the format under test.
    EXPECT_TRUE(written.contains("ShouldSmoothen=\"1\" Shape_Type=\"0\""));
    EXPECT_TRUE(written.contains("<BrushBasePathElem><BezierPath"));
}

TEST(KLMarkerObject, CopiesKeepKindPathsAndColour)
{
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLMarkerObject> marker = freehandMarker(layer);
    drawStroke(*marker, wave());
    const auto copy = std::dynamic_pointer_cast<KLMarkerObject>(marker->copyWithZone());
    ASSERT_TRUE(copy);
    // A copy must match exactly, point for point; the storage test compares only element counts
    // and bounds.
    EXPECT_EQ(copy->basePath(), marker->basePath());
    EXPECT_EQ(copy->bezierPath(), marker->bezierPath());
    EXPECT_EQ(copy->fillColor(), kYellow);
    EXPECT_EQ(copy->style(), 1);
    EXPECT_EQ(copy->strokeWidth(), 10);
}

} // namespace
