/*
 * Checks the dictionary form in which documents store a path, and the functions that join one path
 * to another. Writing and reading are each compared with the same property list from the source
 * tree, so a matching mistake in both can't hide behind a round trip. Damaged dictionaries run
 * through a table of cases and must yield the elements that can still be read. Most results are
 * compared as the text that describe makes of a path, with M, L, C and Z for move, line, curve and
 * close.
 */
#include "shared/geometry/BezierPathConvertor.h"

#include "GeometryTestSupport.h"

#include "platform/foundation/PropertyList.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using geometrytest::describe;
using geometrytest::polyline;
using platform::BezierPath;

// The path the fixture stores: a closed piece with a line and a curve, then
// an open line.
BezierPath storedPath()
{
    // Has to match the fixture element by element, so a change here needs the same change there.
    // Negative numbers, fractions such as 0.125 and decimals without an exact binary form (0.1,
    // 0.2) test how coordinates are written.
    BezierPath path = polyline({ { 0, 0 }, { 10, 5 } });
    // The end point comes first in the call and the two control points after it, while describe
    // prints the end point last.
    path.curveTo({ 20, 0 }, { 12.5, 40 }, { -3.25, 7 });
    path.closePath();
    path.moveTo({ 100, 100.125 });
    path.lineTo({ 0.1, 0.2 });
    return path;
}

QVariantMap fixture()
{
    const platform::Result<QVariant> read
        = platform::PropertyList::readFile(testsupport::sourcePath(QStringLiteral("tests/shared/geometry/fixtures/StoredPath.plist")));
    // A fixture that can't be read fails the test here and goes on as an empty map, so its value
    // isn't taken from a failed result.
    EXPECT_TRUE(read.ok());
    return read.ok() ? read.value().toMap() : QVariantMap();
}

BezierPath loaded(const QVariantMap &dictionary)
{
    // Starts from a new path because loading adds to what is already there.
    BezierPath path;
    geometry::loadPathWithDictionary(path, dictionary);
    return path;
}

TEST(PathDictionary, WritesTheStoredFormExactly)
{
    EXPECT_EQ(geometry::getPathInDictionary(storedPath()), fixture());
}

TEST(PathDictionary, ReadsTheStoredForm)
{
    EXPECT_EQ(loaded(fixture()), storedPath());
}

TEST(PathDictionary, ALineAsTheDocumentsHoldIt)
{
    // The count and the element types are stored as strings, with "0" for a move and "1" for a
    // line, and a point as "{x, y}".
    const QVariantMap dictionary = geometry::getPathInDictionary(polyline({ { 0, 0 }, { 10, 5 } }));
    const QVariantMap expected { { "kElementCount", "2" },
                                 { "kPathElements",
                                   QVariantList { QVariantMap { { "kElementType", "0" }, { "kPoint1", "{0, 0}" } },
                                                  QVariantMap { { "kElementType", "1" }, { "kPoint1", "{10, 5}" } } } } };
    EXPECT_EQ(dictionary, expected);
}

TEST(PathDictionary, EmptyPathGivesAnEmptyDictionary)
{
    EXPECT_TRUE(geometry::getPathInDictionary(BezierPath()).isEmpty());
}

TEST(PathDictionary, LoadingAppendsToTheReceiver)
{
    BezierPath path = polyline({ { -1, -1 }, { -2, -2 } });
    geometry::loadPathWithDictionary(path, geometry::getPathInDictionary(polyline({ { 5, 5 }, { 6, 6 } })));
    EXPECT_EQ(describe(path), "M -1 -1 L -2 -2 M 5 5 L 6 6");
}

TEST(PathDictionary, RoundTripKeepsEveryCoordinate)
{
    BezierPath path;
    // Values that a short or fixed-point notation would change: thirds and sevenths need all the
    // digits of a double, and -1e-17 and 1e300 need an exponent. The comparison is exact.
    path.moveTo({ 1.0 / 3.0, -1e-17 });
    path.curveTo({ 123456.789, 2.0 / 7.0 }, { 0.1, 0.2 }, { -0.3, 1e300 });
    EXPECT_EQ(loaded(geometry::getPathInDictionary(path)), path);
}

// --- Damaged and hostile documents --------------------------------------------------

QVariantMap element(const char *type, const char *point1 = nullptr)
{
    QVariantMap e { { "kElementType", QString::fromLatin1(type) } };
    // Without a point the key is left out altogether, which is how the cases with missing points
    // are made. A curve's further points are never set here.
    if (point1)
        e.insert("kPoint1", QString::fromLatin1(point1));
    return e;
}

struct CorruptCase
{
    const char *name;
    QVariantMap dictionary;
    const char *expected;
};

using DamagedPathDictionary = testsupport::CaseTest<CorruptCase>;

// Each damaged dictionary has to give a path without failing, and an empty text means that nothing
// was added.
TEST_P(DamagedPathDictionary, ReadsOnlyWhatIsThere)
{
    EXPECT_EQ(describe(loaded(GetParam().dictionary)), GetParam().expected);
}

