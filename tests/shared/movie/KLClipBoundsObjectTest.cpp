/*
 * Tests the canvas object that stands for a movie clip's rectangle. Geometry set on it is passed
 * to the clip, which announces the change, while visibility and the still picture decide whether
 * it can be selected and what it draws. Most tests take the object from a movie that has created
 * it for a clip; one uses it alone, to show that it then keeps its geometry to itself.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GraphicsContext.h"

#include "testsupport/PixelProbe.h"

#include <gtest/gtest.h>

using movietest::TestMovie;

namespace {

// Movie and clip are set up by their member initialisers, before the constructor body adds one to
// the other. The bounds object is not made here: the movie's manager supplies it, so it can be
// looked up only after the clip has been added.
struct BoundsFixture
{
    std::shared_ptr<TestMovie> movie = TestMovie::make();
    std::shared_ptr<KLMovieClip> clip = movietest::clipOf(0, 10, 1, QRectF(0, 0, 640, 360));
    std::shared_ptr<KLClipBoundsObject> bounds;

    // An overlay clip, placed as it was given.
    BoundsFixture()
    {
        clip->setLayerIndex(1);
        movie->manager().addTimelineObject(clip);
        // The static cast checks nothing at run time; it relies on this annotation holding a
        // KLClipBoundsObject.
        bounds = std::static_pointer_cast<KLClipBoundsObject>(movie->manager().queries().clipBoundAnnotationFor(*clip)->annotation());
    }
};

} // namespace

// Every move, resize and rotation goes to the clip, once.
TEST(KLClipBoundsObject, GeometryGoesToTheClip)
{
    BoundsFixture fixture;
    KLClipBoundsObject &bounds = *fixture.bounds;
    ASSERT_EQ(fixture.clip->finalBounds(), QRectF(0, 0, 640, 360));
    movietest::NotificationCounter counter({ kClipBoundsChangeNotification, kClipRotationAngleChange });

    bounds.moveBy(QPointF(10, 0));
    EXPECT_EQ(fixture.clip->finalBounds(), QRectF(10, 0, 640, 360));
    EXPECT_EQ(counter.count(kClipBoundsChangeNotification), 1);

    // The location is the centre, and resizing keeps it: 400 - 320 / 2 = 240 and 300 - 180 / 2 =
    // 210.
    bounds.moveToLocation(QPointF(400, 300));
    bounds.setSize(QSizeF(320, 180));
    EXPECT_EQ(fixture.clip->finalBounds(), QRectF(240, 210, 320, 180));

    bounds.rotateByAngle(15);
    EXPECT_EQ(bounds.angle(), 15);
    EXPECT_EQ(fixture.clip->clipRotationAngle(), 15);
    EXPECT_EQ(counter.count(kClipRotationAngleChange), 1);
}

TEST(KLClipBoundsObject, WithoutAClipNothingIsSent)
{
    const std::shared_ptr<KLClipBoundsObject> alone = std::static_pointer_cast<KLClipBoundsObject>(
        KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<KLClipBoundsObject>()));
    movietest::NotificationCounter counter({ kClipBoundsChangeNotification });
    alone->moveToLocation(QPointF(50, 50));
    alone->setSize(QSizeF(20, 10));
    // Centre (50, 50) and size 20 x 10 give the origin (40, 45), so the geometry works without a
    // clip.
    EXPECT_EQ(alone->clipRect(), QRectF(40, 45, 20, 10));
    EXPECT_EQ(counter.count(kClipBoundsChangeNotification), 0);
    EXPECT_FALSE(alone->isSelectable());
    EXPECT_FALSE(alone->supportsKnob(1));
}

TEST(KLClipBoundsObject, AHiddenClipsBoundsCannotBeSelected)
{
    BoundsFixture fixture;
    EXPECT_TRUE(fixture.bounds->isSelectable());
    // Hiding the clip takes away selection and the knobs tried below, but the object still calls
    // itself rotatable.
    fixture.clip->setVisible(false);
    EXPECT_FALSE(fixture.bounds->isSelectable());
    for (const qint64 knob : { 1, 2, 64, 128, 256, 512 })
        EXPECT_FALSE(fixture.bounds->supportsKnob(knob)) << knob;
    EXPECT_FALSE(fixture.bounds->isArchivable());
    EXPECT_TRUE(fixture.bounds->isRotatable());
    EXPECT_FALSE(fixture.bounds->hasStyleProeprties());
}

TEST(KLClipBoundsObject, TheSettingDecidesTheAspectOfResizes)
{
    BoundsFixture fixture;
    // The setting is read anew on each call, so the same object changes its answer. The Shift key
    // variant is true even with the setting off.
    KLUserDefaults::setBool(true, KLClipBoundsObject::kAspectRatioResizeKey);
    EXPECT_TRUE(fixture.bounds->isAspectRatioResize());
    KLUserDefaults::setBool(false, KLClipBoundsObject::kAspectRatioResizeKey);
    EXPECT_FALSE(fixture.bounds->isAspectRatioResize());
    EXPECT_TRUE(fixture.bounds->isAspectRatioResizeOnShiftKey());
}

// The still picture of the clip fills the clip rectangle; without one
// nothing is drawn.
TEST(KLClipBoundsObject, DrawsTheClipsCurrentPicture)
{
    BoundsFixture fixture;
    fixture.bounds->moveToLocation(QPointF(40, 30));
    fixture.bounds->setSize(QSizeF(40, 20));
    // Each call draws into a new bitmap, so the picture drawn later cannot mix with the empty
    // result before it.
    auto draw = [&] {
        std::unique_ptr<platform::BitmapContext> bitmap
            = platform::BitmapContext::create({ 100, 80 }, platform::BitmapFormat::PremultipliedARGB32);
        {
            // The inner block ends the scope, and with it the drawing, before the image is taken
            // from the bitmap.
            const platform::GraphicsContext::Scope scope(*bitmap);
            fixture.bounds->drawInRect(QRectF(0, 0, 100, 80));
        }
        return bitmap->makeImage();
    };
    // No picture has been set yet, so no pixel may be touched.
    EXPECT_EQ(pixelprobe::inkBounds(draw()), QRect());
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    fixture.bounds->setCurrentClipImage(picture);
    const QImage drawn = draw();
    // Centre (40, 30) and size 40 x 20 cover x from 20 to 60 and y from 20 to 40. The 8 x 4
    // picture is scaled up to fill that: (21, 21) and (58, 38) lie just inside opposite corners,
    // (19, 30) and (40, 41) just outside the left and bottom edges.
    EXPECT_EQ(pixelprobe::at(drawn, 21, 21), QColor(Qt::red));
    EXPECT_EQ(pixelprobe::at(drawn, 58, 38), QColor(Qt::red));
    EXPECT_EQ(pixelprobe::alphaAt(drawn, 19, 30), 0);
    EXPECT_EQ(pixelprobe::alphaAt(drawn, 40, 41), 0);
}
