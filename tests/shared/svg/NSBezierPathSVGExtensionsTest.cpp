/*
 * Checks the single outline that is built from the shapes of an SVG element, a whole document or a
 * file. Outlines come out with y turned up, measured from the bottom of the view box, and leave
 * out the transforms of groups and uses. When there is nothing to outline or the input can't be
 * read, the result is an empty optional.
 */
#include "SVGTestSupport.h"

#include "shared/svg/NSBezierPathSVGExtensions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::BezierPath;
using svgtest::fixture;

namespace {

// Takes the top left corner in y-up coordinates and runs right, then down. square(50, 100, 10)
// therefore covers y from 90 to 100, in the point order a flipped SVG rect has.
BezierPath square(qreal x, qreal y, qreal side)
{
    BezierPath path;
    path.moveTo({ x, y });
    path.lineTo({ x + side, y });
    path.lineTo({ x + side, y - side });
    path.lineTo({ x, y - side });
    path.closePath();
    return path;
}

} // namespace

TEST(NSBezierPathSVGExtensions, AnElementsOutlineIsItsShapesFlippedWithoutTransforms)
{
    const auto document = CSVGDocument::documentWithContentsOfFile(fixture("callout.svg")).value();
    // "body": two sub-paths in document order, without the group's
    // translation, with y turned up in the 100 high view box.
    const std::optional<BezierPath> body = NSBezierPathSVGExtensions::bezierPathWithSVGDocument(document, "body");
    ASSERT_TRUE(body);
    BezierPath expected;
    expected.moveTo({ 0, 100 });
    expected.lineTo({ 40, 100 });
    expected.lineTo({ 40, 80 });
    expected.lineTo({ 0, 80 });
    expected.closePath();
    // appendPath keeps the square as a second sub-path. The comparison covers the order of the
    // elements as well as the area.
    expected.appendPath(square(50, 100, 10));
    EXPECT_EQ(*body, expected);

    // A use inside draws its target from defs, also without transforms.
    const std::optional<BezierPath> tip = NSBezierPathSVGExtensions::bezierPathWithSVGDocument(document, "tip");
    ASSERT_TRUE(tip);
    // Ten units at the top of a 100 high view box, y from 0 to 10, become y from 90 to 100.
    EXPECT_EQ(tip->bounds(), QRectF(0, 90, 10, 10));
}

TEST(NSBezierPathSVGExtensions, NoOutlineWithoutShapes)
{
    const auto document = CSVGDocument::documentWithContentsOfFile(fixture("callout.svg")).value();
    EXPECT_FALSE(NSBezierPathSVGExtensions::bezierPathWithSVGDocument(document, "label"));
    EXPECT_FALSE(NSBezierPathSVGExtensions::bezierPathWithSVGDocument(document, "nothing"));
    EXPECT_FALSE(NSBezierPathSVGExtensions::bezierPathWithSVGDocument(nullptr, "body"));
    // Without an identifier the whole document is asked for, and a lone empty group still gives no
    // outline.
    EXPECT_FALSE(NSBezierPathSVGExtensions::bezierPathWithSVGDocument(svgtest::parse("<svg><g/></svg>")));
    // A fresh temporary folder guarantees that the file named below does not exist.
    QTemporaryDir folder;
    EXPECT_FALSE(NSBezierPathSVGExtensions::bezierPathWithSVGFile(folder.filePath("missing.svg"), "body"));
    EXPECT_FALSE(NSBezierPathSVGExtensions::bezierPathWithSVGFile(fixture("malformed-viewbox.svg")));
}

TEST(NSBezierPathSVGExtensions, TheWholeFileGivesEveryShape)
{
    const std::optional<BezierPath> all = NSBezierPathSVGExtensions::bezierPathWithSVGFile(fixture("template.svg"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->bounds(), QRectF(2, 2, 36, 36));
    EXPECT_EQ(all->elementCount(), 10);
    const std::optional<BezierPath> origin = NSBezierPathSVGExtensions::bezierPathWithSVGDocument(
        svgtest::parse(R"svg(<svg viewBox="0 0 50 100"><path d="M0 0 L 5 5"/></svg>)svg"));
    ASSERT_TRUE(origin);
    // The flip is 100 − y: the end (5, 5) becomes (5, 95), and the start (0, 0) becomes (0, 100).
    EXPECT_EQ(origin->currentPoint(), QPointF(5, 95));
    QPointF start;
    origin->elementAt(0, &start);
    EXPECT_EQ(start, QPointF(0, 100));
}