// A move to (1, 2) and a line to (3, 4). The cases about the count share this list, so the count
// alone makes the difference.
const QVariantList kTwoElements { element("0", "{1, 2}"), element("1", "{3, 4}") };

// The count limits what is read, as does the list's length: 1000000 gives both elements, 1 the
// first, and a missing, zero or negative count none. Leading digits are enough, so " 2 elements"
// reads as 2. A type that isn't a number, "line", must not pass for 0, or a move to (9, 9) would
// appear. Unreadable points become zero while their element stays: a curve with just its first
// point gives "C 1 1 0 0 0 0". Without a move first there is no current point, so the line and the
// close are dropped.
INSTANTIATE_TEST_SUITE_P(Table, DamagedPathDictionary,
                         testing::Values(CorruptCase { "count beyond the list",
                                                       { { "kElementCount", "1000000" }, { "kPathElements", kTwoElements } },
                                                       "M 1 2 L 3 4" },
                                         CorruptCase {
                                             "count below the list", { { "kElementCount", "1" }, { "kPathElements", kTwoElements } }, "M 1 2" },
                                         CorruptCase { "no count", { { "kPathElements", kTwoElements } }, "" },
                                         CorruptCase { "zero count", { { "kElementCount", "0" }, { "kPathElements", kTwoElements } }, "" },
                                         CorruptCase { "negative count", { { "kElementCount", "-5" }, { "kPathElements", kTwoElements } }, "" },
                                         CorruptCase { "count with trailing text",
                                                       { { "kElementCount", " 2 elements" }, { "kPathElements", kTwoElements } },
                                                       "M 1 2 L 3 4" },
                                         CorruptCase { "elements not a list", { { "kElementCount", "2" }, { "kPathElements", "M 1 2" } }, "" },
                                         CorruptCase { "entries that are not dictionaries",
                                                       { { "kElementCount", "3" }, { "kPathElements", QVariantList { "0", element("0", "{7, 8}"), 42 } } },
                                                       "M 7 8" },
                                         CorruptCase { "unknown and unreadable types are skipped",
                                                       { { "kElementCount", "4" },
                                                         { "kPathElements",
                                                           QVariantList { element("0", "{1, 1}"), element("7", "{9, 9}"), element("line", "{9, 9}"),
                                                                          element("1", "{2, 2}") } } },
                                                       "M 1 1 L 2 2" },
                                         CorruptCase { "missing and unreadable points read as zero",
                                                       { { "kElementCount", "3" },
                                                         { "kPathElements", QVariantList { element("0"), element("1", "{nan, x}"), element("2", "{1, 1}") } } },
                                                       "M 0 0 L 0 0 C 1 1 0 0 0 0" },
                                         CorruptCase { "a line before any move is dropped",
                                                       { { "kElementCount", "2" }, { "kPathElements", QVariantList { element("1", "{5, 5}"), element("3") } } },
                                                       "" }),
                         testsupport::CaseName());

// --- Joining paths --------------------------------------------------------------------

TEST(ConnectPath, AppendsEachElementsFirstPoint)
{
    BezierPath curve;
    curve.moveTo({ 0, 0 });
    curve.curveTo({ 9, 9 }, { 1, 2 }, { 3, 4 });
    BezierPath receiver;
    geometry::connectPath(receiver, curve);
    // A curve's first point is its first control point, so the line goes to (1, 2) and not to the
    // curve's end at (9, 9).
    EXPECT_EQ(describe(receiver), "M 0 0 L 1 2");

    BezierPath triangle = polyline({ { 0, 0 }, { 4, 0 }, { 0, 3 } }, true);
    BezierPath joined = polyline({ { -1, -1 } });
    geometry::connectPath(joined, triangle);
    // As the receiver already has a point, the triangle's move becomes a line to (0, 0). The close
    // becomes a line back to the start, so the result stays open.
    EXPECT_EQ(describe(joined), "M -1 -1 L 0 0 L 4 0 L 0 3 L 0 0");
}

TEST(ConnectCurvedPath, JoinsPiecesWithLines)
{
    BezierPath receiver = polyline({ { 0, 0 }, { 1, 0 } });
    geometry::connectCurvedPath(receiver, polyline({ { 5, 5 }, { 6, 5 } }));
    // The second piece's move turns into the connecting line from (1, 0) to (5, 5).
    EXPECT_EQ(describe(receiver), "M 0 0 L 1 0 L 5 5 L 6 5");
}

TEST(ConnectCurvedPath, MovesStayMovesOnAnEmptyReceiver)
{
    BezierPath pieces = polyline({ { 0, 0 }, { 1, 0 } });
    pieces.moveTo({ 5, 5 });
    pieces.curveTo({ 7, 7 }, { 6, 5 }, { 7, 6 });
    pieces.closePath();
    BezierPath receiver;
    geometry::connectCurvedPath(receiver, pieces);
    // Whether the receiver is empty is judged before anything is added. The second move, to (5,
    // 5), stays a move although the receiver has elements by then; judged anew for each element,
    // it would become a line. Curves and closes are kept whole, unlike in connectPath.
    EXPECT_EQ(describe(receiver), "M 0 0 L 1 0 M 5 5 C 6 5 7 6 7 7 Z");
}

} // namespace
