/*
 * Checks the preset sizes and places of an overlay clip in both directions: a preset gives a
 * rectangle, and a rectangle is recognised as a preset or as none. Most tests call the static
 * functions with plain rectangles. The last one applies presets to a real clip in a movie and
 * reads them back from the clip's bounds. The y axis points up throughout, so a rectangle at the
 * top has the larger y.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieClipServices.h"
#include "shared/movie/KLMovieNotifications.h"

#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <gtest/gtest.h>

using movietest::TestMovie;
using S = KLMovieClipServices;

namespace {

const QSizeF kFullHd(1920, 1080);
const QRectF kCanvas(0, 0, 1920, 1080);

// The fields stand in the order natural size, canvas, bounds, while sizeModeOf() takes them the
// other way round.
struct SizeCase
{
    const char *what;
    QSizeF natural;
    QSizeF canvas;
    QRectF bounds;
    int expected;
};

TEST(KLMovieClipServices, SizeModeIsFoundByTheFractionsTexts)
{
    // On wide media 1536 of 1920 is 0.8 and counts as large, 768 is 0.4 and medium, 480 is 0.25
    // and small; 1000 is about 0.52 and matches none. Other shapes use a third, a quarter and an
    // eighth: 200 of 600, 100 of 400, 80 of 640. A rectangle of 1 x 0.75 is custom although it is
    // a quarter of 4 x 3, while 768.4 x 432 still passes as medium.
    const SizeCase cases[] = {
        { "wide, width 0.8", kFullHd, kFullHd, { 0, 0, 1536, 864 }, S::kSizeLarge },
        { "wide, height 0.4", kFullHd, kFullHd, { 0, 648, 768, 432 }, S::kSizeMedium },
        { "wide, small", kFullHd, kFullHd, { 0, 0, 480, 270 }, S::kSizeSmall },
        { "wide, none", kFullHd, kFullHd, { 0, 0, 1000, 562.5 }, S::kSizeCustom },
        { "wide portrait, height 0.8", { 1080, 1920 }, { 1080, 1920 }, { 0, 0, 864, 1536 }, S::kSizeLarge },
        { "wide portrait, width 0.4", { 1080, 1920 }, { 1080, 1920 }, { 0, 0, 432, 768 }, S::kSizeMedium },
        { "not wide, a quarter", { 4, 3 }, { 4, 3 }, { 0, 0, 1, 0.75 }, S::kSizeCustom },
        { "not wide, a quarter of 400 x 300", { 4, 3 }, { 400, 300 }, { 0, 0, 100, 75 }, S::kSizeMedium },
        { "not wide, an eighth", { 640, 480 }, { 640, 480 }, { 0, 0, 80, 60 }, S::kSizeSmall },
        { "not wide, a third", { 600, 600 }, { 600, 600 }, { 0, 0, 200, 200 }, S::kSizeLarge },
        { "aspects differ", kFullHd, { 400, 300 }, { 0, 0, 100, 75 }, S::kSizeCustom },
        { "aspect read from whole sides", kFullHd, kFullHd, { 0, 0, 768.4, 432 }, S::kSizeMedium },
    };
    for (const SizeCase &c : cases)
        EXPECT_EQ(S::sizeModeOf(c.bounds, c.canvas, c.natural), c.expected) << c.what;
}

// For wide media large scales to 0.6 of the canvas, 1152 of 1920, while 0.8 is recognised as large
// too, so a recognised rectangle need not keep its size when scaled again. On the square canvas a
// quarter of 1200 gives the width of 300, and the height of 225 follows from the media's 640 x
// 480.
TEST(KLMovieClipServices, ScalingKeepsTheOriginAndFitsThePreset)
{
    const QRectF r(10, 20, 1536, 864);
    EXPECT_EQ(S::scaleRect(r, kCanvas, S::kSizeSmall, kFullHd), QRectF(10, 20, 480, 270));
    EXPECT_EQ(S::scaleRect(r, kCanvas, S::kSizeMedium, kFullHd), QRectF(10, 20, 768, 432));
    EXPECT_EQ(S::scaleRect(r, kCanvas, S::kSizeLarge, kFullHd), QRectF(10, 20, 1152, 648));
    EXPECT_EQ(S::scaleRect(r, kCanvas, S::kSizeCustom, kFullHd), r) << "custom leaves the size";
    EXPECT_EQ(S::scaleRect(r, { 0, 0, 1200, 1200 }, S::kSizeMedium, QSizeF(640, 480)), QRectF(10, 20, 300, 225));
    EXPECT_EQ(S::scaleRect(r, { 0, 0, 1080, 1920 }, S::kSizeMedium, QSizeF(1080, 1920)), QRectF(10, 20, 432, 768));
    // Each preset's scaled rectangle is recognised as that preset.
    for (const int mode : { S::kSizeLarge, S::kSizeMedium, S::kSizeSmall })
        EXPECT_EQ(S::sizeModeOf(S::scaleRect(r, kCanvas, mode, kFullHd), kFullHd, kFullHd), mode) << mode;
}

// The canvas starts at (100, 50) to show that its origin is added. The right column is at 100 +
// 1920 - 480 = 1540, the centre at 100 + 1440 / 2 = 820 and the top row at 50 + 1080 - 270 = 860.
TEST(KLMovieClipServices, PositionsPlaceAndAreRecognised)
{
    const QRectF canvas(100, 50, 1920, 1080);
    const QRectF r(0, 0, 480, 270);
    const struct
    {
        int position;
        QPointF origin;
    } cases[] = {
        { S::kTopLeft, { 100, 860 } },
        { S::kTopRight, { 1540, 860 } },
        { S::kTopCentre, { 820, 860 } },
        { S::kBottomCentre, { 820, 50 } },
        { S::kBottomLeft, { 100, 50 } },
        { S::kBottomRight, { 1540, 50 } },
    };
    for (const auto &c : cases) {
        const QRectF placed = S::positionRect(r, canvas, c.position);
        EXPECT_EQ(placed, QRectF(c.origin, r.size())) << c.position;
        // A shift of 0.4 in each direction must not lose the position, so recognition allows for a
        // fraction of a pixel.
        EXPECT_EQ(S::subclipPosition(placed.translated(0.4, -0.4), r, canvas), c.position) << c.position;
    }
    // Numbers that name no place leave the rectangle where it is.
    for (const int other : { 0, 7, 8 })
        EXPECT_EQ(S::positionRect(r, canvas, other), r) << other;
    EXPECT_EQ(S::subclipPosition(QRectF(300, 300, 480, 270), r, canvas), S::kNoPosition);
    EXPECT_EQ(S::subclipPosition(QRectF(300, 860, 480, 270), r, canvas), S::kNoPosition) << "at the top, no column";
    EXPECT_EQ(S::subclipPosition(QRectF(300, 50, 480, 270), r, canvas), S::kNoPosition) << "at the bottom, no column";
}

// The frame is moved and never resized. One at 90 with a width of 30 ends at 120 and goes back to
// 70. One 130 wide cannot fit into 100, so its right edge is put at 100 and its left edge falls at
// -30.
TEST(KLMovieClipServices, AdjustedFrameStaysInsideTheBounds)
{
    const QRectF b(0, 0, 100, 100);
    EXPECT_EQ(S::adjustedFrame({ -10, 20, 30, 30 }, b), QRectF(0, 20, 30, 30));
    EXPECT_EQ(S::adjustedFrame({ 90, 95, 30, 30 }, b), QRectF(70, 70, 30, 30));
    EXPECT_EQ(S::adjustedFrame({ -10, -10, 130, 30 }, b), QRectF(-30, 0, 130, 30)) << "both sides out: the far edge wins";
    EXPECT_EQ(S::adjustedFrame({ 10, 10, 30, 30 }, b), QRectF(10, 10, 30, 30));
}

// A camera recording of 160 x 90 over a 1920 x 1080 project.
std::shared_ptr<KLMovieClip> cameraClip(TestMovie &movie)
{
    const QString directory = testsupport::pathInHome(QStringLiteral("Capture.pixmosa/Original"));
    EXPECT_TRUE(QDir().mkpath(directory));
    testsupport::MovieClip movieClip;
    movieClip.size = { 160, 90 };
    movieClip.frameCount = 5;
    const QString path = directory + QStringLiteral("/Webcam_1.mov");
    EXPECT_EQ(testsupport::writeMovieClip(path, movieClip), QString());
    const std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
    clip->setLayerIndex(1);
    movie.manager().addTimelineObject(clip);
    return clip;
}

// Place and size are applied in one call, and the clip must announce the end of the change once,
// not once for each. The clip of 160 x 90 has the project's shape, so the wide fractions apply.
TEST(KLMovieClipServices, APresetIsAppliedThroughTheTimeManager)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieClip> clip = cameraClip(*movie);
    movietest::settle();
    int boundsChanges = 0;
    // Listens to this clip alone. The token has to stay alive as long as the changes are to be
    // counted.
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kClipBoundsChangeEndNotification, clip.get(), [&](const platform::Notification &) { ++boundsChanges; });

    S::updateSubClipPosition(clip, S::kBottomRight, S::kSizeSmall);
    // A quarter of 1920 is 480 wide, so the right edge is reached from x = 1440.
    EXPECT_EQ(clip->finalBounds(), QRectF(1440, 0, 480, 270));
    EXPECT_EQ(S::subclipSize(*clip), S::kSizeSmall);
    EXPECT_EQ(S::subClipPosition(*clip), S::kBottomRight);
    EXPECT_EQ(boundsChanges, 1);

    S::updateSubClipPosition(clip, S::kTopCentre, S::kSizeMedium);
    // The width is 0.4 of 1920, so x = (1920 - 768) / 2 = 576, and y = 1080 - 432 = 648.
    EXPECT_EQ(clip->finalBounds(), QRectF(576, 648, 768, 432));
    // An empty rectangle as the second argument stands for the project's own canvas and not for
    // one of no size.
    EXPECT_EQ(S::subclipSize(*clip, QRectF()), S::kSizeMedium);
    EXPECT_EQ(S::subClipPosition(*clip, QRectF()), S::kTopCentre);

    // A large overlay moved to the right edge of a smaller crop is no preset of it.
    EXPECT_EQ(S::subClipPosition(*clip, QRectF(0, 0, 960, 540)), S::kNoPosition);

    // Shares the asset with the first clip but is never added to a movie.
    const auto detached = KLMovieClip::movieClipWithAsset(clip->asset());
    detached->setFinalBounds({ 1, 2, 3, 4 });
    S::updateSubClipPosition(detached, S::kTopLeft, S::kSizeLarge);
    EXPECT_EQ(detached->finalBounds(), QRectF(1, 2, 3, 4)) << "without a time manager nothing changes";
}

} // namespace
