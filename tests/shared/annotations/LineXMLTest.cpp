/*
 * Reads line and arrow annotations from XML, checks the objects that come out, and compares what
 * is written back with the text that went in. The round-trip cases pair one element's XML with a
 * lambda that inspects the object made from it, and one call runs them all. Later tests build on
 * the same reading helpers: arrows with no properties, fixture files read under two version
 * strings, and knots with missing or repeated identifiers. The fixture tests compare annotations
 * by position, so the rows in the tables must stay in the order of the elements in the XML files.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLBracedLine.h"
#include "shared/annotations/KLCorneredLine.h"
#include "shared/annotations/KLSmoothArrow.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/annotations/KLStraightLine.h"
#include "shared/annotations/KLStyledArrow.h"

#include "testsupport/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using annotationtest::container;
using annotationtest::readAnnotations;
using annotationtest::writeAnnotations;
using Annotations = QList<std::shared_ptr<KLDrawableObject>>;

// The shadow element that goes with kShadowKey "0" in the cases below. It is still present in the
// XML, with its numbers at zero, so the expected text must contain it too. The numbers carry six
// decimals, unlike the other attributes, and shortening them here would break the exact
// comparison.
const QString kNoShadow = QStringLiteral(
    "<CommonStyle_ShadowElement CommonStyle_Shadow_Color=\"\" CommonStyle_Shadow_BlurRadius=\"0.000000\" "
    "CommonStyle_Shadow_HorizontalOffset=\"0.000000\" CommonStyle_Shadow_VerticalOffset=\"0.000000\" "
    "CommonStyle_Shadow_Opacity=\"0.000000\"/>");
// The shadow element for the cases with kShadowKey or CommonStyle_IsShadowSet at "1". Attribute
// order and the six decimals are part of what is compared.
const QString kShadow = QStringLiteral(
    "<CommonStyle_ShadowElement CommonStyle_Shadow_Color=\"0 0 0 1\" CommonStyle_Shadow_BlurRadius=\"2.000000\" "
    "CommonStyle_Shadow_HorizontalOffset=\"3.000000\" CommonStyle_Shadow_VerticalOffset=\"-3.000000\" "
    "CommonStyle_Shadow_Opacity=\"0.800000\"/>");

// Gives the start of a path, which is enough to tell whether the path was scaled and placed
// properly. The path must have at least one element.
QPointF firstPoint(const platform::BezierPath &path)
{
    QPointF point;
    // The first element takes a single point in the paths used here (kElementType 0 with only
    // kPoint1), so one QPointF is enough room for it.
    path.elementAt(0, &point);
    return point;
}

// Each line and arrow reads its element from a file written elsewhere and
// writes it back exactly: attribute names, their order and the text of every
// value, fractional widths included.
TEST(LineXML, EveryLineAndArrowReadsAndWritesItsElementExactly)
{
    // Each entry holds a label, the complete element text and a check on the object read from it.
    // The text serves as input and as expected output, so attribute order and number formats such
    // as "2.5" or "{70.5, 20}" matter as much as the values.
    const annotationtest::RoundTrip cases[] = {
        { "straight line",
          QStringLiteral("<Annotation ClassName=\"KLStraightLine\" ToolId=\"1002\"><AnnotationProperty "
                         "Shape_Location=\"{40, 20}\" Shape_Size=\"{60, 1}\" Shape_RotationAngle=\"0\" LockState=\"1\" "
                         "kLineTypeKey=\"0\" kLineColorKey=\"1 0 0 1\" kLineThicknessKey=\"2.5\" kStrokeStyleKey=\"1\" "
                         "kShadowKey=\"1\"><BezierPath kElementCount=\"2\"><kPathElements kElementType=\"0\" "
                         "kPoint1=\"{10, 20}\"/><kPathElements kElementType=\"1\" kPoint1=\"{70.5, 20}\"/></BezierPath>")
              + kShadow + QStringLiteral("</AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              // The cast is to a reference, so an object of another class throws std::bad_cast
              // here instead of going on to the checks with a bad pointer. The other checks in
              // this table do the same.
              const auto &line = dynamic_cast<const KLStraightLine &>(object);
              EXPECT_EQ(line.strokeWidth(), 2.5);
              EXPECT_EQ(line.strokeStyle(), 1);
              EXPECT_EQ(line.strokeColor(), (platform::Color { 1, 0, 0, 1 }));
              EXPECT_TRUE(line.strokeCheck());
              EXPECT_TRUE(line.shadowCheck());
              // The opacity is held in single precision, and 0.8 has no exact binary form, so the
              // expected value must be rounded to float as well. Comparing with the plain double
              // 0.8 would fail.
              EXPECT_EQ(line.shadowOpacity(), float(0.8));
              EXPECT_TRUE(line.isLocked());
              // The knob comes from the path's second point, not from the location and size. Those
              // would put the right end at 40 + 60 / 2 = 70, while the path says 70.5.
              EXPECT_EQ(line.knobPoint(KLStraightLine::kEndKnob), QPointF(70.5, 20));
          } },
        { "round-cornered line",
          QStringLiteral("<Annotation ClassName=\"KLCorneredLine\" ToolId=\"1003\"><AnnotationProperty "
                         "Shape_Location=\"{200, 150}\" Shape_Size=\"{120, 80}\" Shape_RotationAngle=\"0\" "
                         "LockState=\"0\" kLineTypeKey=\"2\" kLineColorKey=\"0 0 1 1\" kLineThicknessKey=\"4\" "
                         "kStrokeStyleKey=\"0\" kShadowKey=\"0\"><BezierPath kElementCount=\"3\"><kPathElements "
                         "kElementType=\"0\" kPoint1=\"{-0.5, -0.5}\"/><kPathElements kElementType=\"1\" "
                         "kPoint1=\"{0, 0.5}\"/><kPathElements kElementType=\"2\" kPoint1=\"{0.25, 0.5}\" "
                         "kPoint2=\"{0.5, 0.25}\" kPoint3=\"{0.5, -0.5}\"/></BezierPath>")
              + kNoShadow + QStringLiteral("</AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &line = dynamic_cast<const KLCorneredLine &>(object);
              EXPECT_EQ(line.lineType(), KLLineObject::kRoundCorneredLine);
              // The path is stored in units of the shape's size around its centre, and the
              // transformed path scales and moves it. The first point {-0.5, -0.5} with size {120,
              // 80} at {200, 150} becomes 200 - 60 = 140 and 150 - 40 = 110.
              EXPECT_EQ(firstPoint(line.transformedPath()), QPointF(140, 110));
              EXPECT_EQ(line.strokeWidth(), 4);
          } },
        { "square brace",
          QStringLiteral("<Annotation ClassName=\"KLBracedLine\" ToolId=\"1007\"><AnnotationProperty "
                         "Shape_Location=\"{50, 60}\" Shape_Size=\"{20, -90}\" Shape_RotationAngle=\"30\" "
                         "LockState=\"0\" kLineTypeKey=\"5\" kLineColorKey=\"\" kLineThicknessKey=\"1\" "
                         "kStrokeStyleKey=\"2\" kShadowKey=\"0\"><BezierPath kElementCount=\"4\"><kPathElements "
                         "kElementType=\"0\" kPoint1=\"{-0.5, 0.5}\"/><kPathElements kElementType=\"1\" "
                         "kPoint1=\"{0.5, 0.5}\"/><kPathElements kElementType=\"1\" kPoint1=\"{0.5, -0.5}\"/>"
                         "<kPathElements kElementType=\"1\" kPoint1=\"{-0.5, -0.5}\"/></BezierPath>")
              + kNoShadow + QStringLiteral("</AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &brace = dynamic_cast<const KLBracedLine &>(object);
              EXPECT_EQ(brace.lineType(), KLLineObject::kSquareBrace);
              // The angle comes back as the number in the file, 30, with no conversion on reading.
              EXPECT_EQ(brace.angle(), 30);
              // A negative height is a legal size and keeps its sign. Normalising the size while
              // reading would lose it and change the text written back.
              EXPECT_EQ(brace.size(), QSizeF(20, -90));
              EXPECT_FALSE(brace.strokeColor());
          } },
        { "straight arrow",
          QStringLiteral("<Annotation ClassName=\"KLStraightArrow\" ToolId=\"1004\"><AnnotationProperty "
                         "Shape_Location=\"{0, 0}\" Shape_Size=\"{1, 1}\" Shape_RotationAngle=\"0\" kArrowKey=\"0\" "
                         "kStrokeColorKey=\"0 0.5 0 1\" kStrokeWidthKey=\"3.5\" kStrokeStyleKey=\"2\" kShadowKey=\"1\" "
                         "kDoubleEndedKey=\"1\" LockState=\"0\"><BezierPath kElementCount=\"2\"><kPathElements "
                         "kElementType=\"0\" kPoint1=\"{20, 30}\"/><kPathElements kElementType=\"1\" "
                         "kPoint1=\"{220, 130}\"/></BezierPath>")
              + kShadow + QStringLiteral("</AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &arrow = dynamic_cast<const KLStraightArrow &>(object);
              // kArrowKey "0" selects a straight body. A failing ASSERT leaves only this lambda,
              // which is enough to keep the checks after it from running.
              ASSERT_TRUE(dynamic_cast<const KLStraightLine *>(arrow.arrowBody()));
              EXPECT_EQ(arrow.strokeWidth(), 3.5);
              // kDoubleEndedKey "1" puts a head at both ends. In the sharp-cornered case below the
              // same key is "0" and the start has none.
              EXPECT_EQ(arrow.arrowStroke()->arrowHeadAtStart(), 1);
              EXPECT_EQ(arrow.arrowStroke()->arrowHeadAtEnd(), 1);
              // The head width is not an attribute of this element; the arrow derives it. The
              // tolerance is there because 13.8 has no exact binary form, so a computed result may
              // differ in its last digits.
              EXPECT_NEAR(arrow.arrowStroke()->arrowHeadWidth(), 13.8, 1e-9);
              // Stroke style 2 gives this short pattern at width 3.5. Style 1 gives { 5, 5 } in
              // the smooth arrow case below.
              EXPECT_EQ(arrow.arrowStroke()->dash()->getDashPattern(), (QList<qreal> { 0.5, 1.5 }));
              EXPECT_TRUE(arrow.shadowCheck());
              // As with the straight line, the end follows the path's last point. The location {0,
              // 0} and size {1, 1} in the file have no say in it.
              EXPECT_EQ(arrow.knobPoint(KLStraightLine::kEndKnob), QPointF(220, 130));
          } },
        { "sharp-cornered arrow",
          QStringLiteral("<Annotation ClassName=\"KLStraightArrow\" ToolId=\"1004\"><AnnotationProperty "
                         "Shape_Location=\"{300, 200}\" Shape_Size=\"{150, 1}\" Shape_RotationAngle=\"0\" "
                         "kArrowKey=\"2\" kStrokeColorKey=\"1 1 1 1\" kStrokeWidthKey=\"6\" kStrokeStyleKey=\"0\" "
                         "kShadowKey=\"0\" kDoubleEndedKey=\"0\" LockState=\"1\"><BezierPath kElementCount=\"3\">"
                         "<kPathElements kElementType=\"0\" kPoint1=\"{-0.5, 0}\"/><kPathElements kElementType=\"1\" "
                         "kPoint1=\"{0, 0}\"/><kPathElements kElementType=\"1\" kPoint1=\"{0.5, 0}\"/></BezierPath>")
              + kNoShadow + QStringLiteral("</AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &arrow = dynamic_cast<const KLStraightArrow &>(object);
              // kArrowKey "2" selects a cornered body, though the annotation class is still
              // KLStraightArrow. The kind of shaft therefore has to be asked of arrowBody(), not
              // of the arrow's class.
              ASSERT_TRUE(dynamic_cast<const KLCorneredLine *>(arrow.arrowBody()));
              EXPECT_EQ(arrow.arrowBody()->lineType(), KLLineObject::kSharpCorneredLine);
              EXPECT_TRUE(arrow.isLocked());
              EXPECT_EQ(arrow.arrowStroke()->arrowHeadAtStart(), 0);
              // The body's unit path is placed by the arrow's own location and size: 300 - 0.5 *
              // 150 = 225, and 200 + 0 * 1 = 200.
              EXPECT_EQ(firstPoint(arrow.transformedPath()), QPointF(225, 200));
              EXPECT_EQ(arrow.objectStyleTags(), 120);
          } },
        { "smooth arrow",
          QStringLiteral("<Annotation ClassName=\"KLSmoothArrow\" ToolId=\"1005\"><AnnotationProperty kArrowKey=\"11\" "
                         "kStrokeColorKey=\"1 0 0 1\" kStrokeWidthKey=\"4.5\" kStrokeStyleKey=\"1\" kShadowKey=\"0\" "
                         "kDoubleEndedKey=\"0\" LockState=\"0\">")
              + kNoShadow
              + QStringLiteral("<Knot Identifier=\"0\" Type=\"2\" Point=\"{10, 10}\" ParentKnot=\"\"/>"
                               "<Knot Identifier=\"4\" Type=\"0\" Point=\"{55.5, 32}\" ParentKnot=\"1\"/>"
                               "<Knot Identifier=\"1\" Type=\"2\" Point=\"{100, 50}\" ParentKnot=\"\" ChildKnots=\"4,5\"/>"
                               "<Knot Identifier=\"5\" Type=\"0\" Point=\"{150, 40.25}\" ParentKnot=\"1\"/>"
                               "<Knot Identifier=\"3\" Type=\"1\" Point=\"{200, 10}\" ParentKnot=\"\"/>"
                               "</AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &arrow = dynamic_cast<const KLSmoothArrow &>(object);
              const KLSmoothLine *body = arrow.smoothBody();
              // The five include the two Type "0" knots that name knot 1 as their parent, so child
              // knots are kept in the same list as the others. The size is asserted first because
              // the lookup below dereferences what it finds.
              ASSERT_EQ(body->knotPoints().size(), 5);
              // ChildKnots is one attribute with a comma between identifiers. "4,5" must come
              // apart into two entries in that order.
              EXPECT_EQ(body->knotPointTable().value(QStringLiteral("1"))->childKnotIdentifiers,
                        (QStringList { QStringLiteral("4"), QStringLiteral("5") }));
              // The curve runs through the knots, one segment between each.
              EXPECT_EQ(arrow.transformedPath().elementCount(), 5);
              // Knots are joined in file order, not in the order of their identifiers. The
              // identifiers run 0, 4, 1, 5, 3, and the curve ends at knot 3 because it is written
              // last.
              EXPECT_EQ(arrow.transformedPath().currentPoint(), QPointF(200, 10));
              EXPECT_EQ(arrow.strokeWidth(), 4.5);
              EXPECT_EQ(arrow.arrowStroke()->dash()->getDashPattern(), (QList<qreal> { 5, 5 }));
          } },
        { "styled arrow",
          QStringLiteral("<Annotation ClassName=\"KLStyledArrow\" ToolId=\"1006\"><AnnotationProperty "
                         "Shape_Location=\"{10, 10}\" Shape_Size=\"{100, 1}\" Shape_RotationAngle=\"1.570796\" "
                         "LockState=\"0\" kArrowKey=\"13\" kStrokeColorKey=\"1 0.5 0 1\" kStrokeWidthKey=\"2.5\" "
                         "kStrokeStyleKey=\"1\" kShadowKey=\"1\" kDoubleEndedKey=\"0\" ArrowHeadSize=\"40.5\" "
                         "CommonStyle_FillColor=\"1 0.5 0 1\" CommonStyle_IsShadowSet=\"1\">")
              + kShadow + QStringLiteral("</AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &arrow = dynamic_cast<const KLStyledArrow &>(object);
              EXPECT_EQ(arrow.startPoint(), QPointF(10, 10));
              // A styled arrow starts at its location and runs for its width along the rotation
              // angle, which is in radians. 1.570796 is about a quarter turn, so a length of 100
              // from (10, 10) leads to (10, 110).
              EXPECT_EQ(arrow.endPoint(), QPointF(10, 110));
              // The file says 40.5 but headWidth() answers with a whole number. The exact round
              // trip still asks for "40.5", so this getter is not a source for the text to write.
              EXPECT_EQ(arrow.headWidth(), 40);
              EXPECT_EQ(arrow.strokeStyle(), 1);
              EXPECT_EQ(arrow.strokeWidth(), 2.5);
          } },
    };
    annotationtest::expectRoundTrips(cases);
}

// An arrow that never had a body has nothing to write; reading it again
// gives the same nothing.
TEST(LineXML, AnArrowWithoutABodyWritesNoProperties)
{
    for (const char *name : { "KLStraightArrow", "KLSmoothArrow" }) {
        SCOPED_TRACE(name);
        // The element has no AnnotationProperty child at all, which is how an arrow without a body
        // looks on disk.
        const QString xml = QStringLiteral("<Annotation ClassName=\"%1\" ToolId=\"\"/>").arg(QLatin1String(name));
        const Annotations read = readAnnotations(container(xml));
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read.first()->bounds(), QRectF());
        // Only white space around the written document is ignored; any difference inside it, such
        // as an added empty AnnotationProperty, fails the test.
        EXPECT_EQ(QString::fromUtf8(writeAnnotations(read).trimmed()), QString::fromUtf8(container(xml)));
    }
}

// The style attributes of the first file version, one annotation per row of
// its conversion table, and what they mean.
struct FirstVersionRow
{
    // The line type for a line and the arrow type for an arrow. The two use separate numberings,
    // so a row means something only together with its fixture file.
    qint64 type;
    qint64 strokeStyle;
};

// Describes one fixture file and the results of reading it twice. Both lists need one row per
// annotation in the file, in file order.
struct FirstVersionFixture
{
    const char *file;
    // Expected when the file is read as version "1.0".
    QList<FirstVersionRow> converted;
    // Expected when the same bytes are read as a later version, where no table applies.
    QList<FirstVersionRow> asWritten;
};

// Reads a fixture from the source tree. A file that can't be opened gives an empty array rather
// than a failure, so callers must check for emptiness themselves, or a missing fixture would show
// up as some unrelated mismatch.
QByteArray fixture(const char *name)
{
    QFile file(testsupport::sourcePath(QStringLiteral("tests/shared/annotations/fixtures/") + QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FirstVersionRow typeAndStyle(const KLDrawableObject &object)
{
    // The pointer cast yields null for anything that is not a line, which makes this a type test.
    // What remains must be an arrow with a line body; the reference cast below throws
    // std::bad_cast for any other class.
    if (const auto *line = dynamic_cast<const KLLineObject *>(&object))
        return { line->lineType(), line->strokeStyle() };
    const auto &arrow = dynamic_cast<const KLLineBodyArrow &>(object);
    return { arrow.arrowType(), arrow.strokeStyle() };
}

// Files of version "1.0" kept the dash inside the line or arrow type; their
// elements convert by fixed tables, and those of every other version are
// taken as written.
TEST(LineXML, FirstVersionFilesConvertByTheirTables)
{
    // Matching rows of the two lists show the conversion. In the lines file { 6, 0 } becomes { 0,
    // 1 } and { 7, 0 } becomes { 0, 2 }, so the dash moves out of the type. Type and style are
    // looked up as a pair: for straight arrows { 5, 2 } becomes { 1, 2 }, while { 5, 1 } stays.
    // Pairs with no conversion, such as { 8, 2 } or { -1, 1 }, pass through unchanged.
    const FirstVersionFixture fixtures[] = {
        { "lines-1.0.xml", { { 0, 0 }, { 3, 0 }, { 5, 0 }, { 0, 1 }, { 0, 2 }, { 8, 2 }, { -1, 1 } }, { { 0, 2 }, { 3, 2 }, { 5, 1 }, { 6, 0 }, { 7, 0 }, { 8, 2 }, { -1, 1 } } },
        { "straight-arrows-1.0.xml", { { 2, 1 }, { 0, 0 }, { 2, 2 }, { 1, 2 }, { 5, 1 }, { -1, 0 } }, { { 1, 0 }, { 0, 2 }, { 2, 1 }, { 5, 2 }, { 5, 1 }, { -1, 0 } } },
        { "smooth-arrows-1.0.xml", { { 12, 0 }, { 11, 1 }, { 12, 2 }, { 11, 0 }, { 7, 2 } }, { { 11, 2 }, { 1, 0 }, { 2, 0 }, { 11, 1 }, { 7, 2 } } },
    };
    for (const FirstVersionFixture &f : fixtures) {
        SCOPED_TRACE(f.file);
        const QByteArray xml = fixture(f.file);
        ASSERT_FALSE(xml.isEmpty());
        // The bytes are the same in both passes, so any difference in the results comes from the
        // version string alone. The first entry spells out std::pair because the element type of
        // the list can't be deduced from bare braces; the second entry then follows it.
        for (const auto &[version, expected] : { std::pair { "1.0", f.converted }, { "4.0", f.asWritten } }) {
            SCOPED_TRACE(version);
            const Annotations read = readAnnotations(xml, QString::fromLatin1(version));
            // The loop below indexes the expected rows by the position of the annotations, so the
            // sizes have to agree before it starts.
            ASSERT_EQ(read.size(), expected.size());
            for (qsizetype row = 0; row < read.size(); ++row) {
                SCOPED_TRACE(row);
                const FirstVersionRow found = typeAndStyle(*read.at(row));
                EXPECT_EQ(found.type, expected.at(row).type);
                EXPECT_EQ(found.strokeStyle, expected.at(row).strokeStyle);
            }
        }
    }
}

// A first-version cornered arrow gets its shaft from "kArrowStyleKey": a
// sharp-cornered body, dashed.
TEST(LineXML, AFirstVersionArrowGetsTheShaftItsStyleNames)
{
    const Annotations read = readAnnotations(fixture("straight-arrows-1.0.xml"), QStringLiteral("1.0"));
    ASSERT_FALSE(read.isEmpty());
    // The first annotation is the row that reads as { 1, 0 } in later versions and converts to {
    // 2, 1 }. Type 2 calls for the sharp-cornered body and style 1 for the { 5, 5 } dash checked
    // below.
    const auto arrow = std::dynamic_pointer_cast<KLStraightArrow>(read.first());
    ASSERT_TRUE(dynamic_cast<const KLCorneredLine *>(arrow->arrowBody()));
    EXPECT_EQ(arrow->arrowBody()->lineType(), KLLineObject::kSharpCorneredLine);
    EXPECT_EQ(arrow->arrowStroke()->dash()->getDashPattern(), (QList<qreal> { 5, 5 }));
}

// Knots read keep their identifiers, and the knots the line makes after
// them never repeat one; a knot without an identifier, or with one already
// taken, gets one of its own.
TEST(LineXML, KnotIdentifiersStayUniqueAfterReading)
{
    // The four knots cover the cases in turn: a plain identifier, one that skips ahead to 7, none
    // at all, and 7 a second time.
    const QString xml = QStringLiteral(
        "<Annotation ClassName=\"KLSmoothArrow\" ToolId=\"\"><AnnotationProperty kArrowKey=\"12\">"
        "<Knot Identifier=\"0\" Type=\"2\" Point=\"{0, 0}\" ParentKnot=\"\"/>"
        "<Knot Identifier=\"7\" Type=\"2\" Point=\"{50, 20}\" ParentKnot=\"\"/>"
        "<Knot Type=\"1\" Point=\"{100, 0}\"/>"
        "<Knot Identifier=\"7\" Type=\"1\" Point=\"{150, 20}\" ParentKnot=\"\"/>"
        "</AnnotationProperty></Annotation>");
    const Annotations read = readAnnotations(container(xml));
    ASSERT_EQ(read.size(), 1);
    const auto arrow = std::dynamic_pointer_cast<KLSmoothArrow>(read.first());
    QStringList identifiers;
    for (const std::shared_ptr<KLKnotPoint> &knot : arrow->smoothBody()->knotPoints())
        identifiers.append(knot->identifier);
    // New identifiers go on from the highest one seen. The third knot gets 8 and the repeated 7
    // becomes 9. Numbering by position would have given the third knot 2, which could clash with
    // an identifier read later.
    EXPECT_EQ(identifiers, (QStringList { QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9") }));
    // A knot added after reading continues the same sequence, so the counter has to survive the
    // reading.
    EXPECT_EQ(arrow->addKnotPoint({ 200, 0 })->identifier, QStringLiteral("10"));
    // The table is keyed by identifier, so two knots sharing one would leave fewer entries. Five
    // means the four knots read and the one added are all distinct.
    EXPECT_EQ(arrow->smoothBody()->knotPointTable().size(), 5);
}

} // namespace
