/*
 * Tests how a shape's handles, called knobs here, drive resizing, rotation, hit testing, cursors
 * and drawing. Knobs are named by single-bit codes, which lets masks choose the active ones. A
 * resize takes two of them: the dragged handle, and the opposite one as the anchor that stays put.
 * Most checks place a rectangle by centre and size, ask it for a knob's point, act at that point
 * and compare the result with coordinates worked out by hand.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLShapeObject.h"

#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace {

using annotationtest::expectNear;

// Starts from a unit rectangle at the origin, so the size given is also its scale and the location
// is its centre. A negative width or height gives a mirrored shape, and the angle is in degrees.
std::shared_ptr<KLShapeObject> filledRectangle(const QPointF &centre, const QSizeF &size, qreal angle = 0)
{
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setProperties({ { QStringLiteral("kFillStyleKey"), 2 }, { QStringLiteral("kStyleKey"), 1 } });
    shape->moveToLocation(centre);
    shape->setSize(size);
    shape->rotateByAngle(angle);
    return shape;
}

// One drag and its outcome: the code of the handle that stays, how far the opposite handle is
// moved, and the size and centre expected afterwards. Every case starts from a 100 by 50 rectangle
// centred at (50, 25), which spans (0, 0) to (100, 50).
struct ResizeCase
{
    qint64 anchor;
    bool aspect;
    QPointF movement;
    QSizeF size;
    QPointF centre;
};

// Answers yes to the aspect question, so that a drag on an edge handle takes the path that changes
// both dimensions.
class AspectRectangle : public KLShapeObject
{
public:
    bool isAspectRatioResize() const override { return true; }
};

// A resize moves the dragged handle with the mouse and keeps the anchor (the
// opposite handle) where it is; edge handles change one dimension, or both
// by the same amount with aspect.
TEST(Knobs, ResizeAgainstTheOppositeHandle)
{
    // In the first row the anchor is the corner (0, 0) and the corner (100, 50) is dragged to
    // (110, 70), which gives that size and a centre at half of it. In the third row only the 20
    // along y counts: the height grows from 50 to 70, the width by the same 20 to 120, and the
    // centre stays at x = 50.
    const ResizeCase cases[] = {
        { 1, false, { 10, 20 }, { 110, 70 }, { 55, 35 } },
        { 2, false, { 10, 20 }, { 100, 70 }, { 50, 35 } },
        { 2, true, { 10, 20 }, { 120, 70 }, { 50, 35 } },
        { 4, false, { -10, 20 }, { 110, 70 }, { 45, 35 } },
        { 8, false, { -10, 20 }, { 110, 50 }, { 45, 25 } },
        { 8, true, { -10, 20 }, { 110, 60 }, { 45, 25 } },
        { 16, false, { 10, -20 }, { 110, 70 }, { 55, 15 } },
        { 32, false, { 10, -20 }, { 100, 70 }, { 50, 15 } },
        { 64, false, { -10, -20 }, { 110, 70 }, { 45, 15 } },
        { 128, false, { 10, 20 }, { 110, 50 }, { 55, 25 } },
        { 128, true, { 10, 20 }, { 110, 60 }, { 55, 25 } },
        // Past the anchor the object mirrors.
        { 1, false, { -130, 0 }, { -30, 50 }, { -15, 25 } },
    };
    for (const ResizeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << (c.aspect ? " aspect" : ""));
        std::shared_ptr<KLShapeObject> shape = c.aspect ? std::make_shared<AspectRectangle>() : filledRectangle({}, {});
        // The subclass object is constructed directly and not through withRect, so it has to be
        // given its path and fill here.
        if (c.aspect) {
            shape->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
            shape->setProperties({ { QStringLiteral("kFillStyleKey"), 2 } });
        }
        shape->moveToLocation({ 50, 25 });
        shape->setSize({ 100, 50 });
        // Both points are read before the resize; afterwards the same knobs would answer with
        // their new places.
        const QPointF anchor = shape->knobPoint(c.anchor);
        const QPointF from = shape->knobPoint(shape->partcodeOppositeKnob(c.anchor));
        EXPECT_TRUE(shape->resizeFromPoint(from, from + c.movement, {}, c.anchor));
        EXPECT_EQ(shape->size(), c.size);
        expectNear(shape->location(), c.centre);
        // The mask 1 | 4 | 16 | 64 picks the corner handles. The aspect rows all use edge anchors,
        // so those rest on the size and centre checks alone.
        if (!c.aspect || c.anchor & (1 | 4 | 16 | 64))
            expectNear(shape->knobPoint(c.anchor), anchor);
    }
}

// Turned and mirrored objects resize in their own frame: the anchor stays.
TEST(Knobs, TurnedAndMirroredObjectsKeepTheAnchor)
{
    for (const QSizeF size : { QSizeF(100, 50), QSizeF(-100, 50), QSizeF(100, -50) }) {
        for (qreal angle : { 0.0, 30.0, 135.0 }) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " at " << angle);
            std::shared_ptr<KLShapeObject> shape = filledRectangle({ 200, 100 }, size, angle);
            // Starts at 0, which is no handle's code, so the check for 1 also shows that the call
            // wrote its result.
            qint64 anchorCode = 0;
            const QPointF dragged = shape->knobPoint(64);
            const QPointF anchor = shape->getResizeAnchorForPoint(dragged, &anchorCode);
            EXPECT_EQ(anchorCode, 1);
            expectNear(anchor, shape->knobPoint(1));
            shape->resizeFromPoint(dragged, dragged + QPointF(17, -9), {}, anchorCode);
            expectNear(shape->knobPoint(1), anchor);
            // Checking both ends of the diagonal shows that the movement, given in canvas
            // coordinates, is followed exactly even when the shape is turned or mirrored.
            expectNear(shape->knobPoint(64), dragged + QPointF(17, -9));
        }
    }
}

// One hit test: the selection mode, the masks of handles that may resize and rotate, the place to
// hit and the answer. A mask of 255 covers the eight handle codes 1 to 128.
struct HitCase
{
    const char *name;
    qint32 mode;
    qint64 resizeKnobs;
    qint64 rotateKnobs;
    qint64 knob; // the point: on this knob; 0 inside the body, −1 far away
    qint64 expected;
};

// Handles win over the body; rotation knobs answer 5 in every mode, handles
// 2 in resize mode and 5 in rotate mode; no rotation means no rotation knobs.
TEST(Knobs, HitTestAnswers)
{
    // A handle that is masked out does not block what lies under it: knob 2 sits on the body's
    // edge, so the answer falls through to 4. Knob 1024 lies outside the body, so without rotation
    // nothing is left to hit and the answer is 0.
    const HitCase cases[] = {
        { "resize handle", 0, 255, 255, 64, 2 },
        { "rotation knob", 0, 255, 255, 1024, 5 },
        { "body", 0, 255, 255, 0, 4 },
        { "miss", 0, 255, 255, -1, 0 },
        { "no rotation", 0, 255, 65536, 1024, 0 },
        { "rotate mode handle", 1, 255, 255, 2, 5 },
        { "no resize handles", 0, 0, 255, 2, 4 },
        { "corner resize mode", 2, 255, 255, 64, 2 },
        { "handle outside the mask", 0, 1, 255, 2, 4 },
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KLShapeObject> shape = filledRectangle({ 100, 100 }, { 100, 60 });
        shape->setResizableWithKnobs(c.resizeKnobs);
        shape->setRotatebleWithKnobs(c.rotateKnobs);
        shape->changeSelectionKnobTo(c.mode);
        // The body point (120, 110) is 20 points from the nearest handle, at (100, 130), and so
        // clear of its 12-point square.
        const QPointF point = c.knob > 0 ? shape->knobPoint(c.knob) : c.knob == 0 ? QPointF(120, 110)
                                                                                  : QPointF(900, 900);
        EXPECT_EQ(shape->hitTest(point), c.expected);
    }
}

TEST(Knobs, KnobAtPointWhenNoKnobIsHit)
{
    std::shared_ptr<KLShapeObject> shape = filledRectangle({ 100, 100 }, { 100, 60 });
    EXPECT_EQ(shape->knobAtPoint({ 120, 110 }), 8192);
    EXPECT_EQ(shape->knobAtPoint(shape->knobPoint(16)), 16);
    // The answer for a point on no knob depends on whether rotation is allowed, and the cursor
    // lookup has a value of its own. None of the three is a handle code, so callers can tell them
    // from a real hit.
    shape->setRotatebleWithKnobs(KLDrawableObject::kNoRotation);
    EXPECT_EQ(shape->knobAtPoint({ 120, 110 }), 256);
    EXPECT_EQ(shape->knobAtCursorPoint({ 120, 110 }), 131072);
}

// Knobs keep their size on screen: at zoom 2 they are half as large on the
// canvas; the rotation knobs sit 10 screen points outside the corners.
TEST(Knobs, KnobsKeepTheirScreenSizeAtAnyZoom)
{
    std::shared_ptr<KLShapeObject> shape = filledRectangle({ 100, 100 }, { 100, 60 });
    for (qreal zoom : { 0.5, 1.0, 2.0, 8.0 }) {
        SCOPED_TRACE(zoom);
        shape->setZoomFactor(zoom);
        // At zoom 2 the knob measures 6 by 6 on the canvas and the rotation knob sits at (155,
        // 135); at zoom 0.5 these become 24 by 24 and (170, 150).
        EXPECT_EQ(shape->knobRect(64).size(), QSizeF(12, 12) / zoom);
        expectNear(shape->knobPoint(1024), { 150 + 10 / zoom, 130 + 10 / zoom });
    }
    // The notification carries a percentage, so 200 becomes a factor of 2. The loop left the shape
    // at 8, so the value can only have come from the notification, with no call on the shape
    // itself.
    platform::NotificationCenter::defaultCenter().post(kZoomValuesDidChange, nullptr,
                                                       { { kZoomFactorKey, 200.0f } });
    EXPECT_EQ(shape->zoomFactor(), 2);
}

TEST(Knobs, RotatingByAKnobPointsItAtTheMouse)
{
    // In a square the corner knob lies at exactly 45 degrees from the centre, which keeps the
    // expected angles simple.
    std::shared_ptr<KLShapeObject> square = filledRectangle({ 100, 100 }, { 60, 60 });
    EXPECT_NEAR(square->angleOfKnob(1024), 45, 1e-4);
    // The mouse is at 90 degrees seen from the centre (100, 100), so the shape turns by 90 − 45 =
    // 45. The next point lies at 180 degrees and gives 180 − 45 = 135: the angle is set outright
    // and not added to the previous one.
    square->rotateWithKnob(1024, { 100, 200 });
    EXPECT_NEAR(square->angle(), 45, 1e-4);
    square->rotateWithKnob(1024, { 0, 100 });
    EXPECT_NEAR(square->angle(), 135, 1e-4);
}

// Mirroring moves the handles but not the cursor knobs; a locked object
// shows the arrow everywhere and the lock on its knobs.
TEST(Knobs, CursorsFollowHandlesModesAndLocks)
{
    std::shared_ptr<KLShapeObject> shape = filledRectangle({ 100, 100 }, { -100, 60 });
    // With a width of −100, handle 1 moves to 100 + 50 = 150, while pointForKnob still answers for
    // the unmirrored frame, 100 − 50 = 50.
    expectNear(shape->knobPoint(1), { 150, 70 });
    expectNear(shape->pointForKnob(1), { 50, 70 });

    const QImage northWest = KLKnob::imageNamed(QStringLiteral("cursor_NW-SE"));
    ASSERT_FALSE(northWest.isNull());
    // Both images are brought to one format first, so that the comparison is about pixels and not
    // about how they are stored.
    EXPECT_EQ(shape->cursorForKnob(64).pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              northWest.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(shape->cursorForKnob(64).hotSpot(), QPoint(8, 8));
    // Equal cache keys mean that both cursors share the same pixmap, which is stricter than having
    // equal pixels.
    EXPECT_EQ(shape->cursorForKnob(128).pixmap().cacheKey(),
              KLDrawableObject::getCursorForKey(QStringLiteral("E-W")).pixmap().cacheKey());
    EXPECT_EQ(shape->cursorAtPoint({ 100, 100 }).shape(), Qt::OpenHandCursor);

    shape->setLockState(true);
    EXPECT_EQ(shape->cursorForKnob(64).shape(), Qt::ArrowCursor);
    EXPECT_EQ(shape->selectionKnob()->image().cacheKey(), KLKnob::imageNamed(QStringLiteral("Lock")).cacheKey());

    EXPECT_EQ(KLDrawableObject::getCursorForKey(QStringLiteral("NoSuchCursor")).shape(), Qt::ArrowCursor);
    // Asked twice on purpose: an unknown name has to give the arrow on the repeated lookup as well
    // as on the first.
    EXPECT_EQ(KLDrawableObject::getCursorForKey(QStringLiteral("NoSuchCursor")).shape(), Qt::ArrowCursor);
}

// The knob pictures are drawn at their size in screen points, whatever the zoom.
TEST(Knobs, SelectedObjectsDrawTheirHandles)
{
    std::shared_ptr<KLShapeObject> shape = filledRectangle({ 50, 50 }, { 60, 40 });
    shape->setZoomFactor(2);
    shape->changeKnobDrawingToMakeRetinaCompatible(false);
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(200, 200);
    // The context's scale has to match the zoom factor set above. The knobs are halved on the
    // canvas and doubled again here, which brings them back to 12 pixels.
    bitmap->scale(2, 2);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        shape->drawSelectedState();
    }
    const QImage image = bitmap->makeImage();
    // The handle 1 at (20, 30) on the canvas, (40, 60) on the device: 12 pixels.
    EXPECT_GT(annotationtest::colourAt(image, 40, 60).alpha(), 0);
    // Centred on (40, 60), the 12-pixel picture reaches from 34 to 46 and from 54 to 66, so (35,
    // 55) is just inside its corner and (33, 53) just outside.
    EXPECT_GT(annotationtest::colourAt(image, 35, 55).alpha(), 0);
    EXPECT_EQ(annotationtest::colourAt(image, 33, 53).alpha(), 0);
    // This is the shape's centre on the device; it stays empty because drawing the selected state
    // paints the knobs and not the filled body.
    EXPECT_EQ(annotationtest::colourAt(image, 100, 100).alpha(), 0);
}

} // namespace
