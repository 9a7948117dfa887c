/*
 * Renders small SVG documents and checks the pixels, the limits on what uses may multiply into,
 * and the source text written by the transcribing renderer. Most tests go from SVG text through a
 * document and an image to a bitmap, then probe points inside and outside the expected shapes. The
 * last two drive a renderer by hand: size first, then start, render the root element, and finish.
 * Limits are tested by whether an image is made at all, since a document that goes over them gives
 * none.
 */
#include "SVGTestSupport.h"

#include "shared/svg/CRenderCollection.h"
#include "shared/svg/CSVGQuartzRenderer.h"
#include "shared/svg/CSVGQuartzSourceRenderer.h"
#include "shared/svg/CSVGRootElement.h"
#include "shared/svg/NSBezierPathSVGExtensions.h"
#include "shared/svg/SVGError.h"

#include "testsupport/LogCapture.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using svgtest::near;
using svgtest::render;

namespace {

// A file that can't be opened is recorded as a failure but does not stop the test; the caller then
// gets empty data.
QByteArray fixtureData(const QString &name)
{
    QFile file(svgtest::fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(SVGRendering, DrawsEveryShapeWhereTheArtworkPutsIt)
{
    const QImage image = render(fixtureData(QStringLiteral("shapes.svg")));
    ASSERT_EQ(image.size(), QSize(100, 40));
    struct Probe
    {
        const char *what;
        QPoint at;
        QColor color;
    };
    const QColor none(0, 0, 0, 0);
    // Shapes are paired with a point just outside them that must stay transparent, so a shape that
    // is too large or misplaced fails as surely as a missing one.
    const Probe probes[] = {
        { "rect", { 10, 10 }, Qt::red },
        { "outside the rect", { 1, 1 }, none },
        { "circle", { 30, 10 }, Qt::blue },
        { "beside the circle", { 23, 3 }, none },
        { "ellipse", { 50, 10 }, Qt::green },
        { "above the ellipse", { 50, 4 }, none },
        { "line", { 70, 10 }, Qt::black },
        { "beside the line", { 70, 14 }, none },
        { "polyline", { 97, 10 }, Qt::red },
        { "inside the polyline", { 88, 10 }, none },
        { "polygon", { 16, 30 }, Qt::blue },
        { "across the polygon", { 4, 36 }, none },
        { "path", { 30, 30 }, QColor(0, 128, 0) },
        { "beside the path", { 40, 30 }, none },
    };
    for (const Probe &probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_TRUE(near(image.pixelColor(probe.at), probe.color))
            << image.pixelColor(probe.at).name(QColor::HexArgb).toStdString();
    }
}

TEST(SVGRendering, TransformsNestAndApplyToEveryShape)
{
    // The 10 wide line at y = 25 covers y from 20 to 30, and the group's translation moves it to x
    // from 10 to 20. The probes at x = 5 would hit ink if the translation were lost.
    const QImage image = render(R"svg(<svg width="60" height="60">
        <g transform="translate(10 0)">
          <rect x="0" y="0" width="10" height="10" fill="red"/>
          <line x1="0" y1="25" x2="10" y2="25" stroke="blue" stroke-width="10"/>
          <g transform="scale(2)"><rect x="10" y="20" width="5" height="5" fill="black"/></g>
        </g>
        <rect transform="rotate(90 50 50)" x="50" y="50" width="10" height="4" fill="red"/></svg>)svg");
    EXPECT_TRUE(near(image.pixelColor(15, 5), Qt::red));
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
    EXPECT_TRUE(near(image.pixelColor(15, 25), Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 25).alpha(), 0);
    // scale(2) inside translate(10 0): the rect lands at (30, 40) … (40, 50).
    EXPECT_TRUE(near(image.pixelColor(35, 45), Qt::black));
    // Without the scale the black rect would cover (20, 20) to (25, 25), and this point would be
    // inked.
    EXPECT_EQ(image.pixelColor(22, 22).alpha(), 0);
    // Turned a quarter about (50, 50): from (46, 50) to (50, 60).
    EXPECT_TRUE(near(image.pixelColor(48, 55), Qt::red));
    // This point lies in the rect as it is before the turn, (50, 50) to (60, 54).
    EXPECT_EQ(image.pixelColor(55, 52).alpha(), 0);
}

TEST(SVGRendering, StylesInheritAndOpacitiesMultiplyOnlyWithTheirOwnFill)
{
    // The alphas tell inheriting from multiplying. The first rect inherits 0.5, giving 128. The
    // second replaces that with 1, so only its fill-opacity counts, again 128; a group opacity
    // multiplied in would give 64. The third multiplies its own two values, 0.5 × 0.5 = 0.25,
    // giving 64.
    const QImage image = render(R"svg(<svg width="40" height="20">
        <g fill="blue" opacity="0.5"><rect width="10" height="10"/>
          <rect x="10" width="10" height="10" opacity="1" fill="red" fill-opacity="0.5"/></g>
        <rect x="20" width="10" height="10" fill="red" fill-opacity="0.5" opacity="0.5"/>
        <rect x="30" width="10" height="10" fill="none" stroke="black" stroke-width="2" stroke-opacity="0.5"/>
        </svg>)svg");
    EXPECT_TRUE(near(image.pixelColor(5, 5), QColor(0, 0, 255, 128)));
    EXPECT_TRUE(near(image.pixelColor(15, 5), QColor(255, 0, 0, 128)));
    EXPECT_TRUE(near(image.pixelColor(25, 5), QColor(255, 0, 0, 64)));
    EXPECT_EQ(image.pixelColor(35, 5).alpha(), 0);
    // Half of the 2 wide stroke falls inside the rect, so it covers the image's top row, while the
    // middle probed above stays empty.
    EXPECT_TRUE(near(image.pixelColor(35, 0), QColor(0, 0, 0, 128)));
}

TEST(SVGRendering, FillRuleDecidesTheInsideOfCrossingOutlines)
{
    // Both inner squares run the same way round as their outer ones. The centre is thus crossed
    // twice, which even-odd counts as outside, while its winding number of 2 is inside under the
    // default rule.
    const QImage image = render(R"svg(<svg width="40" height="20">
        <path d="M0 0 h20 v20 h-20 z M5 5 h10 v10 h-10 z" fill-rule="evenodd"/>
        <path d="M20 0 h20 v20 h-20 z M25 5 h10 v10 h-10 z"/></svg>)svg");
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 255);
    EXPECT_EQ(image.pixelColor(30, 10).alpha(), 255);
}

TEST(SVGRendering, UseDrawsItsTargetFromDefsWithBothTransforms)
{
    // Only the first use may draw. The others lack the '#', name a missing id, or use href without
    // the xlink prefix.
    const QImage image = render(R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink" width="40" height="20">
        <defs><path id="p" d="M0 0 h10 v10 h-10 z" transform="translate(5 0)" fill="red"/></defs>
        <use xlink:href="#p" transform="translate(20 5)"/>
        <use xlink:href="p"/><use xlink:href="#missing"/><use href="#p"/></svg>)svg");
    EXPECT_TRUE(near(image.pixelColor(30, 10), Qt::red));
    // The two translations add up to (25, 5). Ink from one of the other uses would widen these
    // bounds, as the path on its own would start at (5, 0).
    EXPECT_EQ(svgtest::inkBounds(image), QRect(25, 5, 10, 10));
}

TEST(SVGRendering, UseThatReachesItselfEnds)
{
    const QImage image = render(R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="20">
        <g id="a"><rect width="5" height="5"/><use xlink:href="#b"/></g>
        <g id="b"><use xlink:href="#a" transform="translate(5 5)"/></g></svg>)svg");
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 255);
    // Group b draws a's square moved to (5, 5)–(10, 10), so cutting the cycle must not lose the
    // content reached before it.
    EXPECT_EQ(image.pixelColor(7, 7).alpha(), 255);
}

TEST(SVGRendering, LongChainsOfUsesEnd)
{
    // Uses one after the other, and fewer uses each drawn deep inside groups.
    for (const auto &[links, groups] : { std::pair(4000, 0), std::pair(100, 200) }) {
        SCOPED_TRACE(testing::Message() << links << " uses in " << groups << " groups each");
        // The "start" square is drawn directly and covers the probed point. The test therefore
        // asks only that the chain ends and an image results, not that the last link's rect is
        // reached.
        QByteArray svg = R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="20">
            <defs><rect id="start" width="5" height="5"/>)svg";
        // Each group u0, u1, … uses the one after it, inside the given number of nested groups.
        // The rect added after the loop ends the chain.
        for (int link = 0; link < links; ++link) {
            svg += "<g id=\"u" + QByteArray::number(link) + "\">" + QByteArray("<g>").repeated(groups)
                + "<use xlink:href=\"#u" + QByteArray::number(link + 1) + "\"/>"
                + QByteArray("</g>").repeated(groups) + "</g>";
        }
        svg += "<rect id=\"u" + QByteArray::number(links) + "\" width=\"20\" height=\"20\"/>";
        svg += R"svg(</defs><use xlink:href="#start"/><use xlink:href="#u0"/></svg>)svg";
        const auto document = svgtest::parse(svg);
        std::unique_ptr<CSVGImage> image;
        // Only building the image runs on the small stack, where recursion that goes deeper with
        // each link or group would run out of room. Parsing and drawing stay outside.
        svgtest::onSmallStack([&] { image = CSVGImage::imageWithDocument(document); });
        ASSERT_TRUE(image);
        EXPECT_EQ(svgtest::draw(*image, QSize(20, 20)).pixelColor(2, 2).alpha(), 255);
    }
}

