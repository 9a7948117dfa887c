/*
 * Checks AffineTransform by mapping points whose images can be worked out by hand, in a system
 * where y points up. Static builders, concat, the in-place steps and inversion are set against
 * each other, because the order in which transforms apply is the easiest thing to get wrong.
 * Mapped points are compared with a tolerance, while whole transforms are compared exactly in the
 * append, prepend, Qt conversion and failed inversion checks.
 */
#include "platform/graphics/AffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::AffineTransform;

namespace {

// A tolerance is needed because M_PI is rounded: the cosine of M_PI / 2 comes out near 6e-17, not
// 0.
void expectNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

} // namespace

TEST(AffineTransform, RotationIsCounterClockwiseInYUp)
{
    expectNear(AffineTransform::rotation(M_PI / 2).transformPoint({ 1, 0 }), { 0, 1 });
    AffineTransform t;
    t.rotateByDegrees(90);
    expectNear(t.transformPoint({ 0, 1 }), { -1, 0 });
}

TEST(AffineTransform, ConcatAppliesTheFirstTransformFirst)
{
    const AffineTransform move = AffineTransform::translation(10, 0);
    const AffineTransform turn = AffineTransform::rotation(M_PI / 2);
    // Move then turn: (1, 0) → (11, 0) → (0, 11).
    expectNear(AffineTransform::concat(move, turn).transformPoint({ 1, 0 }), { 0, 11 });
    // Turn then move: (1, 0) → (0, 1) → (10, 1).
    expectNear(AffineTransform::concat(turn, move).transformPoint({ 1, 0 }), { 10, 1 });

    // Appending applies the argument after the existing transform, prepending applies it before.
    AffineTransform appended = move;
    appended.appendTransform(turn);
    EXPECT_EQ(appended, AffineTransform::concat(move, turn));
    AffineTransform prepended = move;
    prepended.prependTransform(turn);
    EXPECT_EQ(prepended, AffineTransform::concat(turn, move));

    // The Qt form maps points exactly as we do.
    const AffineTransform both = AffineTransform::concat(AffineTransform::scaling(2, 3), move);
    // Scale, then move: (1, 1) → (2, 3) → (12, 3).
    expectNear(both.toQTransform().map(QPointF(1, 1)), both.transformPoint({ 1, 1 }));
    EXPECT_EQ(AffineTransform::fromQTransform(both.toQTransform()), both);
}

TEST(AffineTransform, BuildingStepsApplyBeforeTheExistingTransform)
{
    // Rotation about (5, 5) written as translate, rotate, translate back.
    AffineTransform t;
    // A point passes through these steps in the reverse order of the calls: (10, 5) → (5, 0) → (0,
    // 5) → (5, 10).
    t.translate(5, 5);
    t.rotateByRadians(M_PI / 2);
    t.translate(-5, -5);
    expectNear(t.transformPoint({ 10, 5 }), { 5, 10 });
    expectNear(t.transformPoint({ 5, 5 }), { 5, 5 });

    AffineTransform s = AffineTransform::translation(1, 0);
    // The scale applies before the earlier translation: (1, 1) → (2, 2) → (3, 2).
    s.scale(2);
    expectNear(s.transformPoint({ 1, 1 }), { 3, 2 });
}

TEST(AffineTransform, InvertUndoesOrRefuses)
{
    AffineTransform t = AffineTransform::rotation(0.3);
    t.translate(4, -2);
    t.scale(2, 0.5);
    bool invertible = false;
    const AffineTransform inverse = t.inverted(&invertible);
    ASSERT_TRUE(invertible);
    expectNear(inverse.transformPoint(t.transformPoint({ 7, 9 })), { 7, 9 });
    const AffineTransform product = AffineTransform::concat(t, inverse);
    // Subtracting 1 on the diagonal makes all six values 0 for the identity, so one loop can check
    // them.
    const qreal coefficients[]
        = { product.m11() - 1, product.m12(), product.m21(), product.m22() - 1, product.tX(), product.tY() };
    for (qreal c : coefficients)
        EXPECT_NEAR(c, 0, 1e-12);

    // Scaling y by 0 maps the plane onto a line, which has no inverse. invert() must then return
    // false and leave the transform as it was.
    AffineTransform flat = AffineTransform::scaling(1, 0);
    const AffineTransform before = flat;
    EXPECT_FALSE(flat.invert());
    EXPECT_EQ(flat, before);
    // The flag is still true from the inversion above, so this also shows that a failure writes
    // false to it.
    flat.inverted(&invertible);
    EXPECT_FALSE(invertible);
}

TEST(AffineTransform, SizesIgnoreTranslationAndRectsGiveTheirBoundingBox)
{
    AffineTransform t = AffineTransform::translation(100, 100);
    t.rotateByDegrees(90);
    // The rotation takes (2, 1) to (-1, 2), and the sign is kept, so a transformed size can have a
    // negative width.
    const QSizeF size = t.transformSize({ 2, 1 });
    EXPECT_NEAR(size.width(), -1, 1e-9);
    EXPECT_NEAR(size.height(), 2, 1e-9);

    // The corners turn to x from -1 to 0 and y from 0 to 2, then move by 100, which gives a box at
    // (99, 100) of size 1 by 2.
    const QRectF box = t.mapRect({ 0, 0, 2, 1 });
    EXPECT_NEAR(box.x(), 99, 1e-9);
    EXPECT_NEAR(box.y(), 100, 1e-9);
    EXPECT_NEAR(box.width(), 1, 1e-9);
    EXPECT_NEAR(box.height(), 2, 1e-9);

    EXPECT_TRUE(AffineTransform().isIdentity());
    EXPECT_FALSE(t.isIdentity());
}
