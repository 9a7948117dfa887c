/*
 * Exercises the shape that marks what is to be captured, both as drawn pixels and as answers to
 * hit tests and editing questions. A helper builds a shape over a fixed area, and drawing tests
 * paint it onto a half-transparent overlay, where alpha tells what happened. Areas clear their
 * inside and can be edited, while window and screen shapes cannot be edited.
 */
#include "shared/capture/KLCaptureShapeObject.h"

#include "shared/annotations/KLAnnotationKeys.h"

#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// With y up, bottom() is 30 + 60 = 90 and is the upper edge as seen on screen, while top() is the
// lower one.
const QRectF kArea(40, 30, 100, 60);

std::shared_ptr<KLCaptureShapeObject> captureShape(const QRectF &rect = kArea)
{
    auto shape = std::static_pointer_cast<KLCaptureShapeObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLCaptureShapeObject>()));
    // The shape starts as a unit rectangle and is placed by its centre, then scaled: centre (90,
    // 60) with size 100 × 60 gives kArea again.
    shape->moveToLocation(rect.center());
    shape->setSize(rect.size());
    shape->setCaptureProperties({ { kStyleKey, 1 }, { kFillStyleKey, 2 }, { kFillComposite, true }, { kStrokeKey, 1 } });
    return shape;
}

// A dimmed overlay of 200 × 150 points (y up) with the shape drawn over it.
QImage drawnOverDimming(KLCaptureShapeObject &shape)
{
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    // Alpha 128 is the reference for the tests: 0 means cleared, 128 untouched, and more means
    // something dark was drawn on top.
    image.fill(QColor(0, 0, 0, 128));
    {
        // The inner block ends the drawing on the image before it is returned.
        platform::GraphicsContext context(&image);
        platform::GraphicsContext::Scope current(context);
        shape.drawInRect(QRectF(0, 0, 200, 150));
    }
    return image;
}

// The pixel of a y-up point.
QRgb pixelAt(const QImage &image, const QPointF &point)
{
    // Image rows count downward, so y is flipped: in the 150 high image the point y = 10 is read
    // from row 139.
    return image.pixel(int(point.x()), image.height() - 1 - int(point.y()));
}

} // namespace

TEST(KLCaptureShapeObject, AnAreaClearsItsInsideAndOutlinesItself)
{
    const auto shape = captureShape();
    const QImage image = drawnOverDimming(*shape);
    EXPECT_EQ(qAlpha(pixelAt(image, kArea.center())), 0);
    EXPECT_EQ(qAlpha(pixelAt(image, { 10, 10 })), 128);
    // The outline just outside the edge is darker than the dimming.
    EXPECT_GT(qAlpha(pixelAt(image, { kArea.left() + 20, kArea.top() - 1 })), 128);
}

TEST(KLCaptureShapeObject, AScreenShapeWithoutStrokeDrawsNothing)
{
    const auto shape = captureShape();
    // A screen id in the info is enough to turn the shape into a screen object; there is no
    // separate flag.
    shape->setInfo({ { KLCaptureShapeObject::kScreenIdKey, 7 } });
    shape->setStrokeCheck(false);
    shape->setIsClosed(true);
    const QImage image = drawnOverDimming(*shape);
    // Compares the whole colour, not just alpha, with the original dimming: neither clearing nor
    // outline may have touched it.
    EXPECT_EQ(pixelAt(image, kArea.center()), qRgba(0, 0, 0, 128));
    EXPECT_EQ(pixelAt(image, kArea.topLeft()), qRgba(0, 0, 0, 128));
}

TEST(KLCaptureShapeObject, OnlyAreasAreEditable)
{
    struct Case
    {
        const char *name;
        bool window;
        bool screen;
        bool editable;
    };
    const Case cases[] = { { "area", false, false, true }, { "window", true, false, false }, { "screen", false, true, false } };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // A new shape for each case, so that the window flag or screen id of one case does not
        // reach the next.
        const auto shape = captureShape();
        shape->setIsWindowObject(test.window);
        if (test.screen)
            shape->setInfo({ { KLCaptureShapeObject::kScreenIdKey, 1 } });
        EXPECT_EQ(shape->isScreenObject(), test.screen);
        EXPECT_EQ(shape->isSelectable(), test.editable);
        EXPECT_EQ(shape->isDraggable(), test.editable);
        EXPECT_EQ(shape->isRotatable(), test.editable);
        EXPECT_EQ(shape->supportsMarchingAnts(), test.editable);
        // Holds for areas too, unlike the answers above.
        EXPECT_FALSE(shape->isBindable());
    }
}

TEST(KLCaptureShapeObject, TheCloseButtonWinsOverTheCornerKnob)
{
    const auto shape = captureShape();
    shape->setDrawKnobOutside(true);
    // The top-left corner on screen, (40, 90), where a corner knob and the close button compete.
    const QPointF corner(kArea.left(), kArea.bottom());
    EXPECT_NE(shape->hitTest(corner), KLCaptureShapeObject::kHitCloseButton);
    shape->setIsClosed(true);
    // Repeated on purpose: setting the same state again must not toggle it or disturb the button.
    shape->setIsClosed(true);
    EXPECT_TRUE(shape->isClosed());
    EXPECT_EQ(shape->closeButtonSize(), QSizeF(20, 20));
    EXPECT_EQ(shape->knobPoint(KLCaptureShapeObject::kCloseButtonKnob), corner);
    EXPECT_EQ(shape->hitTest(corner), KLCaptureShapeObject::kHitCloseButton);
    // The button of 20 × 20 sits at the corner, far from the centre (90, 60), which must still
    // count as the body.
    EXPECT_EQ(shape->hitTest(kArea.center()), KLDrawableObject::kHitBody);
    shape->setIsClosed(false);
    EXPECT_FALSE(shape->isClosed());
    // Without the closed state the corner no longer belongs to the button.
    EXPECT_NE(shape->hitTest(corner), KLCaptureShapeObject::kHitCloseButton);
}