TEST(SVGRendering, UsesThatMultiplyIntoTooManyElementsEndTheImage)
{
    // Level n is a group of ten uses of level n − 1; level 0 is a square.
    const auto fanOut = [](int levels) -> QByteArray {
        QByteArray svg = R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="20">
            <defs><rect id="l0" width="5" height="5"/>)svg";
        for (int level = 1; level <= levels; ++level) {
            svg += "<g id=\"l" + QByteArray::number(level) + "\">"
                + QByteArray("<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>").repeated(10) + "</g>";
        }
        return svg + "</defs><use xlink:href=\"#l" + QByteArray::number(levels) + "\"/></svg>";
    };
    // A std::function, because the lambda calls itself and an auto variable can't be used in its
    // own initializer. Whatever is not a collection counts as one shape.
    const std::function<int(const CRenderObject &)> shapes = [&](const CRenderObject &object) {
        const auto *collection = dynamic_cast<const CRenderCollection *>(&object);
        if (!collection)
            return 1;
        int count = 0;
        for (const auto &child : collection->renderObjects())
            count += shapes(*child);
        return count;
    };
    const auto thousand = CSVGImage::imageWithDocument(svgtest::parse(fanOut(3)));
    ASSERT_TRUE(thousand);
    // Three levels of ten uses give 10 × 10 × 10 squares, so an allowed document must be drawn in
    // full, not cut short.
    EXPECT_EQ(shapes(thousand->renderer().rootRenderObject()), 1000);
    // A million squares from 1.6 KB, and the budget is one for the whole image.
    EXPECT_FALSE(CSVGImage::imageWithDocument(svgtest::parse(fanOut(6))));
}

