#include "SVGTestSupport.h"

#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// Artworks of rectangles, polygons, polylines, ellipses and strokes under
// turned and scaled groups, translucent fills and both fill rules. (Qt's
// renderer strokes a line element with its own line rasteriser, whose edges
// differ by a few levels from the outline's.)
struct Artwork
{
    const char *name;
    QByteArray svg;
};

const Artwork kArtworks[] = {
    { "rectangles", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
        <rect x="4" y="6" width="30" height="20" fill="#cc3344" stroke="black" stroke-width="2"/>
        <g transform="translate(40 30) rotate(23) scale(1.2 0.8)">
          <rect x="-12" y="-8" width="24" height="16" fill="#3355aa" fill-opacity="0.7" stroke="#ff8800" stroke-width="3" stroke-linejoin="bevel"/>
        </g>
        <rect x="8" y="40" width="20" height="16" fill="none" stroke="#228844" stroke-width="1.5" opacity="0.6"/></svg>)svg" },
    { "polygons and polylines", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
        <polygon points="4,4 60,60 60,4 4,60 32,2" fill="#8844cc" fill-rule="evenodd" stroke="black"/>
        <g transform="rotate(-11 32 32)">
          <polyline points="6,50 20,36 34,54 58,30" fill="none" stroke="#ee8800" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
        </g></svg>)svg" },
    { "ellipses", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
        <ellipse cx="22" cy="20" rx="18" ry="10" fill="#44aa66" opacity="0.8"/>
        <g transform="translate(40 42) rotate(35)">
          <ellipse cx="0" cy="0" rx="16" ry="7" fill="#ee8800" stroke="#223344" stroke-width="2.5"/>
        </g></svg>)svg" },
};

QImage renderedByQt(const QByteArray &svg, const QSize &size)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QPainter painter(&pixels);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixels;
}

} // namespace

// Qt's own renderer is the reference for the shapes both draw alike: the
// same places, fill rules, opacities, caps and joins, pixel for pixel up to
// the rounding of a colour channel.
TEST(SVGAgainstQtRenderer, ShapesAndStrokesDrawAsQtsRendererDrawsThem)
{
    for (const Artwork &artwork : kArtworks) {
        SCOPED_TRACE(artwork.name);
        const QImage ours = svgtest::render(artwork.svg);
        ASSERT_EQ(ours.size(), QSize(64, 64));
        EXPECT_LE(svgtest::largestDifference(ours, renderedByQt(artwork.svg, ours.size())), 2);
    }
}
