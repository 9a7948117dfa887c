#include "helper/capture/KLOverlayMapping.h"

#include <gtest/gtest.h>

namespace {

// Two displays side by side: 1280 × 720 points at (0, 0) and, right of it,
// 800 × 400 points (1200 × 600 pixels at a scale of 1.5) at (1280, 0).
const QRect kDesktop(0, 0, 2080, 720);
const QRect kLeft(0, 0, 1280, 720);
const QRect kRight(1280, 0, 800, 400);

struct PlaceCase
{
    const char *what;
    QRect window;        // where the window system put the overlay
    QPointF overlay;     // a point in overlay coordinates (y up)
    QPointF windowPoint; // where it lies in the window
};

class OverlayPlaceTest : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(OverlayPlaceTest, OverlayPointsLandWhereTheWindowReallyIs)
{
    const PlaceCase &c = GetParam();
    const QTransform toWindow = KLOverlayMapping::overlayToWindow(c.window, kDesktop);
    EXPECT_EQ(toWindow.map(c.overlay), c.windowPoint) << c.what;
    EXPECT_EQ(toWindow.inverted().map(c.windowPoint), c.overlay) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Places, OverlayPlaceTest,
    testing::Values(
        PlaceCase { "left display, its top-left corner", kLeft, { 0, 720 }, { 0, 0 } },
        PlaceCase { "left display, its bottom-left corner", kLeft, { 0, 0 }, { 0, 720 } },
        PlaceCase { "right display, a point inside", kRight, { 1380, 620 }, { 100, 100 } },
        PlaceCase { "right display's bottom, above the desktop's", kRight, { 1280, 320 }, { 0, 400 } },
        // An ordinary window a compositor placed below its title bar: the
        // drawing moves with the window, so the desktop stays in place.
        PlaceCase { "window placed below a title bar", QRect(2, 25, 1276, 693), { 102, 595 }, { 100, 100 } }));

struct PictureCase
{
    const char *what;
    QRect window;
    QRect pictureFrame; // the global frame the frozen picture shows
    qreal scale;        // its device pixels per point
    QRectF local;       // a part of the window
    QRectF pixels;      // the picture's pixels showing there
};

class OverlayPictureTest : public testing::TestWithParam<PictureCase>
{
};

TEST_P(OverlayPictureTest, FrozenPictureIsReadWhereTheWindowShowsIt)
{
    const PictureCase &c = GetParam();
    EXPECT_EQ(KLOverlayMapping::pictureSource(c.local, c.window, c.pictureFrame, c.scale), c.pixels) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OverlayPictureTest,
    testing::Values(
        PictureCase { "scale 1, the window on its frame", kLeft, kLeft, 1.0, { 10, 20, 100, 50 }, { 10, 20, 100, 50 } },
        PictureCase { "scale 1.5, the window on its frame", kRight, kRight, 1.5, { 10, 20, 100, 50 }, { 15, 30, 150, 75 } },
        PictureCase { "scale 2", kRight, kRight, 2.0, { 0, 0, 800, 400 }, { 0, 0, 1600, 800 } },
        // A window smaller and lower than its display shows the picture's
        // pixels below its top edge, not the picture squeezed into it.
        PictureCase { "window placed below a title bar", QRect(2, 25, 1276, 693), kLeft, 1.0, { 0, 0, 100, 100 }, { 2, 25, 100, 100 } },
        PictureCase { "scale 1.5, the window lower than its frame", QRect(1280, 32, 800, 368), kRight, 1.5, { 0, 0, 10, 10 }, { 0, 48, 15, 15 } }));

} // namespace