TEST(SVGRendering, UsesOfLongPathsEndTheImageOnceTheyDrawTooManySegments)
{
    // Ten uses of a group of ten uses, `levels` deep, over one shape.
    const auto fanOut = [](int levels, const QByteArray &shape) -> QByteArray {
        // The shape has to carry the id "l0", since level 1 refers to it.
        QByteArray svg = "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" height=\"20\"><defs>" + shape;
        for (int level = 1; level <= levels; ++level) {
            svg += "<g id=\"l" + QByteArray::number(level) + "\">"
                + QByteArray("<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>").repeated(10) + "</g>";
        }
        return svg + "</defs><use xlink:href=\"#l" + QByteArray::number(levels) + "\"/></svg>";
    };
    // The count covers only the line segments; the leading move comes on top. Alternating the
    // direction keeps the path within one unit of height, however long it is.
    const auto zigzag = [](qint64 segments) -> QByteArray {
        QByteArray d = "M0 0";
        for (qint64 i = 0; i < segments; ++i)
            d += i % 2 ? " l1 1" : " l1 -1";
        return "<path id=\"l0\" stroke=\"black\" fill=\"none\" d=\"" + d + "\"/>";
    };
    // Three levels draw the shape 1,000 times, so this is each drawing's share of the limit.
    // Deriving it from the constant keeps the cases below on either side of the border if the
    // limit changes: one line fewer than the share is drawn, the full share is refused.
    const qint64 perDrawing = CSVGRenderer::kMaximumRenderedSegments / 1000;
    const struct
    {
        const char *name;
        QByteArray svg;
        // The expected outcome for both the image and the outline.
        bool drawn;
    } cases[] = {
        // 7 KB that once took half a minute and 700 MB to draw.
        { "four levels over 1,000 segments", fanOut(4, zigzag(1000)), false },
        { "three levels within the work", fanOut(3, zigzag(perDrawing - 1)), true },
        { "three levels just beyond it", fanOut(3, zigzag(perDrawing)), false },
        { "text drawn a thousand times", fanOut(3, "<text id=\"l0\">" + QByteArray(perDrawing + 1, 'x') + "</text>"), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Captured anew for each case, so that a message from one case can't count for the next.
        testsupport::LogCapture log;
        const auto document = svgtest::parse(c.svg);
        EXPECT_EQ(bool(CSVGImage::imageWithDocument(document)), c.drawn);
        // The outline walks the same uses without making an image, and has to accept and refuse
        // the same documents.
        EXPECT_EQ(NSBezierPathSVGExtensions::bezierPathWithSVGDocument(document).has_value(), c.drawn);
        EXPECT_EQ(log.contains(kSVGDrawsTooMuch), !c.drawn);
    }
}

TEST(SVGRendering, TextIsDrawnUprightAtItsPointWhateverTheTransforms)
{
    // With the transforms applied, the text would start at (50 + 3 × 10, 50 + 3 × 20) = (80, 110),
    // below the 100 high picture. Finding ink at all already shows that they are left out.
    const auto document = svgtest::parse(R"svg(<svg width="100" height="100">
        <g transform="translate(50 50) scale(3)"><text x="10" y="20" fill="red">H<tspan>H</tspan></text></g></svg>)svg");
    const auto image = CSVGImage::imageWithDocument(document);
    const QImage pixels = svgtest::draw(*image, QSize(100, 100));
    const QRect ink = svgtest::inkBounds(pixels);
    ASSERT_FALSE(ink.isNull());
    // The baseline lies 20 above the bottom edge of the y-up image.
    EXPECT_NEAR(ink.bottom(), 100 - 20 - 1, 1);
    EXPECT_NEAR(ink.left(), 10, 2);
    // Letters scaled by 3 would be taller than this. The ink being wider than high shows that the
    // tspan's H is drawn beside the first.
    EXPECT_LT(ink.height(), 14);
    EXPECT_GT(ink.width(), ink.height());
    // Black is expected although the fill is red. The pixel's own alpha is used for the
    // comparison, because the centre of the ink may be only partly covered.
    EXPECT_TRUE(near(pixels.pixelColor(ink.center()).toRgb(), QColor(0, 0, 0, pixels.pixelColor(ink.center()).alpha()), 40));
}

TEST(CSVGQuartzRenderer, DrawsStraightIntoItsContext)
{
    const auto document = svgtest::parse(R"svg(<svg width="20" height="10">
        <rect width="10" height="10" fill="red"/><rect x="10" width="10" height="5" fill="blue"/></svg>)svg");
    // The test keeps the bitmap and lends the renderer a plain pointer, so the bitmap has to
    // outlive the rendering. It also provides the image afterwards.
    auto bitmap = platform::BitmapContext::create(QSize(20, 10), platform::BitmapFormat::PremultipliedARGB32);
    CSVGQuartzRenderer renderer;
    renderer.setContext(bitmap.get());
    renderer.setSize(QSizeF(20, 10));
    renderer.startRendering();
    document->rootSVGElement()->renderElement(renderer);
    renderer.finishRendering();
    const QImage image = bitmap->makeImage();
    EXPECT_TRUE(near(image.pixelColor(5, 5), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(15, 2), Qt::blue));
    // The blue rect is only 5 high, so the lower half of its column stays clear; a picture drawn
    // upside down would have ink here.
    EXPECT_EQ(image.pixelColor(15, 7).alpha(), 0);
}

TEST(CSVGQuartzSourceRenderer, TranscribesRectanglesEllipsesTransformsAndStyles)
{
    // The inputs reach different branches: a translate with one number, whose y is then 0, a shape
    // with fill and stroke, one with stroke only, and a circle.
    const auto document = svgtest::parse(R"svg(<svg width="20" height="10">
        <rect x="1" y="2" width="3" height="4" fill="red" stroke="blue" transform="translate(5)"/>
        <ellipse cx="10" cy="5" rx="2" ry="1" fill="none" stroke="red"/><circle r="3"/></svg>)svg");
    CSVGQuartzSourceRenderer renderer;
    renderer.setSize(QSizeF(20, 10));
    renderer.startRendering();
    document->rootSVGElement()->render(renderer);
    renderer.finishRendering();
    // The pushed matrix is combined with the top of the stack, so nested transforms accumulate and
    // a pop restores the outer one.
    const auto push = [](const char *matrix) {
        return QStringLiteral("// Push Transform\n"
                              "platform::AffineTransform transform(%1);\n"
                              "transform.appendTransform(transformStack.back());\n"
                              "transformStack.push_back(transform);\n\n")
            .arg(QLatin1String(matrix));
    };
    const QString pop = QStringLiteral("// Pop Transform\ntransformStack.pop_back();\n\n");
    // The three arguments are the comment's name, the rectangle's numbers and the path method that
    // adds the shape. The rest of the block is the same for rectangles and ellipses.
    const auto shape = [](const char *name, const char *rect, const char *append) {
        return QStringLiteral("// %1\n"
                              "platform::BezierPath path;\n"
                              "const platform::AffineTransform matrix = transformStack.back();\n"
                              "const QRectF rect(%2);\n"
                              "path.%3(rect);\n"
                              "path.transformUsingAffineTransform(matrix);\n\n")
            .arg(QLatin1String(name), QLatin1String(rect), QLatin1String(append));
    };
    // The −10 comes from the height passed to setSize. The ellipse's rectangle is its centre less
    // its radii, (10 − 2, 5 − 1), with doubled radii as its size: 8, 4, 4, 2. Its missing fill
    // leaves out both the fill colour and the fillPath call. The circle writes only its push and
    // pop.
    const QString expected = QStringLiteral("// Start Rendering\n"
                                            "std::vector<platform::AffineTransform> transformStack(1);\n"
                                            "transformStack.back().scale(1.0, -1.0);\n"
                                            "transformStack.back().translate(0, -10);\n\n")
        + push("1, 0, 0, 1, 5, 0") + shape("renderRect", "1, 2, 3, 4", "appendRect")
        + QStringLiteral("// renderStyle\n"
                         "context.setStrokeColor(0, 0, 1, 1);\n"
                         "context.setFillColor(1, 0, 0, 1);\n\n"
                         "// Draw Path\n"
                         "context.fillPath(path);\n"
                         "context.strokePath(path);\n\n")
        + pop + push("1, 0, 0, 1, 0, 0") + shape("renderEllipse", "8, 4, 4, 2", "appendOvalInRect")
        + QStringLiteral("// renderStyle\n"
                         "context.setStrokeColor(1, 0, 0, 1);\n\n"
                         "// Draw Path\n"
                         "context.strokePath(path);\n\n")
        + pop + push("1, 0, 0, 1, 0, 0") + pop + QStringLiteral("// Finish Rendering\n\n");
    // The text is compared as a whole, so a change to the spacing, comments or number format of
    // the generated source fails here too.
    EXPECT_EQ(renderer.source(), expected);
}
