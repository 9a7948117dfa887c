/*
 * Checks how the text of a transform attribute becomes an affine transform, by mapping points
 * through the result instead of comparing matrices. The items of a list act on a point from last
 * to first, and the whole list acts before whatever the transform already held. Items with
 * unusable numbers are skipped, but a keyword with no numbers at all raises an SVGError.
 */
#include "SVGTestSupport.h"

#include "shared/svg/NSAffineTransformSVGExtensions.h"
#include "shared/svg/SVGError.h"

#include <gtest/gtest.h>

using platform::AffineTransform;

namespace {

// Starts from a default transform, so the answer shows the effect of the list alone.
QPointF mapped(const char16_t *list, const QPointF &point)
{
    AffineTransform transform;
    NSAffineTransformSVGExtensions::setFromSVGTransformAttribute(transform, list);
    return transform.transformPoint(point);
}

} // namespace

TEST(NSAffineTransformSVGExtensions, ComposesTransformListsAsSVGDoes)
{
    struct Case
    {
        const char16_t *list;
        QPointF point;
        QPointF expected;
    };
    // In "translate(10) scale(2)" the scale acts first: (1, 1) becomes (2, 2) and then (12, 2). A
    // rotation with three numbers turns about the given centre: (11, 10) lies (1, 0) from (10,
    // 10), turns to (0, 1) and ends at (10, 11).
    const Case cases[] = {
        { u"translate(10) scale(2)", { 1, 1 }, { 12, 2 } },
        // Items glued to the ")" before them, or separated by a comma, count.
        { u"translate(10)scale(2)", { 1, 1 }, { 12, 2 } },
        { u"translate(10),scale(2)", { 1, 1 }, { 12, 2 } },
        { u"translate(3, 4)", { 0, 0 }, { 3, 4 } },
        { u"scale(2 3)", { 1, 1 }, { 2, 3 } },
        { u"rotate(90)", { 1, 0 }, { 0, 1 } },
        { u"rotate(90 10 10)", { 10, 10 }, { 10, 10 } },
        { u"rotate(90 10 10)", { 11, 10 }, { 10, 11 } },
        { u"skewX(45)", { 0, 1 }, { 1, 1 } },
        { u"skewY(45)", { 1, 0 }, { 1, 1 } },
        { u"matrix(1 0 0 1 5 6)", { 1, 1 }, { 6, 7 } },
        { u"MATRIX(2,0,0,2,0,0) Translate(1 1)", { 0, 0 }, { 2, 2 } },
        // Items that cannot use their count of numbers are ignored, and
        // so is text that names no item.
        { u"matrix(1 0 0 1) translate(5)", { 0, 0 }, { 5, 0 } },
        { u"rotate(10 20) translate(5)", { 0, 0 }, { 5, 0 } },
        { u"translate( , ) scale(2)", { 1, 1 }, { 2, 2 } },
        { u"wobble(3) translate(5)", { 0, 0 }, { 5, 0 } },
        { u"wobble(3)translate(5)", { 0, 0 }, { 5, 0 } },
        { u"", { 1, 2 }, { 1, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.list).toStdString());
        const QPointF result = mapped(c.list, c.point);
        // A tolerance is needed because the sines and tangents behind rotate and skew are not
        // exact in floating point.
        EXPECT_NEAR(result.x(), c.expected.x(), 1e-5);
        EXPECT_NEAR(result.y(), c.expected.y(), 1e-5);
    }
}

TEST(NSAffineTransformSVGExtensions, AppliesBeforeTheTransformItIsGiven)
{
    AffineTransform transform = AffineTransform::scaling(10, 10);
    NSAffineTransformSVGExtensions::setFromSVGTransformAttribute(transform, u"translate(1 2)");
    // The point moves to (1, 2) first and is then scaled by ten; the other order would give (1,
    // 2).
    EXPECT_EQ(transform.transformPoint(QPointF(0, 0)), QPointF(10, 20));
}

TEST(NSAffineTransformSVGExtensions, AKeywordWithoutNumbersIsMalformed)
{
    // The last list shows that a usable item in front does not save it. "translate( , )" in the
    // table above is different: its parentheses hold some text, so it is only ignored.
    for (const char16_t *list : { u"translate", u"scale()", u"translate(1) rotate" }) {
        SCOPED_TRACE(QString::fromUtf16(list).toStdString());
        AffineTransform transform;
        try {
            NSAffineTransformSVGExtensions::setFromSVGTransformAttribute(transform, list);
            ADD_FAILURE() << "no error";
        } catch (const SVGError &error) {
            EXPECT_EQ(error.message(), kSVGTransformStringMalformed);
        }
    }
}
