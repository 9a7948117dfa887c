/*
 * Checks the arrow objects as models, through their geometry, hit tests, undo and copies, without
 * painting. Straight and smooth arrows pass their work on to a body, a line object that carries
 * the shaft, and their heads come from an arrow stroke in the body's style. Styled arrows are
 * placed by a start and an end point and stretch a fixed artwork between them, while the general
 * arrow object holds a path and a list of fills and strokes. The helpers build a ready arrow of a
 * kind in the order the objects need: initialise, set the properties, then give the points.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLArrowObject.h"
#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLSmoothArrow.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/annotations/KLStraightLine.h"
#include "shared/annotations/KLStyledArrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace {

using annotationtest::kBlue;

std::shared_ptr<KLStraightArrow> straightArrow(const QPointF &start, const QPointF &end, qreal width = 3,
                                               bool doubleEnded = false)
{
    auto arrow = std::make_shared<KLStraightArrow>();
    arrow->initStraightArrowWithLayer(nullptr, nullptr);
    // The arrow type in these properties gives the arrow its body; points set before this would be
    // lost.
    arrow->setProperties({ { kArrowKey, KLStraightArrow::kStraightShaft }, { kStrokeWidthKey, width }, { kStrokeColorKey, kBlue }, { kDoubleEndedKey, doubleEnded } });
    arrow->moveToLocation(start);
    // Fixes the location just set as the start; the next location becomes the end once the line is
    // continued.
    arrow->initialLineCreation();
    arrow->moveToLocation(end);
    arrow->continueLineCreation();
    return arrow;
}

std::shared_ptr<KLSmoothArrow> smoothArrow(const QList<QPointF> &knots, qreal width = 4)
{
    auto arrow = std::make_shared<KLSmoothArrow>();
    arrow->initWithLayer(nullptr, nullptr);
    arrow->setProperties({ { kArrowKey, KLSmoothArrow::kDraggedArrow }, { kStrokeWidthKey, width }, { kStrokeColorKey, kBlue } });
    // The first knot is the arrow's start and the last one its end.
    for (const QPointF &knot : knots)
        arrow->addKnotPoint(knot);
    return arrow;
}

// No head width is set, so the stored width stays 0 and the head is sized automatically.
std::shared_ptr<KLStyledArrow> styledArrow(const QPointF &start, const QPointF &end)
{
    auto arrow = std::make_shared<KLStyledArrow>();
    arrow->initWithLayer(nullptr, nullptr);
    arrow->setProperties({ { kStrokeColorKey, kBlue } });
    arrow->setStartPoint(start);
    arrow->setEndPoint(end);
    return arrow;
}

// --- Straight arrows ----------------------------------------------------------------------

TEST(KLStraightArrow, WithoutABodyItHasNoAreaAndPassesNothingOn)
{
    auto arrow = std::make_shared<KLStraightArrow>();
    arrow->initStraightArrowWithLayer(nullptr, nullptr);
    EXPECT_FALSE(arrow->arrowBody());
    EXPECT_EQ(arrow->bounds(), QRectF());
    // Without a body there is nothing to hold these values. They are dropped, not kept for a later
    // body, so the getters below still give the defaults.
    arrow->moveBy({ 5, 5 });
    arrow->setShadowCheck(true);
    EXPECT_EQ(arrow->location(), QPointF());
    EXPECT_FALSE(arrow->shadowCheck());
    EXPECT_EQ(arrow->hitTest({ 0, 0 }), KLDrawableObject::kHitNone);
}

// Heads grow with the stroke width: 2.4 w + 5.4 wide, at least 10 long.
TEST(KLStraightArrow, HeadsAreSizedByTheStrokeWidth)
{
    // Stroke width, then head width and head length. Width 1 gives 2.4 + 5.4 = 7.8, so the length
    // is held at 10; width 3 gives 12.6 and is above that limit.
    const std::tuple<qreal, qreal, qreal> cases[] = { { 1, 7.8, 10 }, { 3, 12.6, 12.6 }, { 10, 29.4, 29.4 } };
    std::shared_ptr<KLStraightArrow> arrow = straightArrow({ 0, 0 }, { 100, 0 });
    for (const auto &[width, headWidth, headLength] : cases) {
        SCOPED_TRACE(width);
        // The same arrow goes through the cases, so the heads have to follow a later change of
        // width as well.
        arrow->setStrokeWidth(width);
        EXPECT_NEAR(arrow->arrowStroke()->arrowHeadWidth(), headWidth, 1e-9);
        EXPECT_NEAR(arrow->arrowStroke()->arrowHeadLength(), headLength, 1e-9);
    }
}

// Dashes belong to the shaft, in stroke widths; an unknown style is stored
// and keeps the dash.
TEST(KLStraightArrow, StrokeStylesDashTheShaft)
{
    std::shared_ptr<KLStraightArrow> arrow = straightArrow({ 0, 0 }, { 100, 0 }, 4);
    // At width 4, a pattern of 20 is five stroke widths, and 2 and 6 are a half and one and a
    // half. The order counts: style 5 is the unknown one and must come right after style 1, whose
    // dash it is expected to keep.
    const std::pair<qint64, QList<qreal>> cases[] = { { 1, { 20, 20 } }, { 5, { 20, 20 } }, { 2, { 2, 6 } }, { 0, {} } };
    for (const auto &[style, onAndOff] : cases) {
        SCOPED_TRACE(style);
        arrow->setStrokeStyle(style);
        EXPECT_EQ(arrow->strokeStyle(), style);
        platform::BezierPath shaft = arrow->transformedPath();
        // The dash is measured in stroke widths, so the line width is set on this path before the
        // dash is applied to it.
        shaft.setLineWidth(arrow->strokeWidth());
        arrow->arrowStroke()->dash()->applyToPath(shaft);
        EXPECT_EQ(shaft.lineDash().pattern, onAndOff);
    }
}

TEST(KLStraightArrow, TheSecondHeadComesAndGoesWithUndo)
{
    std::shared_ptr<KLStraightArrow> arrow = straightArrow({ 0, 0 }, { 100, 0 });
    auto undo = std::make_shared<KLUndoManager>();
    arrow->setCurrentUndoManager(undo);
    arrow->setDoubleEndArrowCheck(true);
    EXPECT_EQ(arrow->arrowStroke()->arrowHeadAtStart(), 1);
    // One undo takes back both the flag and the head at the start; the head at the end was never
    // part of the change.
    undo->undo();
    EXPECT_FALSE(arrow->doubleEndArrowCheck());
    EXPECT_EQ(arrow->arrowStroke()->arrowHeadAtStart(), 0);
    EXPECT_EQ(arrow->arrowStroke()->arrowHeadAtEnd(), 1);
}

// The heads are part of the arrow: a click on a head away from the shaft is
// a body hit; the ends are the body's knobs.
TEST(KLStraightArrow, AHeadIsHit)
{
    std::shared_ptr<KLStraightArrow> arrow = straightArrow({ 0, 0 }, { 200, 0 }, 3, true);
    // This point is 12 behind the tip. At width 3 the head opens at 22.5° to a side, so it reaches
    // about 5 from the axis there and covers an offset of 4, while the shaft alone reaches 1.5.
    EXPECT_EQ(arrow->hitTest({ 188, 4 }), KLDrawableObject::kHitBody);
    EXPECT_EQ(arrow->hitTest({ 12, -4 }), KLDrawableObject::kHitBody);
    // In the middle there is no head, and 5 is too far from the shaft to count as a hit.
    EXPECT_EQ(arrow->hitTest({ 100, 5 }), KLDrawableObject::kHitNone);
    // The exact end lies on the head too, but the knob goes first.
    EXPECT_EQ(arrow->hitTest({ 200, 0 }), KLDrawableObject::kHitResizeKnob);
    EXPECT_EQ(arrow->cursorAtPoint({ 188, 4 }).shape(), Qt::OpenHandCursor);
}

// Setting another shaft kind on an arrow keeps where it lies and its
// shadow: a cornered shaft runs between the straight one's ends. A type of
// the same kind keeps the shaft as it is.
TEST(KLStraightArrow, ChangingTheShaftKeepsTheArrowInPlace)
{
    std::shared_ptr<KLStraightArrow> arrow = straightArrow({ 10, 20 }, { 210, 70 });
    arrow->setShadowCheck(true);
    arrow->setHorizontalOffset(4);
    // The straight body is replaced by one of another class, so ends, shadow and arrow stroke have
    // to be carried over to it.
    arrow->setArrowType(KLStraightArrow::kSharpCorneredShaft);
    const auto *cornered = dynamic_cast<const KLCorneredLine *>(arrow->arrowBody());
    ASSERT_TRUE(cornered);
    EXPECT_EQ(cornered->lineType(), KLLineObject::kSharpCorneredLine);
    QPointF start;
    // The first element of the path is the point it starts from.
    arrow->transformedPath().elementAt(0, &start);
    EXPECT_NEAR(start.x(), 10, 1e-9);
    EXPECT_NEAR(start.y(), 20, 1e-9);
    EXPECT_NEAR(arrow->transformedPath().currentPoint().x(), 210, 1e-9);
    EXPECT_TRUE(arrow->shadowCheck());
    EXPECT_EQ(arrow->horizontalOffset(), 4);
    EXPECT_TRUE(arrow->arrowStroke());

    arrow->setArrowType(KLStraightArrow::kRoundCorneredShaft);
    // Both cornered kinds share a class, so the body must be the very same object with only its
    // line type changed.
    EXPECT_EQ(arrow->arrowBody(), cornered);
    EXPECT_EQ(cornered->lineType(), KLLineObject::kRoundCorneredLine);
    // This replaces the body again, so the cornered pointer is not used after this line.
    arrow->setArrowType(KLStraightArrow::kStraightShaft);
    ASSERT_TRUE(dynamic_cast<const KLStraightLine *>(arrow->arrowBody()));
    EXPECT_NEAR(arrow->knobPoint(KLStraightLine::kEndKnob).x(), 210, 1e-9);
    EXPECT_NEAR(arrow->knobPoint(KLStraightLine::kEndKnob).y(), 70, 1e-9);
    EXPECT_EQ(arrow->arrowStroke()->arrowHeadAtEnd(), 1);
}

TEST(KLStraightArrow, AZeroSideReachesTheBodyAsOne)
{
    std::shared_ptr<KLStraightArrow> arrow = straightArrow({ 0, 0 }, { 100, 0 });
    // Only the side that is 0 is raised: 0 by 30 comes back as 1 by 30.
    arrow->setSize({ 0, 30 });
    EXPECT_EQ(arrow->size(), QSizeF(1, 30));
}

// A copy has its own body, on the same undo manager: undoing the copy's
// move moves the copy back.
TEST(KLStraightArrow, ACopyHasItsOwnBodyOnTheSameUndoManager)
{
    std::shared_ptr<KLStraightArrow> arrow = straightArrow({ 0, 0 }, { 100, 50 }, 5, true);
    auto undo = std::make_shared<KLUndoManager>();
    arrow->setCurrentUndoManager(undo);
    const auto copy = std::dynamic_pointer_cast<KLStraightArrow>(arrow->copyWithZone());
    ASSERT_TRUE(copy);
    // Two separate bodies with equal paths: the copy must share the shape but not the object.
    EXPECT_NE(copy->arrowBody(), arrow->arrowBody());
    EXPECT_EQ(copy->transformedPath(), arrow->transformedPath());
    EXPECT_EQ(copy->arrowStroke()->arrowHeadAtStart(), 1);
    EXPECT_EQ(copy->strokeWidth(), 5);
    // Actions recorded so far are cleared, so the single undo below can only take back the copy's
    // move. The copy was never given an undo manager here; it must have taken over the one of the
    // original.
    undo->removeAllActions();
    copy->moveBy({ 10, 10 });
    undo->undo();
    // The original has not moved, so its path serves as the copy's earlier position.
    EXPECT_EQ(copy->transformedPath(), arrow->transformedPath());
}

// --- Smooth arrows --------------------------------------------------------------------------

// Another arrow type keeps the body and its knots; so do the two smooth
// kinds, which only set the body's line type.
TEST(KLSmoothArrow, ChangingTheTypeKeepsTheKnots)
{
    std::shared_ptr<KLSmoothArrow> arrow = smoothArrow({ { 0, 0 }, { 100, 50 }, { 200, 0 } });
    // Kept to compare identity: a body rebuilt with the same knots would not pass.
    const KLLineObject *body = arrow->arrowBody();
    // Type 12 rounds the body's line, and 11 after it has to make it straight again, so the order
    // shows that the line type is set both ways.
    for (const auto &[type, lineType] :
         { std::pair { 5, KLLineObject::kStraightLine }, { 12, KLLineObject::kRoundCorneredLine }, { 11, KLLineObject::kStraightLine } }) {
        SCOPED_TRACE(type);
        arrow->setArrowType(type);
        EXPECT_EQ(arrow->arrowType(), type);
        EXPECT_EQ(arrow->arrowBody(), body);
        EXPECT_EQ(arrow->smoothBody()->knotPoints().size(), 3);
        EXPECT_EQ(body->lineType(), lineType);
    }
    // Properties given again give the body one arrow stroke, not a second.
    arrow->setProperties({ { kArrowKey, 12 }, { kStrokeWidthKey, 2 } });
    EXPECT_EQ(body->lineDrawStyle()->getStyleList().size(), 1);
}

TEST(KLSmoothArrow, TheArrowIsDrawnAlongItsKnots)
{
    std::shared_ptr<KLSmoothArrow> arrow = smoothArrow({ { 0, 0 }, { 200, 0 } }, 4);
    arrow->setDoubleEndArrowCheck(true);
    // Width 4 gives a head 15 wide and 15 long by the stroke's formula. At 14 from the tip it
    // reaches 14 * 0.414, about 5.8 from the axis, so an offset of 5 is still on it.
    EXPECT_EQ(arrow->hitTest({ 186, 5 }), KLDrawableObject::kHitBody);
    EXPECT_EQ(arrow->hitTest({ 14, 5 }), KLDrawableObject::kHitBody);
    EXPECT_EQ(arrow->hitTest({ 100, 7 }), KLDrawableObject::kHitNone);
    EXPECT_EQ(arrow->hitTest({ 0, 0 }), KLDrawableObject::kHitControlPoint);
    EXPECT_EQ(arrow->objectStyleTags(), 120);
    // A locked arrow offers no control points, so the same place now counts as the body.
    arrow->setLockState(true);
    EXPECT_EQ(arrow->hitTest({ 0, 0 }), KLDrawableObject::kHitBody);
}

TEST(KLSmoothArrow, ACopyTakesCopiesOfTheKnots)
{
    std::shared_ptr<KLSmoothArrow> arrow = smoothArrow({ { 0, 0 }, { 100, 50 }, { 200, 0 } });
    const auto copy = std::dynamic_pointer_cast<KLSmoothArrow>(arrow->copyWithZone());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->smoothBody()->knotPoints().size(), 3);
    // Knots are held by pointer. Shared ones would let a change to the copy move the original,
    // which the move below makes sure of.
    EXPECT_NE(copy->smoothBody()->knotPoints().first(), arrow->smoothBody()->knotPoints().first());
    EXPECT_EQ(copy->transformedPath(), arrow->transformedPath());
    copy->moveBy({ 0, 10 });
    EXPECT_EQ(arrow->smoothBody()->knotPoints().first()->point, QPointF(0, 0));
    // Knots are numbered from 0, and the copy goes on counting after the three it took over.
    EXPECT_EQ(copy->addKnotPoint({ 300, 0 })->identifier, QStringLiteral("3"));
}

// The inspectors pair these key paths with their controls index by index.
TEST(Arrows, PublishTheInspectorsKeyPathsInOrder)
{
    // The whole list is compared, so a key added, dropped or moved fails even if its value can be
    // read.
    const QStringList expected { QStringLiteral("shadowColor"), QStringLiteral("horizontalOffset"),
                                 QStringLiteral("verticalOffset"), QStringLiteral("shadowOpacity"), QStringLiteral("shadowBlurRadius"),
                                 QStringLiteral("arrowType"), QStringLiteral("doubleEndArrowCheck"), QStringLiteral("strokeWidth"),
                                 QStringLiteral("strokeColor"), QStringLiteral("strokeStyle"), QStringLiteral("shadowCheck") };
    const std::shared_ptr<KLDrawableObject> arrows[] = { straightArrow({ 0, 0 }, { 9, 9 }),
                                                         smoothArrow({ { 0, 0 }, { 9, 9 } }), styledArrow({ 0, 0 }, { 9, 9 }) };
    for (const std::shared_ptr<KLDrawableObject> &arrow : arrows) {
        SCOPED_TRACE(arrow->className().toStdString());
        EXPECT_EQ(arrow->bindableKeyPaths(), expected);
        // A key must also give a value when read; the shadow colour is the one allowed to have
        // none on a fresh arrow.
        for (const QString &key : expected)
            EXPECT_TRUE(arrow->valueForKey(key).isValid() || key == u"shadowColor") << key.toStdString();
    }
}

// --- Styled arrows --------------------------------------------------------------------------

// The artwork's head is 44 wide in a template 200 wide: an arrow shorter
// than the template scales the head down.
TEST(KLStyledArrow, TheAutomaticHeadFollowsTheArtwork)
{
    // Half the template's length gives half the head, 44 * 100 / 200 = 22, and 150 gives 33.
    // Beyond 200 the head stays at 44 and only the tail gets longer.
    const std::pair<qreal, qreal> cases[] = { { 100, 22 }, { 150, 33 }, { 300, 44 } };
    for (const auto &[length, head] : cases) {
        SCOPED_TRACE(length);
        std::shared_ptr<KLStyledArrow> arrow = styledArrow({ 0, 0 }, { length, 0 });
        EXPECT_NEAR(arrow->headWidth(), head, 1e-4);
        // The knob sits on the axis one head width behind the tip, on a whole number.
        EXPECT_EQ(arrow->controlPoint(), QPointF(std::round(head), 0));
    }
}

// The control knob sets the head width from its place on the axis: at least
// 40, at most 40 % of the length; beyond either end nothing changes.
TEST(KLStyledArrow, TheControlKnobSetsTheHeadWidth)
{
    struct Drag
    {
        qreal length;
        QPointF to;
        qreal headWidth;
    };
    // The limits in order: 25 is raised to 40, with the sideways 30 ignored; at length 50 the
    // upper limit of 20 wins over the minimum of 40; 100 lies between 40 and 120 and is kept. The
    // last two are off the ends and leave the stored 0, the automatic head.
    const Drag drags[] = { { 200, { 25, 30 }, 40 }, { 50, { 25, 0 }, 20 }, { 300, { 100, -7 }, 100 }, { 200, { -20, 0 }, 0 }, { 200, { 230, 0 }, 0 } };
    for (const Drag &d : drags) {
        SCOPED_TRACE(d.to.x());
        std::shared_ptr<KLStyledArrow> arrow = styledArrow({ 0, 0 }, { d.length, 0 });
        arrow->moveControlPointPartCode(0, {}, d.to);
        EXPECT_EQ(arrow->storedHeadWidth(), d.headWidth);
    }
    std::shared_ptr<KLStyledArrow> locked = styledArrow({ 0, 0 }, { 200, 0 });
    locked->setLockState(true);
    // On an unlocked arrow of this length the drag would store 60, which is inside the limits.
    locked->moveControlPointPartCode(0, {}, { 60, 0 });
    EXPECT_EQ(locked->storedHeadWidth(), 0);
}

// A drag that starts within 10 points of the tip moves the tip; the end is
// tried next; anywhere else nothing moves.
TEST(KLStyledArrow, ResizingMovesTheEndNearTheDrag)
{
    struct Resize
    {
        QPointF from;
        QPointF to;
        QPointF start;
        QPointF end;
        bool moved;
    };
    // The nearness is tested for x and y apart: (9, 9) is about 12.7 away and still takes the tip,
    // while 10 along one axis is already too far. The end that is taken lands on the drag's target
    // itself, and the other stays.
    const Resize cases[] = {
        { { 9, 9 }, { -50, 0 }, { -50, 0 }, { 200, 0 }, true },
        { { 10, 0 }, { 0, 50 }, { 0, 0 }, { 200, 0 }, false },
        { { 195, -5 }, { 300, 10 }, { 0, 0 }, { 300, 10 }, true },
    };
    for (const auto &[from, to, start, end, moved] : cases) {
        SCOPED_TRACE(from.x());
        std::shared_ptr<KLStyledArrow> arrow = styledArrow({ 0, 0 }, { 200, 0 });
        EXPECT_EQ(arrow->resizeFromPoint(from, to, {}, 0), moved);
        EXPECT_EQ(arrow->startPoint(), start);
        EXPECT_EQ(arrow->endPoint(), end);
    }
}

TEST(KLStyledArrow, FlippingTurnsItAboutItsCentre)
{
    std::shared_ptr<KLStyledArrow> arrow = styledArrow({ 0, 0 }, { 200, 0 });
    auto undo = std::make_shared<KLUndoManager>();
    arrow->setCurrentUndoManager(undo);
    arrow->flipHorizontal();
    EXPECT_EQ(arrow->startPoint(), QPointF(200, 0));
    EXPECT_EQ(arrow->endPoint(), QPointF(0, 0));
    // Half a turn may be reported as plus or minus pi, and both mean the same direction.
    EXPECT_NEAR(std::abs(arrow->angle()), M_PI, 1e-9);
    // The points and the angle come back together in one step.
    undo->undo();
    EXPECT_EQ(arrow->startPoint(), QPointF(0, 0));
    EXPECT_EQ(arrow->angle(), 0);
}

// Read geometry rebuilds the points, the end on whole numbers; the fill
// colour of the element wins over its stroke colour.
TEST(KLStyledArrow, ReadGeometryPlacesThePoints)
{
    // The box is 100 long and turned by 1.5708, about a quarter turn, around its start. The end
    // works out near (9.9996, 110) and is expected at exactly (10, 110), so it must be rounded.
    const QList<std::shared_ptr<KLDrawableObject>> read = annotationtest::readAnnotations(annotationtest::container(
        QStringLiteral("<Annotation ClassName=\"KLStyledArrow\"><AnnotationProperty Shape_Location=\"{10, 10}\" "
                       "Shape_Size=\"{100, 1}\" Shape_RotationAngle=\"1.5708\" kStrokeColorKey=\"1 0 0 1\" "
                       "CommonStyle_FillColor=\"0 1 0 1\"/></Annotation>")));
    ASSERT_EQ(read.size(), 1);
    const auto arrow = std::dynamic_pointer_cast<KLStyledArrow>(read.first());
    EXPECT_EQ(arrow->startPoint(), QPointF(10, 10));
    EXPECT_EQ(arrow->endPoint(), QPointF(10, 110));
    EXPECT_EQ(arrow->strokeColor(), (platform::Color { 0, 1, 0, 1 }));
}

// The outline's tip lies on the start point and its tail ends on the end
// point, whatever the direction.
TEST(KLStyledArrow, TheOutlineRunsFromTheTipToTheEnd)
{
    // At 300 long the head has its full size, so the outline is as high as the artwork's head, 36.
    std::shared_ptr<KLStyledArrow> arrow = styledArrow({ 50, 50 }, { 350, 50 });
    const QRectF box = arrow->arrowShape().bounds();
    EXPECT_NEAR(box.x(), 50, 1e-3);
    EXPECT_NEAR(box.x() + box.width(), 350, 1e-3);
    EXPECT_NEAR(box.height(), 36, 1e-3);
    EXPECT_EQ(arrow->hitTest({ 200, 50 }), KLDrawableObject::kHitBody);
    // The outline's box reaches 18 from the axis, but the tail here is thinner than 6 to a side:
    // the hit test goes by the shape, not by its box.
    EXPECT_EQ(arrow->hitTest({ 200, 60 }), KLDrawableObject::kHitNone);
    EXPECT_EQ(arrow->hitTest({ 350, 50 }), KLDrawableObject::kHitResizeKnob);
    // The control knob is one head width behind the tip, at 50 + 44.
    EXPECT_EQ(arrow->hitTest({ 94, 50 }), KLDrawableObject::kHitControlPoint);
    EXPECT_EQ(arrow->objectStyleTags(), 4160);
    EXPECT_EQ(arrow->arrowType(), 13);
}

// --- The general arrow object ------------------------------------------------------------------

int fills(const KLArrowObject &arrow)
{
    int count = 0;
    // The style list holds fills and strokes side by side as alternatives of one variant, and only
    // the fills are counted.
    for (const KLStyle::Renderer &renderer : arrow.drawStyle()->getStyleList())
        count += std::holds_alternative<std::unique_ptr<KLFill>>(renderer);
    return count;
}

// Arrow types 7 to 10 are filled, 3 to 6 not; others leave the style; a
// stroke switched off keeps its colour and width.
TEST(KLArrowObject, TheArrowTypeChoosesTheFill)
{
    auto arrow = std::make_shared<KLArrowObject>();
    arrow->initWithLayer(nullptr, nullptr);
    // Initialising gives a default shape but no style; fill and stroke arrive with the properties.
    EXPECT_EQ(arrow->bezierPath().bounds(), QRectF(100, 100, 300, 300));
    EXPECT_TRUE(arrow->drawStyle()->getStyleList().empty());
    // Arrow type, the style expected afterwards and the number of fills. The style is set to 5
    // beforehand, so type 12 shows that it is left alone, while types 8 and 4 overwrite it with 1
    // and 0.
    const std::tuple<qint64, qint64, int> cases[] = { { 8, 1, 1 }, { 4, 0, 0 }, { 12, 5, 0 } };
    for (const auto &[type, style, filled] : cases) {
        SCOPED_TRACE(type);
        // A new object for each case, so a fill from one type cannot be counted for the next.
        auto made = std::make_shared<KLArrowObject>();
        made->initWithLayer(nullptr, nullptr);
        made->setStyle(5);
        made->setProperties({ { kArrowKey, type }, { kStrokeKey, true }, { kStrokeWidthKey, 3 } });
        EXPECT_EQ(made->style(), style);
        EXPECT_EQ(fills(*made), filled);
        // The stroke is the last entry of the list, after the fill where there is one.
        EXPECT_TRUE(std::holds_alternative<std::unique_ptr<KLStroke>>(made->drawStyle()->getStyleList().back()));
    }
    arrow->setProperties({ { kArrowKey, 4 }, { kStrokeKey, true }, { kStrokeWidthKey, 3 }, { kStrokeColorKey, kBlue } });
    // With the stroke off, the width of 9 given along with it must not be taken. The stroke stays
    // in the list, switched off, and no second one is added.
    arrow->setProperties({ { kArrowKey, 4 }, { kStrokeKey, false }, { kStrokeWidthKey, 9 } });
    EXPECT_NE(arrow->strokeWidth(), 9);
    EXPECT_FALSE(arrow->strokeCheck());
    EXPECT_EQ(arrow->drawStyle()->getStyleList().size(), 1);
}

} // namespace
