/*
 * Checks lines and braces through the points of their paths, their hit tests and their undo steps.
 * A straight line keeps its two ends in canvas coordinates, so it is compared through its plain
 * path. Cornered lines and braces keep a path in the unit square around the origin, which
 * location, size and angle place on the canvas, so they are compared through the transformed path.
 * Undo tests attach the manager after the line is built, so that a single undo takes back the edit
 * under test and not part of the construction.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBracedLine.h"
#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLStraightLine.h"

#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

// Goes through the same calls as drawing with the pointer, because the creation methods take no
// points: they read the line's location at the moment they are called.
std::shared_ptr<KLStraightLine> straightLine(const QPointF &start, const QPointF &end)
{
    auto line = std::make_shared<KLStraightLine>();
    line->initLineInLayer(nullptr, nullptr);
    line->setProperties({ { kStrokeWidthKey, 2 }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 0, 0, 0, 1 }) } });
    // As the line creator builds it: the location follows the pointer.
    line->moveToLocation(start);
    // Has to run while the location is still the start; the move that follows would otherwise
    // replace the first end.
    line->initialLineCreation();
    line->moveToLocation(end);
    // Takes the new location as the other end and leaves the first one alone.
    line->continueLineCreation();
    return line;
}

// Flattens a path into its points in drawing order. A curve adds three, its first handle, its
// second handle and then its end, so an index into the list isn't an element index: after a move
// and one curve, the curve's end is at index 3.
QList<QPointF> pointsOf(const platform::BezierPath &path)
{
    QList<QPointF> points;
    std::array<QPointF, 3> element;
    for (int i = 0; i < path.elementCount(); ++i) {
        const platform::PathElement type = path.elementAt(i, element);
        const int count = type == platform::PathElement::CurveTo ? 3 : 1;
        for (int p = 0; p < count; ++p)
            points.append(element[p]);
    }
    return points;
}

// Counts the strokes in the line's style and returns the last one found, or null if there is none.
// The pointer is borrowed from the style, so it has to be fetched again after properties are set,
// which replaces the stroke.
const KLStroke *onlyStroke(const KLLineObject &line, int *strokes)
{
    const KLStroke *found = nullptr;
    *strokes = 0;
    // The renderers own their contents through unique pointers and can't be copied, hence the loop
    // by reference.
    for (const KLStyle::Renderer &renderer : line.lineDrawStyle()->getStyleList()) {
        if (const auto *stroke = std::get_if<std::unique_ptr<KLStroke>>(&renderer)) {
            found = stroke->get();
            ++*strokes;
        }
    }
    return found;
}

TEST(KLLineObject, ANewLineHasAnEmptyPathAndNoArea)
{
    auto line = std::make_shared<KLStraightLine>();
    line->initLineInLayer(nullptr, nullptr);
    EXPECT_TRUE(line->bezierPath().isEmpty());
    // An empty path gives an empty rectangle at the origin, with no margin added for the stroke or
    // the knobs.
    EXPECT_EQ(line->bounds(), QRectF());
    EXPECT_EQ(line->boundsWithoutSelection(), QRectF());
    EXPECT_EQ(line->objectStyleTags(), 88);
}

TEST(KLLineObject, AZeroSideBecomesOne)
{
    // The sides are treated separately, and only an exact zero is replaced: -3 stays as it is. A
    // zero side would flatten the unit square in a way that no inverse scaling could undo.
    const std::pair<QSizeF, QSizeF> cases[] = { { { 0, 40 }, { 1, 40 } }, { { 40, 0 }, { 40, 1 } }, { { 0, 0 }, { 1, 1 } }, { { -3, 7.5 }, { -3, 7.5 } } };
    auto line = std::make_shared<KLCorneredLine>();
    for (const auto &[given, stored] : cases) {
        line->setSize(given);
        EXPECT_EQ(line->size(), stored);
    }
}

// The stroke is on after the properties whatever they say, with round joins
// and caps, at the width given with its fraction; properties given again
// replace the stroke rather than drawing a second one.
TEST(KLLineObject, PropertiesGiveTheLineOneRoundStroke)
{
    auto line = std::make_shared<KLStraightLine>();
    line->initLineInLayer(nullptr, nullptr);
    // The second round is what shows the replacement: if the stroke were appended, the count would
    // be 2.
    for (int call = 0; call < 2; ++call) {
        line->setProperties({ { kStrokeKey, false }, { kLineTypeKey, 0 }, { kStrokeWidthKey, 2.5 }, { kStrokeStyleKey, 2 }, { kShadowKey, true } });
        int strokes = 0;
        const KLStroke *stroke = onlyStroke(*line, &strokes);
        EXPECT_EQ(strokes, 1);
        ASSERT_TRUE(stroke);
        EXPECT_EQ(stroke->lineJoinStyle(), platform::LineJoinStyle::Round);
        EXPECT_EQ(stroke->capStyle(), platform::LineCapStyle::Round);
        EXPECT_TRUE(stroke->isEnabled());
    }
    // The properties said false, so this reads the value the line forces, not the one it was
    // given.
    EXPECT_TRUE(line->strokeCheck());
    EXPECT_EQ(line->strokeWidth(), 2.5);
    EXPECT_EQ(line->strokeStyle(), 2);
    EXPECT_TRUE(line->shadowCheck());
}

// Locking through the lock state sets the line's flag and the lock every
// annotation has (which undoes); the line's flag alone leaves the other.
TEST(KLLineObject, LockingSetsBothFlagsAndTheLinesFlagAlone)
{
    auto line = std::make_shared<KLStraightLine>();
    auto undo = std::make_shared<KLUndoManager>();
    line->setCurrentUndoManager(undo);
    line->setLockState(true);
    EXPECT_TRUE(line->isLocked());
    // The qualified call reads the flag of the base class, bypassing the line's own isLocked().
    EXPECT_TRUE(line->KLDrawableObject::isLocked());
    undo->undo();
    // A single undo clears both flags, so locking through the state is one step for the user.
    EXPECT_FALSE(line->isLocked());
    EXPECT_FALSE(line->KLDrawableObject::isLocked());
    line->setIsLocked(true);
    EXPECT_TRUE(line->isLocked());
    EXPECT_FALSE(line->KLDrawableObject::isLocked());
}

// --- The straight line ---------------------------------------------------------------------

TEST(KLStraightLine, TheCreatorDrawsItFromThePressToThePointer)
{
    std::shared_ptr<KLStraightLine> line = straightLine({ 10, 20 }, { 110, 70 });
    EXPECT_EQ(pointsOf(line->bezierPath()), (QList<QPointF> { { 10, 20 }, { 110, 70 } }));
    // Location, size and angle leave the drawn line where it is.
    line->moveToLocation({ 500, 500 });
    line->setSize({ 3, 4 });
    line->rotateByAngle(45);
    EXPECT_EQ(pointsOf(line->transformedPath()), (QList<QPointF> { { 10, 20 }, { 110, 70 } }));
    // Asking for no knob is allowed and gives the origin, with a knob rectangle centred there.
    EXPECT_EQ(line->canonicalCornerPoint(KLStraightLine::kNoKnob), QPointF());
    EXPECT_EQ(platform::geom::center(line->knobRect(KLStraightLine::kNoKnob)), QPointF());
}

// A knob wins over the body; the body away from the knobs is a body hit
// with the open hand.
TEST(KLStraightLine, KnobsWinOverTheBody)
{
    std::shared_ptr<KLStraightLine> line = straightLine({ 10, 20 }, { 110, 20 });
    // The point is 2 units from the start and lies on the line itself, so body and knob both apply
    // and the order of the tests inside the line decides.
    EXPECT_EQ(line->knobAtPoint({ 12, 20 }), KLStraightLine::kStartKnob);
    EXPECT_EQ(line->hitTest({ 12, 20 }), KLDrawableObject::kHitResizeKnob);
    EXPECT_EQ(line->knobAtPoint({ 108, 21 }), KLStraightLine::kEndKnob);
    EXPECT_EQ(line->knobAtPoint({ 60, 20 }), KLStraightLine::kNoKnob);
    EXPECT_EQ(line->hitTest({ 60, 20 }), KLDrawableObject::kHitBody);
    EXPECT_EQ(line->hitTest({ 60, 30 }), KLDrawableObject::kHitNone);
    EXPECT_EQ(line->cursorAtPoint({ 60, 20 }).shape(), Qt::OpenHandCursor);
    // Cursors made from a picture share one shape value, so they are told apart by comparing their
    // pixels.
    EXPECT_EQ(line->cursorForKnob(KLStraightLine::kStartKnob).pixmap().toImage(),
              KLDrawableObject::getCursorForKey(QStringLiteral("E-W")).pixmap().toImage());
    EXPECT_EQ(line->cursorForKnob(KLStraightLine::kNoKnob).shape(), Qt::ArrowCursor);
}

TEST(KLStraightLine, ResizingMovesTheEndTheAnchorDoesNotName)
{
    // The line runs from (10, 20) to (100, 0) and is dragged to (0, 0). Anchor 0 holds the start
    // and moves the end; 1 holds the end and moves the start. Any other number, such as 7, has to
    // behave like 1.
    const std::pair<qint64, QList<QPointF>> cases[] = { { 1, { { 0, 0 }, { 100, 0 } } },
                                                        { 0, { { 10, 20 }, { 0, 0 } } },
                                                        { 7, { { 0, 0 }, { 100, 0 } } } };
    for (const auto &[anchor, points] : cases) {
        SCOPED_TRACE(anchor);
        std::shared_ptr<KLStraightLine> line = straightLine({ 10, 20 }, { 100, 0 });
        // Only the second point is the target. The far-off values around it would show up in the
        // path if they were used.
        EXPECT_TRUE(line->resizeFromPoint({ 999, 999 }, { 0, 0 }, { 999, 999 }, anchor));
        EXPECT_EQ(pointsOf(line->bezierPath()), points);
    }
}

// Moves, flips and resizes swap whole paths for undo and redo.
TEST(KLStraightLine, PathEditsUndoAndRedoExactly)
{
    struct Edit
    {
        const char *name;
        std::function<void(KLStraightLine &)> edit;
        QList<QPointF> points;
    };
    // The flips mirror about the centre of the line's bounds, (60, 45). Horizontally x becomes 120
    // - x, so 10 turns into 110 and back; vertically y becomes 90 - y, so 20 turns into 70. The
    // order of the two ends is kept, which is why the points differ from the original list.
    const Edit edits[] = {
        { "move", [](KLStraightLine &line) { line.moveBy({ 5, -5 }); }, { { 15, 15 }, { 115, 65 } } },
        { "flip horizontally", [](KLStraightLine &line) { line.flipHorizontal(); }, { { 110, 20 }, { 10, 70 } } },
        { "flip vertically", [](KLStraightLine &line) { line.flipVertical(); }, { { 10, 70 }, { 110, 20 } } },
        { "resize", [](KLStraightLine &line) { line.resizeFromPoint({}, { 50, 50 }, {}, 0); }, { { 10, 20 }, { 50, 50 } } },
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.name);
        // A fresh line for each edit keeps the expected points independent of the edits before it.
        std::shared_ptr<KLStraightLine> line = straightLine({ 10, 20 }, { 110, 70 });
        auto undo = std::make_shared<KLUndoManager>();
        line->setCurrentUndoManager(undo);
        e.edit(*line);
        EXPECT_EQ(pointsOf(line->bezierPath()), e.points);
        undo->undo();
        EXPECT_EQ(pointsOf(line->bezierPath()), (QList<QPointF> { { 10, 20 }, { 110, 70 } }));
        undo->redo();
        EXPECT_EQ(pointsOf(line->bezierPath()), e.points);
    }
}

// --- Cornered lines --------------------------------------------------------------------------

TEST(KLCorneredLine, StartsAsTheUnitRectangleAndTakesTheCreatorsPath)
{
    auto line = std::make_shared<KLCorneredLine>();
    line->initSharpCorneredLineInLayer(nullptr, nullptr);
    EXPECT_EQ(line->bezierPath().bounds(), KLDrawableObject::unitRectAtOrigin());
    // The initial path is closed, unlike the open polyline that replaces it below.
    EXPECT_EQ(line->bezierPath().elementAt(line->bezierPath().elementCount() - 1), platform::PathElement::ClosePath);
    EXPECT_EQ(line->rotateKnobs(), KLDrawableObject::kNoRotation);

    // A level polyline keeps no height in the unit square and gets height 1.
    platform::BezierPath level;
    level.moveTo({ 10, 50 });
    level.lineTo({ 60, 50 });
    level.lineTo({ 110, 50 });
    line->rotateByAngle(20);
    // Splits the given path into a unit-square path and a placement. The angle set just before has
    // to be dropped, or the path would be drawn turned by 20 degrees.
    line->setAsCanonicalPath(level);
    EXPECT_EQ(line->bezierPath().bounds().height(), 0);
    EXPECT_EQ(line->size(), QSizeF(100, 1));
    EXPECT_EQ(line->angle(), 0);
    // The vertices survive the round trip because their height within the unit square is 0:
    // multiplied by the substituted height of 1, it still adds nothing to y 50.
    EXPECT_EQ(pointsOf(line->transformedPath()), (QList<QPointF> { { 10, 50 }, { 60, 50 }, { 110, 50 } }));
    EXPECT_TRUE(KLCorneredLine::isValidPath(line->transformedPath()));
}

// A path of a single point is neither drawn nor shows knobs.
TEST(KLCorneredLine, ASinglePointIsNotDrawn)
{
    auto line = std::make_shared<KLCorneredLine>();
    line->initRoundCorneredLineInLayer(nullptr, nullptr);
    // The stroke is wide and opaque so that anything drawn would leave visible pixels.
    line->setProperties({ { kStrokeWidthKey, 6 }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 0, 0, 0, 1 }) } });
    platform::BezierPath point;
    point.moveTo({ 20, 20 });
    // The path has two elements, so counting them wouldn't be enough to reject it; their points
    // have to be compared.
    point.lineTo({ 20, 20 });
    line->setAsCanonicalPath(point);
    EXPECT_FALSE(KLCorneredLine::isValidPath(line->transformedPath()));
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(40, 40);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        // The line and its selected state are both drawn into the same bitmap, so one scan for
        // non-transparent pixels covers the two.
        line->drawInRect({ 0, 0, 40, 40 });
        line->drawSelectedState();
    }
    const QImage image = bitmap->makeImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << ", " << y;
}

// Two straight points followed by two curves. curveTo() takes the end first and then the two
// handles, whereas pointsOf() lists the handles before the end.
platform::BezierPath roundCorner()
{
    platform::BezierPath path;
    path.moveTo({ 0, 0 });
    path.lineTo({ 100, 0 });
    path.curveTo({ 120, 20 }, { 110, 0 }, { 120, 10 });
    path.curveTo({ 120, 100 }, { 120, 40 }, { 120, 70 });
    return path;
}

// Dragging the end of a curve carries its second handle and the next
// curve's first handle by the same offset; dragging a line's vertex carries
// the next curve's first handle. Undo restores the unit-square path, redo
// the dragged one.
TEST(KLCorneredLine, AVertexDragCarriesTheHandlesBesideIt)
{
    struct Drag
    {
        const char *name;
        int partCode;
        QPointF to;
        QList<QPointF> points;
    };
    // A part code is four times the element's number counted from 1, plus the point within the
    // element. The first curve is element 3 and its end is point 2, giving 14; the line's vertex
    // is element 2, point 0, giving 8. The first drag shifts by (10, 10), so the handles (120, 10)
    // and (120, 40) become (130, 20) and (130, 50). The second shifts by (0, 10), so (110, 0)
    // becomes (110, 10).
    const Drag drags[] = {
        { "end of a curve", 4 * 3 + 2, { 130, 30 }, { { 0, 0 }, { 100, 0 }, { 110, 0 }, { 130, 20 }, { 130, 30 }, { 130, 50 }, { 120, 70 }, { 120, 100 } } },
        { "line vertex", 4 * 2, { 100, 10 }, { { 0, 0 }, { 100, 10 }, { 110, 10 }, { 120, 10 }, { 120, 20 }, { 120, 40 }, { 120, 70 }, { 120, 100 } } },
    };
    for (const Drag &d : drags) {
        SCOPED_TRACE(d.name);
        auto line = std::make_shared<KLCorneredLine>();
        line->initRoundCorneredLineInLayer(nullptr, nullptr);
        line->setAsCanonicalPath(roundCorner());
        const platform::BezierPath unit = line->bezierPath();
        auto undo = std::make_shared<KLUndoManager>();
        line->setCurrentUndoManager(undo);
        line->moveControlPointPartCode(d.partCode, {}, d.to);
        const QList<QPointF> points = pointsOf(line->transformedPath());
        ASSERT_EQ(points.size(), d.points.size());
        for (qsizetype i = 0; i < points.size(); ++i) {
            // The points went into the unit square and back, which costs some rounding, so they
            // are compared with a tolerance.
            EXPECT_NEAR(points[i].x(), d.points[i].x(), 1e-9) << i;
            EXPECT_NEAR(points[i].y(), d.points[i].y(), 1e-9) << i;
        }
        const platform::BezierPath dragged = line->bezierPath();
        undo->undo();
        // Compared exactly: undo has to bring back the stored path itself, as dragging in the
        // opposite direction could leave rounding errors.
        EXPECT_EQ(line->bezierPath(), unit);
        undo->redo();
        EXPECT_EQ(line->bezierPath(), dragged);
    }
}

// Vertices are control points of an unlocked line; the ends offer the
// left-right cursor, the vertices between the arrow.
TEST(KLCorneredLine, VerticesAreHitAndShowTheirCursors)
{
    auto line = std::make_shared<KLCorneredLine>();
    line->initSharpCorneredLineInLayer(nullptr, nullptr);
    platform::BezierPath polyline;
    polyline.moveTo({ 0, 0 });
    polyline.lineTo({ 100, 50 });
    polyline.lineTo({ 200, 0 });
    line->setAsCanonicalPath(polyline);
    line->setProperties({ { kStrokeWidthKey, 2 } });
    // The point is slightly off the middle vertex at (100, 50), so the hit needs some tolerance.
    // The code 8 names the second element, point 0, in the form moveControlPointPartCode() takes.
    EXPECT_EQ(line->hitSelectedPart({ 101, 49 }), 8);
    EXPECT_EQ(line->hitTest({ 101, 49 }), KLDrawableObject::kHitControlPoint);
    // This is the midpoint of the first segment, on the line but far from both its vertices.
    EXPECT_EQ(line->hitTest({ 50, 25 }), KLDrawableObject::kHitBody);
    EXPECT_EQ(line->hitTest({ 400, 400 }), KLDrawableObject::kHitNone);
    const QImage leftRight = KLDrawableObject::getCursorForKey(QStringLiteral("E-W")).pixmap().toImage();
    EXPECT_EQ(line->cursorAtPoint({ 1, 1 }).pixmap().toImage(), leftRight);
    EXPECT_EQ(line->cursorAtPoint({ 199, 1 }).pixmap().toImage(), leftRight);
    EXPECT_EQ(line->cursorAtPoint({ 100, 50 }).shape(), Qt::ArrowCursor);
    EXPECT_EQ(line->cursorAtPoint({ 50, 25 }).shape(), Qt::OpenHandCursor);
    line->setLockState(true);
    // Locking takes the vertices out of the hit test, but the line can still be hit, now as body
    // at the very place of a vertex.
    EXPECT_EQ(line->hitTest({ 100, 50 }), KLDrawableObject::kHitBody);
}

// --- Braces ----------------------------------------------------------------------------------

TEST(KLBracedLine, BracesRunFromTheTopLeftThroughTheirTipToTheBottomLeft)
{
    const QRectF unit = KLDrawableObject::unitRectAtOrigin();
    const QList<QPointF> curly = pointsOf(KLBracedLine::curlyBracedPath(unit));
    EXPECT_EQ(curly.first(), QPointF(-0.5, 0.5));
    // The list holds the move and then the three points of the first curve, so index 3 is where
    // that curve ends: the tip, in the middle of the right side.
    EXPECT_EQ(curly.at(3), QPointF(0.5, 0));
    EXPECT_EQ(curly.last(), QPointF(-0.5, -0.5));
    const QList<QPointF> round = pointsOf(KLBracedLine::roundBracePathInRect(unit));
    // The first handle lies a fifth of the width in from the left edge, -0.5 + 0.2, which binary
    // fractions can't hold exactly.
    EXPECT_NEAR(round.at(1).x(), -0.3, 1e-12);
    EXPECT_EQ(round.at(3), QPointF(0.5, 0));
    EXPECT_EQ(pointsOf(KLBracedLine::squareBracePathInRect(unit)),
              (QList<QPointF> { { -0.5, 0.5 }, { 0.5, 0.5 }, { 0.5, -0.5 }, { -0.5, -0.5 } }));

    // Placed, sized and turned like a shape, with the standard handles.
    auto brace = std::make_shared<KLBracedLine>();
    brace->initCurlyBracedLineInLayer(nullptr, nullptr);
    brace->moveToLocation({ 100, 100 });
    brace->setSize({ 40, 200 });
    EXPECT_EQ(brace->rotateKnobs(), KLDrawableObject::kAllHandles);
    // The path ends at (-0.5, -0.5) in the unit square. Scaled by 40 × 200 and moved to (100,
    // 100), that is (100 - 20, 100 - 100).
    EXPECT_EQ(brace->transformedPath().currentPoint(), QPointF(80, 0));
    EXPECT_EQ(brace->hitTest(brace->knobPoint(64)), KLDrawableObject::kHitResizeKnob);
}

} // namespace
