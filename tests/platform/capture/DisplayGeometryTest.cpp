/*
 * Checks the arithmetic that DisplayGeometry does on a list of displays, with no screen involved.
 * Display frames are in screen coordinates, with y upwards from the main display's bottom-left
 * corner. Global coordinates run downwards from its top-left corner, and overlay coordinates run
 * upwards from the bottom-left of the union of all displays. The tests build layouts with
 * display() and follow points, rectangles, mirror sets and picture pixels through them.
 */
#include "platform/capture/DisplayGeometry.h"

#include <gtest/gtest.h>

using platform::DisplayGeometry;

namespace {

// A mirrorOf of 0 means the display mirrors nothing, so the ids used here start at 1.
platform::Display display(quint32 id, QRectF frame, qreal scale = 1.0, bool isMain = false, quint32 mirrorOf = 0,
                          bool isInMirrorSet = false)
{
    platform::Display d;
    d.id = id;
    d.name = QStringLiteral("display %1").arg(id);
    d.frame = frame;
    d.scale = scale;
    d.isMain = isMain;
    d.mirrorOf = mirrorOf;
    // A mirroring display is in a set by definition; the one being mirrored has to be marked
    // through isInMirrorSet.
    d.isInMirrorSet = isInMirrorSet || mirrorOf != 0;
    return d;
}

// Two displays of height 1080, the second left of the main one.
DisplayGeometry mainWithLeft(qreal mainScale = 1.0)
{
    return DisplayGeometry({ display(1, { 0, 0, 1920, 1080 }, mainScale, true), display(2, { -1920, 0, 1920, 1080 }) });
}

} // namespace

