#include "platform/capture/NativeSpace.h"

#include <gtest/gtest.h>

using platform::NativeDisplay;
using platform::NativeSpace;

namespace {

NativeDisplay native(quint32 id, QRect pixels, qreal scale = 1.0, bool primary = false)
{
    return { id, QStringLiteral("output %1").arg(id), pixels, scale, primary };
}

} // namespace

TEST(NativeSpace, PutsTheOriginAtThePrimaryDisplaysBottomLeftCorner)
{
    // The primary display is the right one of two; a third, taller one
    // below-left of both.
    const NativeSpace space({ native(2, { 0, 0, 1920, 1080 }), native(1, { 1920, 0, 1920, 1080 }, 1, true),
                              native(3, { 0, 1080, 1280, 1440 }) });
    ASSERT_EQ(space.displays().size(), 3);
    EXPECT_EQ(space.displays().at(0).id, 1u);
    EXPECT_TRUE(space.displays().at(0).isMain);
    EXPECT_EQ(space.displays().at(0).frame, QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(space.displays().at(1).frame, QRectF(-1920, 0, 1920, 1080));
    EXPECT_EQ(space.displays().at(2).frame, QRectF(-1920, -1440, 1280, 1440));

    struct Case
    {
        QPointF pixel;
        QPointF point;
    };
    for (const Case &c : { Case { { 1920, 0 }, { 0, 1080 } }, Case { { 0, 0 }, { -1920, 1080 } },
                           Case { { 2000.5, 1079 }, { 80.5, 1 } }, Case { { 10, 2000 }, { -1910, -920 } } }) {
        EXPECT_EQ(space.pointFromNative(c.pixel), c.point) << c.pixel.x() << "," << c.pixel.y();
        EXPECT_EQ(space.pointToNative(c.point), c.pixel);
    }
    EXPECT_EQ(space.rectFromNative(QRectF(1920, 1000, 100, 80)), QRectF(0, 0, 100, 80));
    EXPECT_EQ(space.rectToNative(QRectF(0, 0, 100, 80)), QRect(1920, 1000, 100, 80));
}

TEST(NativeSpace, CountsPointsOnADisplayOfTwoPixelsEach)
{
    // A 2× display as the primary one and a 1× display right of it.
    const NativeSpace space({ native(1, { 0, 0, 3840, 2160 }, 2, true), native(2, { 3840, 0, 1920, 1080 }) });
    EXPECT_EQ(space.displays().at(0).frame, QRectF(0, 0, 1920, 1080));
    // The 1× display keeps the place of its top-left corner.
    EXPECT_EQ(space.displays().at(1).frame, QRectF(3840, 0, 1920, 1080));

    // 100 × 50 points of the 2× display are 200 × 100 pixels.
    EXPECT_EQ(space.rectToNative(QRectF(0, 0, 100, 50)), QRect(0, 2060, 200, 100));
    EXPECT_EQ(space.rectFromNative(QRectF(0, 2060, 200, 100)), QRectF(0, 0, 100, 50));
    EXPECT_EQ(space.pointToNative({ 10, 1070 }), QPointF(20, 20));
    EXPECT_EQ(space.pointToNative({ 3850, 1070 }), QPointF(3850, 10));
    EXPECT_EQ(space.scaleAtPoint({ 10, 10 }), 2.0);
    EXPECT_EQ(space.scaleAtPoint({ 3850, 10 }), 1.0);
    // A part of a pixel grabs the whole pixel.
    EXPECT_EQ(space.rectToNative(QRectF(0.25, 0.25, 1, 1)), QRect(0, 2157, 3, 3));
}

TEST(NativeSpace, DisplaysShowingOnePictureFormAMirrorSet)
{
    const NativeSpace space({ native(5, { 0, 0, 1280, 1024 }, 1, true), native(6, { 0, 0, 1280, 1024 }),
                              native(7, { 1280, 0, 800, 600 }), native(8, { 0, 0, 1280, 1024 }) });
    const QList<platform::Display> &displays = space.displays();
    EXPECT_TRUE(displays.at(0).isInMirrorSet);
    EXPECT_EQ(displays.at(0).mirrorOf, 0u);
    EXPECT_EQ(displays.at(1).mirrorOf, 5u);
    EXPECT_FALSE(displays.at(2).isInMirrorSet);
    EXPECT_EQ(displays.at(3).mirrorOf, 5u);
}

TEST(NativeSpace, WithoutAPrimaryTheFirstDisplayIsTheMainOne)
{
    const NativeSpace space({ native(3, { 100, 0, 800, 600 }), native(4, { 900, 0, 800, 600 }) });
    EXPECT_TRUE(space.displays().at(0).isMain);
    EXPECT_EQ(space.displays().at(0).frame, QRectF(0, 0, 800, 600));
    EXPECT_EQ(space.displays().at(1).frame, QRectF(800, 0, 800, 600));
    EXPECT_TRUE(NativeSpace().displays().isEmpty());
}
