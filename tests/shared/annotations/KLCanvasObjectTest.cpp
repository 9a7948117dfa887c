/*
 * Checks a canvas object that behaves as a drawable but differs in placement, hit testing and
 * undo. Each test builds its own canvas through one helper, changes it, then reads back the canvas
 * rectangle, the undo manager's state or the painted pixels. Tests of announced size changes
 * attach an observer before acting, because only notifications sent while it is registered are
 * collected. Drawing is checked by painting into an offscreen bitmap and sampling single pixels.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLCanvasObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::colourAt;

std::shared_ptr<KLCanvasObject> canvas(const QRectF &rect)
{
    // The unit rectangle is only the starting path; setCanvasRect then gives the object its real
    // size and centre.
    std::shared_ptr<KLCanvasObject> made = KLCanvasObject::withRect(KLDrawableObject::unitRectAtOrigin());
    made->setCanvasRect(rect);
    return made;
}

// Size notifications of one canvas, with their method key.
struct SizeNotifications
{
    // The observer is keyed on the address of the KLDrawableObject base, so the cast must give the
    // pointer the sender posts with. The callback captures this, so the struct has to stay where
    // it was built.
    explicit SizeNotifications(const KLCanvasObject &canvas)
        : token(platform::NotificationCenter::defaultCenter().addObserver(
            kDocumentUpdateSizeNotification, static_cast<const KLDrawableObject *>(&canvas),
            [this](const platform::Notification &notification) {
                // A notification without the key still adds an entry, an invalid QVariant, so the
                // list also counts the notifications.
                methods.append(notification.userInfo.value(kDocumentUpdateSizeMethodKey));
            }))
    {
    }
    platform::ObserverToken token;
    QVariantList methods;
};

TEST(KLCanvasObject, TheCanvasRectangleStartsOnWholePoints)
{
    std::shared_ptr<KLCanvasObject> made = canvas({ 0, 0, 201, 101 });
    EXPECT_EQ(made->location(), QPointF(100.5, 50.5));
    EXPECT_EQ(made->getCanvasRect(), QRectF(0, 0, 201, 101));
    // Half of 201 by 101 is 100.5 by 50.5, so this centre puts the corner at -0.1, -0.1. The
    // expected origin of -1, -1 shows rounding down; rounding towards zero would give 0, 0.
    made->moveToLocation({ 100.4, 50.4 });
    EXPECT_EQ(made->getCanvasOrigin(), QPointF(-1, -1));
}

// A knob drag that would leave 1 point or less is refused and put back, and
// announced as any other resize.
TEST(KLCanvasObject, AResizeToOnePointOrLessIsRefused)
{
    std::shared_ptr<KLCanvasObject> made = canvas({ 0, 0, 100, 80 });
    const SizeNotifications notifications(*made);
    const QPointF right = made->knobPoint(8);
    // Moving the right edge 99.5 to the left would leave a width of 0.5. The second drag leaves 50
    // and passes.
    EXPECT_FALSE(made->resizeFromPoint(right, right - QPointF(99.5, 0), {}, 128));
    EXPECT_EQ(made->getCanvasRect(), QRectF(0, 0, 100, 80));
    EXPECT_TRUE(made->resizeFromPoint(right, right - QPointF(50, 0), {}, 128));
    EXPECT_EQ(made->getCanvasRect(), QRectF(0, 0, 50, 80));
    EXPECT_EQ(notifications.methods, (QVariantList { QVariant(), QVariant() }));
}

TEST(KLCanvasObject, BoundsChangesUndoAndAnnounceTheirMethod)
{
    std::shared_ptr<KLCanvasObject> made = canvas({ 0, 0, 100, 80 });
    auto undo = std::make_shared<KLUndoManager>();
    made->setCurrentUndoManager(undo);
    const SizeNotifications notifications(*made);
    made->updateCanvasBounds({ -10, -10, 300, 200 });
    EXPECT_EQ(made->getCanvasRect(), QRectF(-10, -10, 300, 200));
    undo->undo();
    EXPECT_EQ(made->getCanvasRect(), QRectF(0, 0, 100, 80));
    ASSERT_EQ(notifications.methods.size(), 2);
    // The undo goes through the same announcement as the change itself, so both entries carry
    // method 1.
    for (const QVariant &method : notifications.methods)
        EXPECT_EQ(method, QVariant(qulonglong(1)));
}

TEST(KLCanvasObject, ColourChangesRegisterOncePerChange)
{
    std::shared_ptr<KLCanvasObject> made = canvas({ 0, 0, 100, 80 });
    auto undo = std::make_shared<KLUndoManager>();
    made->setCurrentUndoManager(undo);
    made->setCanvasColor(platform::Color { 1, 0, 0, 1 });
    // Setting the same colour again must register nothing: a single undo has to reach the unset
    // colour and leave the stack empty.
    made->setCanvasColor(platform::Color { 1, 0, 0, 1 });
    undo->undo();
    EXPECT_FALSE(made->canvasColor());
    EXPECT_FALSE(undo->canUndo());
}

TEST(KLCanvasObject, IsHitAsACanvasAndKeepsNoToolOrPlace)
{
    std::shared_ptr<KLCanvasObject> made = canvas({ 0, 0, 400, 300 });
    // With rotation off, the corner knob answers as a resize knob.
    made->setRotatebleWithKnobs(KLDrawableObject::kNoRotation);
    EXPECT_EQ(made->hitTest({ 200, 150 }), KLDrawableObject::kHitCanvasBody);
    EXPECT_EQ(made->hitTest(made->knobPoint(64)), KLDrawableObject::kHitResizeKnob);
    EXPECT_EQ(made->hitTest({ 500, 150 }), KLDrawableObject::kHitNone);
    made->setToolId(QStringLiteral("1001"));
    EXPECT_TRUE(made->toolId().isEmpty());
    // The move is ignored, so the rectangle still starts at 0, 0.
    made->moveBy({ 10, 10 });
    EXPECT_EQ(made->getCanvasRect(), QRectF(0, 0, 400, 300));
    EXPECT_FALSE(made->supportsCopy() || made->supportsDelete() || made->isDraggable() || made->isRotatable());
}

// The checkerboard shows through a transparent background; the colour
// covers the canvas rectangle only.
TEST(KLCanvasObject, DrawsTheCheckerboardAndItsColour)
{
    std::shared_ptr<KLCanvasObject> made = canvas({ 0, 0, 64, 64 });
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(80, 80);
    {
        // The drawing call takes no context, so the bitmap has to be made current for as long as
        // the scope lives.
        const platform::GraphicsContext::Scope scope(*bitmap);
        made->drawCheckerBoardInRect(made->getCanvasRect());
    }
    const QImage checkers = bitmap->makeImage();
    const QColor first = colourAt(checkers, 2, 2);
    const QColor second = colourAt(checkers, 10, 2);
    // Either colour may come first. The samples at 2, 10 and 18 alternate, and the diagonal
    // neighbour at 10, 10 matches the first, as squares of 8 points do.
    EXPECT_TRUE((first == QColor(255, 255, 255) && second == QColor(204, 204, 204))
                || (first == QColor(204, 204, 204) && second == QColor(255, 255, 255)));
    EXPECT_EQ(colourAt(checkers, 10, 10), first);
    EXPECT_EQ(colourAt(checkers, 18, 2), first);
    EXPECT_EQ(colourAt(checkers, 70, 70).alpha(), 0);

    made->setCanvasColor(platform::Color { 0, 0, 1, 0.5 });
    std::unique_ptr<platform::BitmapContext> coloured = annotationtest::bitmap(80, 80);
    {
        const platform::GraphicsContext::Scope scope(*coloured);
        // An empty rectangle still paints the whole canvas.
        made->drawInRect({});
    }
    const QImage colour = coloured->makeImage();
    // Half of 255 is 127.5, so a difference of one is allowed. Blue reads 255, not about 128,
    // because the sampled colour is not multiplied by its alpha.
    EXPECT_NEAR(colourAt(colour, 2, 2).alpha(), 128, 1);
    EXPECT_EQ(colourAt(colour, 2, 2).blue(), 255);
    EXPECT_EQ(colourAt(colour, 70, 70).alpha(), 0);
}

} // namespace
