/*
 * Exercises KLStroke against a host object that supplies width, colour, style and shadow, so each
 * test changes the host and then looks at what the stroke does with it. The stroke is asked for
 * path attributes, for the room it needs, and for pixels in a small bitmap. Making a stroke writes
 * defaults into its host, so tests set the host's values after constructing the stroke unless
 * those defaults are the subject.
 */
#include "shared/geometry/KLStroke.h"

#include "GeometryTestSupport.h"

#include "platform/graphics/BitmapContext.h"

#include <gtest/gtest.h>

namespace {

using platform::BezierPath;
using platform::LineCapStyle;
using platform::LineJoinStyle;

// The stroke properties of an annotation.
class Styles : public KLStroke::Host
{
public:
    bool strokeCheck() const override { return check; }
    qreal strokeWidth() const override { return width; }
    void setStrokeWidth(qreal value) override { width = value; }
    std::optional<platform::Color> strokeColor() const override { return colour; }
    void setStrokeColor(const std::optional<platform::Color> &value) override { colour = value; }
    qint64 strokeStyle() const override { return style; }
    QSizeF shadowOffset() const override { return offset; }
    qreal shadowBlurRadius() const override { return blur; }

    bool check = true;
    qreal width = 0.0;
    std::optional<platform::Color> colour;
    qint64 style = 0;
    QSizeF offset;
    qreal blur = 0.0;
};

struct StyleCase
{
    qint64 style;
    // Styles 1 and 2 have fixed patterns of 4 and 4, and of 0.5 and 1.5 widths, giving 16, 16 and
    // 2, 6. Style 7 falls back on the stroke's own pattern 3, 1, which becomes 12, 4.
    QList<qreal> dash; // in points, at width 4
    LineJoinStyle join;
    LineCapStyle cap;
};

// The host's stroke style picks the dash, in stroke widths, and the join and
// cap; an unknown style keeps the stroke's own pattern and the path's.
TEST(KLStroke, TheStrokeStyleChoosesDashJoinAndCap)
{
    const StyleCase cases[] = {
        { 0, {}, LineJoinStyle::Bevel, LineCapStyle::Square },
        { 1, { 16, 16 }, LineJoinStyle::Round, LineCapStyle::Round },
        { 2, { 2, 6 }, LineJoinStyle::Round, LineCapStyle::Round },
        { 7, { 12, 4 }, LineJoinStyle::Miter, LineCapStyle::Butt },
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.style);
        auto host = std::make_shared<Styles>();
        KLStroke stroke(host);
        stroke.setLineJoinStyle(LineJoinStyle::Bevel);
        stroke.setCapStyle(LineCapStyle::Square);
        stroke.setPattern({ 3, 1 }, 2);
        // Set only now because the KLStroke constructor overwrites the host's width.
        host->width = 4;
        host->style = c.style;
        BezierPath path = geometrytest::polyline({ { 0, 0 }, { 100, 0 } });
        stroke.setAttributesToPath(path);
        EXPECT_EQ(path.lineWidth(), 4);
        EXPECT_EQ(path.lineDash().pattern, c.dash);
        EXPECT_EQ(path.lineJoinStyle(), c.join);
        EXPECT_EQ(path.lineCapStyle(), c.cap);
    }
}

TEST(KLStroke, AHostedStrokeSetsItsHostsDefaultsAndKeepsFivePatternValues)
{
    auto host = std::make_shared<Styles>();
    // A value other than the default, so that the 2 expected below can only come from the
    // constructor.
    host->width = 9;
    KLStroke stroke(host);
    EXPECT_EQ(host->width, 2);
    EXPECT_EQ(host->colour, (platform::Color { 0, 0, 0, 1 }));
    stroke.setPattern({ 1, 2, 3, 4, 5, 6, 7 }, 7);
    EXPECT_EQ(stroke.pattern(), (QList<qreal> { 1, 2, 3, 4, 5 }));
    // The value passes through single precision, so it comes back as 0.1f widened, which is not
    // equal to the double 0.1.
    stroke.setPattern({ 0.1 }, 1);
    EXPECT_EQ(stroke.pattern(), QList<qreal> { qreal(0.1f) });
}

TEST(KLStroke, ExtraSpaceCountsFiveWidthsAndTheShadowEvenWhenNothingIsStroked)
{
    auto host = std::make_shared<Styles>();
    KLStroke stroke(host);
    host->width = 0;
    host->check = false;
    host->offset = { -3, 4 };
    host->blur = 2;
    // Per axis: five widths, plus the size of the offset without its sign, plus the blur. Here 0 +
    // 3 + 2 = 5 and 0 + 4 + 2 = 6; a width of 2 adds 10 to each.
    EXPECT_EQ(stroke.extraSpaceNeeded(), QSizeF(5, 6));
    host->width = 2;
    EXPECT_EQ(stroke.extraSpaceNeeded(), QSizeF(15, 16));
    // The path's own area grows by half the width to either side of the line and leaves the shadow
    // out.
    EXPECT_EQ(stroke.addExtraSpaceOccupiedForPath(geometrytest::polyline({ { 0, 0 }, { 100, 0 } })),
              QRectF(0, -1, 100, 2));
}

TEST(KLStroke, DrawsOnlyWhenSwitchedOnWithAWidthAndScalesThroughATransformation)
{
    auto bitmap = platform::BitmapContext::create({ 120, 40 }, platform::BitmapFormat::PremultipliedARGB32);
    ASSERT_TRUE(bitmap);
    auto host = std::make_shared<Styles>();
    KLStroke stroke(host);
    host->colour = platform::Color { 1, 0, 0, 1 };
    const BezierPath line = geometrytest::polyline({ { 10, 20 }, { 110, 20 } });
    // Makes the bitmap the current context; drawPath is given no context of its own.
    const platform::GraphicsContext::Scope scope(*bitmap);
    host->check = false;
    stroke.drawPath(line);
    host->check = true;
    host->width = 0;
    stroke.drawPath(line);
    // One check covers both refused draws, since either would have left paint here.
    EXPECT_EQ(bitmap->makeImage().pixelColor(60, 19).alpha(), 0);
    host->width = 2;
    stroke.drawPath(line, platform::AffineTransform::scaling(4, 4));
    const QImage image = bitmap->makeImage();
    // The transformation scales the width, 2 × 4 = 8, and not the path: scaled points would lie at
    // y = 80, below this bitmap. The band covers y 16 to 24, so row 16 is its first and row 25 is
    // clear of it.
    EXPECT_EQ(image.pixelColor(60, 16), QColor(Qt::red)); // 8 points wide about y = 20
    EXPECT_EQ(image.pixelColor(60, 25).alpha(), 0);
}

} // namespace
