/*
 * Checks the transforms that carry canvas coordinates into a view, mostly by mapping known
 * rectangles through them and comparing the results. The fitting, stretching and rectangle
 * functions are static and work from their arguments alone; the last test builds an object that
 * has view bounds but no movie.
 */
#include "app/videoeditor/KLMovieTransformations.h"

#include <gtest/gtest.h>

namespace {

using T = KLMovieTransformations;
using platform::AffineTransform;

void expectRectNear(const QRectF &actual, const QRectF &expected, const char *what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
}

} // namespace

// A 1920 × 1080 canvas in a 400 × 300 view: inset by the 10-point margin,
// fitted to 380 × 213 (213.75 floored) at (10, 43) (10 + 33.5 floored).
TEST(KLMovieTransformations, TheCanvasIsFittedIntoTheViewLessTheMarginAndCentred)
{
    const QRectF view(0, 0, 400, 300);
    const QRectF cropped(100, 50, 1920, 1080);
    const struct
    {
        const char *what;
        QRectF canvas;
        bool centred;
        QRectF in;
        QRectF out;
    } cases[] = {
        { "the canvas maps onto the fitted rectangle", QRectF(0, 0, 1920, 1080), true, QRectF(0, 0, 1920, 1080), QRectF(10, 43, 380, 213) },
        { "a clip's bounds inside a clip view of that frame", QRectF(0, 0, 1920, 1080), false, QRectF(960, 540, 960, 540),
          QRectF(190, 106.5, 190, 106.5) },
        { "a cropped canvas's origin goes to the fitted origin", cropped, true, QRectF(100, 50, 0, 0), QRectF(10, 43, 0, 0) },
        { "and to zero without the centring", cropped, false, QRectF(100, 50, 0, 0), QRectF(0, 0, 0, 0) },
    };
    for (const auto &c : cases) {
        const AffineTransform transform = T::fittingTransform(c.canvas, view, c.centred);
        expectRectNear(transform.mapRect(c.in), c.out, c.what);
    }
    const AffineTransform fit = T::fittingTransform(QRectF(0, 0, 1920, 1080), view, true);
    // Flooring the height to 213 makes the two scales differ slightly (about 0.1979 across, 0.1972
    // down), so each axis is checked against its own quotient.
    EXPECT_DOUBLE_EQ(fit.m11(), 380.0 / 1920.0);
    EXPECT_DOUBLE_EQ(fit.m22(), 213.0 / 1080.0);
}

TEST(KLMovieTransformations, TheStretchFillsTheWholeViewEachSideByItself)
{
    const QRectF view(0, 0, 400, 300);
    const AffineTransform stretch = T::stretchTransform(QRectF(0, 0, 1920, 1080), view);
    EXPECT_DOUBLE_EQ(stretch.m11(), 400.0 / 1920.0);
    EXPECT_DOUBLE_EQ(stretch.m22(), 300.0 / 1080.0);
    expectRectNear(stretch.mapRect(QRectF(0, 0, 1920, 1080)), view, "the canvas covers the view");
    const QRectF offsetView(20, 30, 400, 300);
    // Neither origin is zero here, so the transform must take off (100, 50) before scaling and add
    // (20, 30) after it.
    expectRectNear(T::stretchTransform(QRectF(100, 50, 1920, 1080), offsetView).mapRect(QRectF(100, 50, 1920, 1080)), offsetView,
                   "a cropped canvas into bounds away from the origin");
}

// Unlike a bounding box, the rectangle transform keeps the sign of a mirror.
TEST(KLMovieTransformations, TheRectangleTransformMapsTheOriginAsAPointAndTheSizeAsAVector)
{
    const AffineTransform mirror(-1, 0, 0, 1, 50, 0);
    // The mirror sends x to 50 - x: the origin's 10 becomes 40 and the width 30 becomes -30. The
    // box spans 10 to 40 either way, which is why mapRect below returns its input unchanged.
    EXPECT_EQ(T::transformRect(QRectF(10, 20, 30, 40), mirror), QRectF(40, 20, -30, 40));
    EXPECT_EQ(mirror.mapRect(QRectF(10, 20, 30, 40)), QRectF(10, 20, 30, 40));
    const AffineTransform scaleAndMove(2, 0, 0, 3, 5, 7);
    // The move applies to the origin only: 2 * 1 + 5 = 7 and 3 * 1 + 7 = 10, while the size is
    // just scaled to 20 by 30.
    EXPECT_EQ(T::transformRect(QRectF(1, 1, 10, 10), scaleAndMove), QRectF(7, 10, 20, 30));
}

TEST(KLMovieTransformations, WithoutAMovieTheTransformsAreTheIdentity)
{
    const T transformations(QRectF(0, 0, 400, 300));
    EXPECT_TRUE(transformations.projectToVCSCGTransform().isIdentity());
    EXPECT_TRUE(transformations.cgIcsToVCSTransform().isIdentity());
    EXPECT_EQ(T::canvasRect(), QRectF());
}
