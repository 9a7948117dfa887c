/*
 * Checks how gradients are collected and painted, mostly by filling a rectangle and sampling
 * pixels, and in some tests by reading the gradient element directly. Gradient coordinates are
 * taken in the shape's own space, so in the 100 wide artwork a pixel column corresponds to a
 * gradient x. References between gradients pass on stops alone, and following them has to end for
 * cycles and long chains. Tests that read an element directly must call collectProperties() first,
 * either on it or on a gradient that refers to it.
 */
#include "SVGTestSupport.h"

#include "shared/svg/CSVGGradientElement.h"
#include "shared/svg/CSVGPaintServerGradient.h"

#include <gtest/gtest.h>

using svgtest::near;
using svgtest::render;

namespace {

// A 100 × 10 artwork filled with the gradient "g" defined by the text.
QImage filled(const QByteArray &gradient)
{
    // The gradient under test must have the id "g", which the fill refers to. The xlink namespace
    // is declared here for the tests that use xlink:href.
    return render(R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="10"><defs>)svg"
                  + gradient + R"svg(</defs><rect width="100" height="10" fill="url(#g)"/></svg>)svg");
}

// Samples the middle row of the 10 high artwork; the gradients passed through filled() vary along
// x.
QColor at(const QImage &image, int x)
{
    return image.pixelColor(x, 5);
}

// Gradients "g0" … "g<links>", each referring to the next; the last has a red stop.
QByteArray referenceChain(int links)
{
    // referenceChain(2) yields g0 → g1 → g2: two references, three gradients, and the stop in g2.
    QByteArray chain;
    for (int link = 0; link < links; ++link)
        chain += "<linearGradient id=\"g" + QByteArray::number(link) + "\" xlink:href=\"#g"
            + QByteArray::number(link + 1) + "\"/>";
    return chain + "<linearGradient id=\"g" + QByteArray::number(links)
        + "\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient>";
}

} // namespace

TEST(CSVGGradient, BlendsStraightBetweenStopsAndPadsBeyondThem)
{
    const QImage image = filled(R"svg(<linearGradient id="g" x1="0" x2="100">
        <stop offset="0" stop-color="red"/><stop offset="0.5" stop-color="blue"/></linearGradient>)svg");
    // The stops lie at x 0 and 50, so x 25 is halfway between red and blue. From x 50 on the last
    // colour continues.
    EXPECT_TRUE(near(at(image, 25), QColor(128, 0, 128), 5));
    EXPECT_TRUE(near(at(image, 75), Qt::blue));
    EXPECT_TRUE(near(at(image, 99), Qt::blue));

    const QImage shifted = filled(R"svg(<linearGradient id="g" x1="50" x2="150">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>)svg");
    // The gradient line starts at x 50, so x 10 lies before it and takes the first stop's colour.
    EXPECT_TRUE(near(at(shifted, 10), Qt::red));
}

TEST(CSVGGradient, BlendsTransparencyWithoutDarkening)
{
    const QImage image = filled(R"svg(<linearGradient id="g" x1="0" x2="100">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue" stop-opacity="0"/></linearGradient>)svg");
    // Colours are blended before alpha is applied: halfway gives (128, 0, 128) at alpha 128.
    // Blending premultiplied values would leave pure red at half opacity instead, and the blue
    // check would fail.
    const QColor middle = at(image, 50);
    EXPECT_NEAR(middle.alpha(), 128, 4);
    EXPECT_NEAR(middle.red(), 128, 6);
    EXPECT_NEAR(middle.blue(), 128, 6);
}

TEST(CSVGGradient, StopOffsetsNeverDecreaseAndStayWithinOne)
{
    // The second stop is raised to 0.6: the colour changes sharply there.
    const QImage jump = filled(R"svg(<linearGradient id="g" x1="0" x2="100">
        <stop offset="0.6" stop-color="red"/><stop offset="0.4" stop-color="blue"/></linearGradient>)svg");
    // With both stops at 0.6 the edge lies at x 60, so 58 is still red and 62 already blue.
    EXPECT_TRUE(near(at(jump, 20), Qt::red));
    EXPECT_TRUE(near(at(jump, 58), Qt::red));
    EXPECT_TRUE(near(at(jump, 62), Qt::blue));
    // 50% reads 50 and is lowered to 1.
    const QImage percent = filled(R"svg(<linearGradient id="g" x1="0" x2="100">
        <stop offset="0" stop-color="red"/><stop offset="50%" stop-color="blue"/></linearGradient>)svg");
    // With the stop lowered to 1, x 50 is halfway. Had 50% meant 0.5, this pixel would be fully
    // blue.
    EXPECT_TRUE(near(at(percent, 50), QColor(128, 0, 128), 5));
}

TEST(CSVGGradient, OneStopPaintsItsColourAndNoStopsPaintNothing)
{
    // The stop has no offset and needs none, as a single colour fills the whole shape. Qt::green
    // is (0, 255, 0), whereas the SVG name "green" is darker, hence the hex colour.
    const QImage one = filled(R"svg(<linearGradient id="g" x2="100"><stop stop-color="#00ff00"/></linearGradient>)svg");
    EXPECT_TRUE(near(at(one, 0), Qt::green));
    EXPECT_TRUE(near(at(one, 99), Qt::green));
    const QImage none = filled(R"svg(<linearGradient id="g" x2="100"/>)svg");
    // Without stops the rectangle stays unpainted; it does not fall back to black.
    EXPECT_EQ(svgtest::inkBounds(none), QRect());
}

TEST(CSVGGradient, StopColourComesFromTheStyleAttributeWhenThereIsOne)
{
    // A style attribute hides the stop-color attribute beside it, even when the style names no
    // colour.
    const QImage image = filled(R"svg(<linearGradient id="g" x2="100">
        <stop offset="0" style="stop-opacity: 0.5" stop-color="red"/>
        <stop offset="1" style="stop-color:rgb(0,0,255); stop-opacity:1"/></linearGradient>)svg");
    // The first stop has no colour of its own: black at half opacity.
    EXPECT_TRUE(near(at(image, 0), QColor(0, 0, 0, 128), 4));
    EXPECT_TRUE(near(at(image, 99), Qt::blue, 4));
}

TEST(CSVGGradient, EveryGradientPadsWhateverItsSpreadMethod)
{
    const QImage image = filled(R"svg(<linearGradient id="g" x1="0" x2="50" spreadMethod="repeat">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>)svg");
    // Repeating every 50 units would put x 60 at 0.2, mostly red. Padding keeps it blue.
    EXPECT_TRUE(near(at(image, 60), Qt::blue));
    EXPECT_TRUE(near(at(image, 99), Qt::blue));
}

TEST(CSVGGradient, CoordinatesAreThoseOfTheShapeMappedByTheGradientTransform)
{
    // gradientUnits is not read: 0 … 1 is one unit of the shape's space.
    const QImage units = filled(R"svg(<linearGradient id="g" x1="0" x2="1" gradientUnits="objectBoundingBox">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>)svg");
    // Scaled to the bounding box, x 50 would be an even purple; here it lies far past the end at x
    // 1.
    EXPECT_TRUE(near(at(units, 50), Qt::blue));
    const QImage moved = filled(R"svg(<linearGradient id="g" x1="0" x2="10" gradientTransform="translate(50)">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>)svg");
    // The transform moves the line from 0 … 10 to 50 … 60, so 45 lies before it and 65 beyond it.
    EXPECT_TRUE(near(at(moved, 45), Qt::red));
    EXPECT_TRUE(near(at(moved, 65), Qt::blue));
}

TEST(CSVGGradient, AReferenceLendsItsStopsOnly)
{
    // "g" sets no x2: its end lies at x 0, so everything right of it pads.
    const QImage image = filled(R"svg(<linearGradient id="base" x1="0" x2="100">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        <linearGradient id="g" x1="-100" xlink:href="#base"/>)svg");
    // The line runs from -100 to 0. If x2 were inherited as 100, x 1 would be about halfway and
    // purple.
    EXPECT_TRUE(near(at(image, 1), Qt::blue));
    EXPECT_TRUE(near(at(image, 99), Qt::blue));
    // Stops of its own replace the referenced ones.
    const QImage own = filled(R"svg(<linearGradient id="base"><stop stop-color="red"/></linearGradient>
        <linearGradient id="g" xlink:href="#base" x2="100"><stop stop-color="#00ff00"/></linearGradient>)svg");
    EXPECT_TRUE(near(at(own, 50), Qt::green));
}

TEST(CSVGGradient, ReferenceCyclesEnd)
{
    // Two kinds of cycle: "g" and "h" refer to each other, and "self" refers to itself. "g" has
    // stops of its own, which must survive the cycle.
    const QImage image = filled(R"svg(<linearGradient id="g" xlink:href="#h" x2="100">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        <linearGradient id="h" xlink:href="#g"/><radialGradient id="self" xlink:href="#self"/>)svg");
    EXPECT_TRUE(near(at(image, 1), Qt::red, 8));
    EXPECT_TRUE(near(at(image, 98), Qt::blue, 8));
}

TEST(CSVGGradient, LongChainsOfReferencesEnd)
{
    const QByteArray svg = R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10"><defs>)svg"
        + referenceChain(4000)
        + R"svg(</defs><rect width="10" height="10" fill="url(#g0)"/></svg>)svg";
    const auto document = svgtest::parse(svg);
    std::unique_ptr<CSVGImage> image;
    // The image is declared outside the lambda so that it can be checked after the call returns.
    // Only its existence is tested, not its pixels.
    svgtest::onSmallStack([&] { image = CSVGImage::imageWithDocument(document); });
    EXPECT_TRUE(image);
}

TEST(CSVGGradient, ChainsOfReferencesLendStopsUpToTheDepthLimit)
{
    // The limit is inclusive: kMaximumDepth references still lend the stop, and one more lends
    // nothing.
    for (const auto &[links, lends] :
         { std::pair(XMLDocument::kMaximumDepth, true), std::pair(XMLDocument::kMaximumDepth + 1, false) }) {
        SCOPED_TRACE(testing::Message() << links << " references");
        const auto document = svgtest::parse(R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink">)svg"
                                             + referenceChain(links) + "</svg>");
        auto *head = static_cast<CSVGGradientElement *>(document->elementWithId("g0"));
        svgtest::onSmallStack([&] { head->collectProperties(); });
        EXPECT_EQ(head->stops().size(), lends ? 1u : 0u);
        // The gradients along the chain have collected on the way.
        auto *middle = static_cast<CSVGGradientElement *>(document->elementWithId("g100"));
        EXPECT_EQ(middle->stops().size(), head->stops().size());
    }
}

TEST(CSVGGradient, RadialRunsFromTheFocusOnTheCircle)
{
    const QImage image = render(R"svg(<svg width="100" height="100"><defs>
        <radialGradient id="g" cx="50" cy="50" r="10" fx="80" fy="50">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></radialGradient></defs>
        <rect width="100" height="100" fill="url(#g)"/></svg>)svg");
    // The focus (80, 50) lies outside the circle: it moves to (60, 50).
    EXPECT_TRUE(near(image.pixelColor(59, 50), Qt::red, 60));
    // From the moved focus the colours run 20 units left to the circle's far edge at x 40. Pixel
    // 59 is thus near the red start, 41 near the blue end, and 20 outside the circle, where blue
    // pads.
    EXPECT_GT(image.pixelColor(59, 50).red(), 150);
    EXPECT_TRUE(near(image.pixelColor(41, 50), Qt::blue, 30));
    EXPECT_TRUE(near(image.pixelColor(20, 50), Qt::blue));

    // Without fx and fy the focus is the centre. (30, 20) is half the radius away, and the corner,
    // about 28 away, lies beyond the radius of 20.
    const QImage centred = render(R"svg(<svg width="40" height="40"><defs>
        <radialGradient id="g" cx="20" cy="20" r="20">
        <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></radialGradient></defs>
        <rect width="40" height="40" fill="url(#g)"/></svg>)svg");
    EXPECT_TRUE(near(centred.pixelColor(20, 20), Qt::red, 12));
    EXPECT_TRUE(near(centred.pixelColor(30, 20), QColor(128, 0, 128), 12));
    EXPECT_TRUE(near(centred.pixelColor(0, 0), Qt::blue));
}

TEST(CSVGGradient, MalformedGradientTextEndsTheImage)
{
    for (const QByteArray &gradient :
         { QByteArray(R"svg(<linearGradient id="g" gradientTransform="scale()"/>)svg"),
           QByteArray(R"svg(<linearGradient id="g"><stop stop-color="rgb(1%,0,0)"/></linearGradient>)svg") }) {
        SCOPED_TRACE(gradient.toStdString());
        // An error in a gradient yields no image at all, rather than an image with that shape left
        // out.
        EXPECT_FALSE(CSVGImage::imageWithDocument(svgtest::parse(
            R"svg(<svg width="10" height="10"><defs>)svg" + gradient
            + R"svg(</defs><rect width="10" height="10" fill="url(#g)"/></svg>)svg")));
    }
}

TEST(CSVGGradientElement, CollectsItsPropertiesWithTheReference)
{
    const auto document = svgtest::parse(R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink">
        <linearGradient id="a" spreadMethod="reflect" gradientTransform="scale(2)">
          <stop offset="0.25" stop-color="red"/><title/><stop offset="1" stop-color="blue"/></linearGradient>
        <linearGradient id="b" xlink:href="#a" spreadMethod="pad" gradientUnits="userSpaceOnUse"/></svg>)svg");
    auto *b = static_cast<CSVGGradientElement *>(document->elementWithId("b"));
    b->collectProperties();
    // "b" refers to "a" but does not take its "reflect" or its scale(2): the transform stays the
    // identity.
    EXPECT_EQ(b->spreadMethod(), 1);
    EXPECT_EQ(b->units(), 1);
    EXPECT_TRUE(b->transform().isIdentity());
    // The <title> between the stops of "a" is skipped, leaving two.
    ASSERT_EQ(b->stops().size(), 2u);
    // 0.25 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(b->stops()[0].offset, 0.25);
    EXPECT_EQ(b->stops()[0].color, QColor(Qt::red));
    EXPECT_EQ(b->stops()[1].color, QColor(Qt::blue));
    // Asking twice must give equal paint servers.
    EXPECT_EQ(b->paintServer(), b->paintServer());
}