TEST(DisplayGeometry, TransformsBetweenScreenGlobalAndOverlayCoordinates)
{
    const DisplayGeometry geometry = mainWithLeft();
    EXPECT_EQ(geometry.unionDisplayRect(), QRectF(-1920, 0, 3840, 1080));
    EXPECT_EQ(geometry.mainDisplayFrame(), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(geometry.unionRectInGlobalCoordinates(), QRectF(-1920, 0, 3840, 1080));

    struct Case
    {
        QPointF global;
        QPointF local;
    };
    // The union starts at x = -1920 and is 1080 high, so local is (x + 1920, 1080 - y): (100, 200)
    // becomes (2020, 880).
    for (const Case &c : { Case { { 100, 200 }, { 2020, 880 } }, Case { { -1920, 0 }, { 0, 1080 } },
                           Case { { 1919.5, 1079.5 }, { 3839.5, 0.5 } } }) {
        EXPECT_EQ(geometry.localTransform().transformPoint(c.global), c.local) << c.global.x() << "," << c.global.y();
        EXPECT_EQ(geometry.globalTransform().transformPoint(c.local), c.global);
        // The flip is its own inverse, y becoming 1080 - y, so applying it twice must return the
        // start.
        const QPointF flippedTwice
            = geometry.flipTransform().transformPoint(geometry.flipTransform().transformPoint(c.global));
        EXPECT_EQ(flippedTwice, c.global);
    }
    EXPECT_EQ(geometry.flipTransform().transformPoint({ 10, 30 }), QPointF(10, 1050));

    // A window 50 high whose top edge is 200 below the main display's top.
    const QRectF window(100, 200, 300, 50);
    // A rectangle's origin is its top edge in global coordinates but its bottom edge in the
    // overlay, so the height comes off as well: 1080 - 200 - 50 = 830.
    EXPECT_EQ(geometry.transformRectToView(window), QRectF(2020, 830, 300, 50));
    // Back from the overlay the origin is not moved by the height.
    EXPECT_EQ(geometry.transformRectFromView(QRectF(2020, 830, 300, 50)), QRectF(100, 250, 300, 50));
    // The origin lands at the window's place in the overlay less its global origin: 2020 - 100 =
    // 1920 and 830 - 200 = 630.
    const platform::AffineTransform draw = geometry.drawTransform(window);
    EXPECT_EQ(draw.transformPoint({ 0, 0 }), QPointF(1920, 630));
}

TEST(DisplayGeometry, FindsTheDisplayUnderAPoint)
{
    // A taller display right of the main one, their top edges level.
    const DisplayGeometry geometry({ display(1, { 0, 0, 1920, 1080 }, 1, true), display(7, { 1920, -360, 2560, 1440 }) });
    // The frame's top is at -360 + 1440 = 1080, level with the main display's top, so it has y = 0
    // in global coordinates.
    EXPECT_EQ(geometry.globalBounds(*geometry.display(7)), QRectF(1920, 0, 2560, 1440));

    struct Case
    {
        QPointF global;
        quint32 display;
        bool valid;
    };
    for (const Case &c : {
             Case { { 100, 100 }, 1, true },
             Case { { 2000, 1200 }, 7, true },
             Case { { 1920, 0 }, 7, true },    // the left edge belongs to the display
             Case { { 100, 1200 }, 1, false }, // below the main display: on no display, so the main one
             Case { { -5, -5 }, 1, false },
         }) {
        // displayAtPoint always has an answer here, falling back on the main display.
        // isDisplayValidAtPoint tells whether the point was really on one.
        EXPECT_EQ(geometry.displayAtPoint(c.global).id, c.display) << c.global.x() << "," << c.global.y();
        EXPECT_EQ(geometry.isDisplayValidAtPoint(c.global), c.valid);
    }
    // The rectangle spans x from 1900 to 1940 and so crosses the border at 1920.
    EXPECT_EQ(geometry.displaysInRect(QRectF(1900, 10, 40, 10)).size(), 2);

    // These points are in screen coordinates, so y = -100 lies on the taller display, which
    // reaches down to -360. Under the main display there is nothing, and unlike displayAtPoint
    // this does not fall back on it.
    EXPECT_EQ(geometry.displayRectInScreenCoordinatesForPoint({ 2000, -100 }), QRectF(1920, -360, 2560, 1440));
    EXPECT_EQ(geometry.displayRectInScreenCoordinatesForPoint({ 10, 10 }), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(geometry.displayRectInScreenCoordinatesForPoint({ 10, -100 }), std::nullopt);
    // Only the size counts, not the position. 1920 by 1440 takes its width from one display and
    // its height from the other, so it matches neither.
    EXPECT_TRUE(geometry.isEqualToScreen(QRectF(5, 5, 2560, 1440)));
    EXPECT_FALSE(geometry.isEqualToScreen(QRectF(0, 0, 1920, 1440)));
}

TEST(DisplayGeometry, CountsThePicturesTheDisplaysShow)
{
    // severalDisplays counts the displays, mirrors included; severalPictures asks whether they
    // show more than one distinct picture.
    struct Case
    {
        const char *what;
        QList<platform::Display> displays;
        bool severalDisplays;
        bool severalPictures;
    };
    const QRectF main(0, 0, 1920, 1080);
    const QList<Case> cases {
        { "one display", { display(1, main, 1, true) }, false, false },
        { "none", {}, false, false },
        { "side by side", { display(1, main, 1, true), display(2, { 1920, 0, 1920, 1080 }) }, true, true },
        { "the second mirrors the main display", { display(1, main, 1, true, 0, true), display(2, main, 1, false, 1) }, true, false },
        { "the main display mirrors the second",
          { display(1, main, 1, true, 2), display(2, main, 1, false, 0, true) },
          true,
          false },
        { "two mirroring each other beside the main display",
          { display(1, main, 1, true), display(2, { 1920, 0, 1920, 1080 }, 1, false, 0, true),
            display(3, { 1920, 0, 1920, 1080 }, 1, false, 2) },
          true,
          true },
        // A mirror of the main display must not hide a third display beside it.
        { "a mirror of the main display and one beside it",
          { display(1, main, 1, true, 0, true), display(2, main, 1, false, 1),
            display(3, { 1920, 0, 1920, 1080 }) },
          true,
          true },
    };
    for (const Case &c : cases) {
        const DisplayGeometry geometry(c.displays);
        EXPECT_EQ(geometry.checkForMultipleDisplays(), c.severalDisplays) << c.what;
        EXPECT_EQ(geometry.areMultipleScreensConnected(), c.severalPictures) << c.what;
    }
}

TEST(DisplayGeometry, KeepsAtMostEightDisplaysTheMainOneFirst)
{
    QList<platform::Display> many;
    // Ten displays with the main one fourth, so both the limit and the move to the front show.
    for (quint32 i = 1; i <= 10; ++i)
        many.append(display(i, { qreal(i) * 100, 0, 100, 100 }, 1, i == 4));
    const DisplayGeometry geometry(many);
    EXPECT_EQ(geometry.displayCount(), DisplayGeometry::kMaximumAllowedDisplays);
    EXPECT_EQ(geometry.mainDisplay().id, 4u);
    // An empty list still gives a display, with id 0, and an empty union.
    EXPECT_EQ(DisplayGeometry({}).mainDisplay().id, 0u);
    EXPECT_EQ(DisplayGeometry({}).unionDisplayRect(), QRectF());
}

TEST(DisplayGeometry, FindsARectangleInAPictureOfAllDisplays)
{
    const DisplayGeometry geometry = mainWithLeft();
    struct Case
    {
        QRectF rect;
        QSize image;
        QRect pixels;
    };
    // Pictures have y downwards from the union's top: x is -100 + 1920 = 1820 and y is 1080 - 100
    // = 980. A picture of twice the size doubles every number, a width of 10.5 is widened to 11
    // whole pixels, and a rectangle outside the union gives an empty one.
    for (const Case &c : {
             Case { { -100, 0, 200, 100 }, { 3840, 1080 }, { 1820, 980, 200, 100 } },
             Case { { -100, 0, 200, 100 }, { 7680, 2160 }, { 3640, 1960, 400, 200 } },
             Case { { -1920, 1000, 10.5, 80 }, { 3840, 1080 }, { 0, 0, 11, 80 } },
             Case { { 1900, 1070, 100, 100 }, { 3840, 1080 }, { 3820, 0, 20, 10 } }, // cut at the union's edge
             Case { { 5000, 0, 10, 10 }, { 3840, 1080 }, {} },
         })
        EXPECT_EQ(geometry.rectInUnionImage(c.rect, c.image), c.pixels) << c.rect.x() << "," << c.rect.y();
}

TEST(DisplayGeometry, AWindowPictureKeepsItsScaleOnlyOverADenseDisplay)
{
    const DisplayGeometry geometry = mainWithLeft(2.0);
    // The picture's scale of 2 is kept over the main display, which has scale 2, and drops to 1
    // over the left one, which has scale 1. A picture of scale 1 is not scaled up.
    EXPECT_EQ(geometry.windowImageScale(2.0, { 100, 100 }), 2.0);
    EXPECT_EQ(geometry.windowImageScale(2.0, { -100, 100 }), 1.0);
    EXPECT_EQ(geometry.windowImageScale(1.0, { 100, 100 }), 1.0);
}
