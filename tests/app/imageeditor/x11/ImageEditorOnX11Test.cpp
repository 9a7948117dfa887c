/*
 * Shows the saved capture in a real window and checks by colour where its parts land, first at fit
 * and then at 100 %. The fixture has opened the editor by the time the test body runs. Points are
 * given in document coordinates, whose y grows upwards, and are mapped to pixels with the editor's
 * current zoom and scroll position.
 */
#include "ImageEditorOnX11.h"

namespace {

TEST_F(ImageEditorOnX11, ShowsThePictureAndItsAnnotationAtActualSizeAndAtFit)
{
    // A picture larger than the window opens at fit.
    const double fit = controller.zoomToFitRatio();
    ASSERT_LT(fit, 100);
    EXPECT_EQ(controller.imageScaleFactor(), fit);
    const QImage fitted = photograph(QStringLiteral("editor-fit"));
    expectColourAt(fitted, QPointF(300, 500), kLeftColour);
    expectColourAt(fitted, QPointF(1300, 800), kRightColour);
    expectColourAt(fitted, kStickerCentre, kStickerColour);
    // y = 950 lies in the green band and y = 50 does not; a picture drawn upside down would fail
    // both checks.
    expectColourAt(fitted, QPointF(300, kPictureSize.height() - kTopBand / 2), kTopColour);
    expectColourAt(fitted, QPointF(300, kTopBand / 2), kLeftColour);
    // The canvas is centred: the same margin on both sides.
    const QPoint left = *onScreen(QPointF(0, 500));
    const QPoint right = *onScreen(QPointF(kPictureSize.width(), 500));
    const QRect viewport = inPhotograph(*controller.editorView()->parentWidget());
    // left + width is used because QRect::right() is one pixel less. Two pixels allow for
    // rounding.
    EXPECT_LE(std::abs((left.x() - viewport.left()) - (viewport.left() + viewport.width() - right.x())), 2);

    // Checks on the fitted photograph must come before this, since points are mapped with the zoom
    // of the moment.
    controller.actualSize();
    EXPECT_EQ(controller.imageScaleFactor(), 100);
    scrollToShow(kStickerCentre);
    const QImage actual = photograph(QStringLiteral("editor-100"));
    expectColourAt(actual, kStickerCentre, kStickerColour);
    // The sticker reaches 60 from its centre, so 70 is just past its edge.
    expectColourAt(actual, kStickerCentre + QPointF(70, 0), kRightColour);
    // One image pixel per pixel: the sticker is 120 pixels wide on screen.
    const std::optional<QPoint> stickerLeft = onScreen(kStickerCentre - QPointF(59, 0));
    const std::optional<QPoint> stickerRight = onScreen(kStickerCentre + QPointF(59, 0));
    ASSERT_TRUE(stickerLeft && stickerRight);
    EXPECT_EQ(stickerRight->x() - stickerLeft->x(), 118);
    EXPECT_TRUE(near(actual.pixelColor(*stickerLeft), kStickerColour));
    EXPECT_TRUE(near(actual.pixelColor(*stickerRight), kStickerColour));
}

} // namespace
