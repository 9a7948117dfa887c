/*
 * Checks that annotations survive the way from XML to objects and back. Most tests build a
 * document as text, read it with readAnnotations() and then compare the objects' values, or the
 * text writeAnnotations() makes of them. Two tests drive the parser by hand: there the document
 * reader is made the delegate first, and startParsing() then lets a single shape take over. The
 * log is captured where an annotation that is refused or kept unread must also be reported.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLIncompatibleAnnotation.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLStyledImageObject.h"

#include "platform/foundation/ClassRegistry.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using annotationtest::container;
using annotationtest::readAnnotations;
using annotationtest::writeAnnotations;
using Annotations = QList<std::shared_ptr<KLDrawableObject>>;

// A square of side 1 centred on the origin, from -0.5 to 0.5 on both axes. kElementCount has to
// agree with the five elements that follow, since a path short of its count is not taken. The last
// element has no point of its own.
const QString kPath = QStringLiteral(
    "<BezierPath kElementCount=\"5\"><kPathElements kElementType=\"0\" kPoint1=\"{-0.5, -0.5}\"/>"
    "<kPathElements kElementType=\"1\" kPoint1=\"{0.5, -0.5}\"/><kPathElements kElementType=\"1\" kPoint1=\"{0.5, 0.5}\"/>"
    "<kPathElements kElementType=\"1\" kPoint1=\"{-0.5, 0.5}\"/><kPathElements kElementType=\"3\"/></BezierPath>");

// Each class reads its element from a file written elsewhere and writes it
// back exactly: attribute names, their order and the text of every value.
TEST(AnnotationXML, EveryClassReadsAndWritesItsElementExactly)
{
    // Each text has to be spelled just as the writer spells it, because the result is compared as
    // a string: shadow values carry six decimals, as in 2.000000, while other numbers are as short
    // as they can be, as in 2.5. A change of attribute order in a writer fails here too.
    const annotationtest::RoundTrip cases[] = {
        { "canvas",
          QStringLiteral("<Annotation ClassName=\"KLCanvasObject\" ToolId=\"\"><AnnotationProperty "
                         "BgColor=\"0.67 0.67 0.67 0\" Shape_Location=\"{720.5, 450}\" Shape_Size=\"{1441, 900}\" "
                         "Shape_RotationAngle=\"0\" LockState=\"0\">")
              + kPath + QStringLiteral("</AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              // A cast to a reference throws when the object is of another class, so a wrong class
              // fails the test and no null pointer is read.
              const auto &canvas = dynamic_cast<const KLCanvasObject &>(object);
              EXPECT_EQ(canvas.canvasColor(), (platform::Color { 0.67, 0.67, 0.67, 0 }));
              // Shape_Location is the centre, not a corner: 720.5 - 1441 / 2 = 0 and 450 - 900 / 2
              // = 0, so the rectangle starts at the origin.
              EXPECT_EQ(canvas.getCanvasRect(), QRectF(0, 0, 1441, 900));
              EXPECT_EQ(canvas.rotateKnobs(), KLDrawableObject::kNoRotation);
          } },
        { "shape",
          QStringLiteral("<Annotation ClassName=\"KLShapeObject\" ToolId=\"1001\"><AnnotationProperty "
                         "Shape_Location=\"{120.5, 88}\" Shape_Size=\"{200, -50}\" Shape_RotationAngle=\"12.5\" "
                         "LockState=\"1\" Shape_Type=\"1\" CommonStyle_Style=\"1\" CommonStyle_FillStyle=\"1\" "
                         "CommonStyle_StartlColor=\"1 0.5 0 1\" CommonStyle_EndColor=\"0.1 0.2 0.3 0.4\" "
                         "CommonStyle_FillColor=\"\" kStrokeColorKey=\"0 0 1 1\" CommonStyle_ColorStop=\"33.33333\" "
                         "CommonStyle_Angle=\"0\" CommonStyle_Stroke=\"1\" CommonStyle_Width=\"2.5\" "
                         "kStrokeStyleKey=\"2\" CommonStyle_IsShadowSet=\"1\" CornerRadius=\"0.25\">")
              + kPath
              + QStringLiteral("<CommonStyle_ShadowElement CommonStyle_Shadow_Color=\"0 0 0 1\" "
                               "CommonStyle_Shadow_BlurRadius=\"2.000000\" "
                               "CommonStyle_Shadow_HorizontalOffset=\"-3.000000\" "
                               "CommonStyle_Shadow_VerticalOffset=\"4.500000\" "
                               "CommonStyle_Shadow_Opacity=\"0.800000\"/></AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &shape = dynamic_cast<const KLShapeObject &>(object);
              EXPECT_EQ(shape.location(), QPointF(120.5, 88));
              // A negative height is kept as it is. Making it positive on reading would lose it
              // from the file on the next save.
              EXPECT_EQ(shape.size(), QSizeF(200, -50));
              EXPECT_EQ(shape.angle(), 12.5);
              EXPECT_TRUE(shape.isLocked());
              EXPECT_EQ(shape.toolId(), QStringLiteral("1001"));
              EXPECT_EQ(shape.strokeWidth(), 2.5);
              EXPECT_EQ(shape.strokeStyle(), 2);
              EXPECT_EQ(shape.startColor(), (platform::Color { 1, 0.5, 0, 1 }));
              // An empty colour attribute means that no colour is set, which differs from black,
              // and it must be written back as empty.
              EXPECT_FALSE(shape.fillColor());
              EXPECT_EQ(shape.cornerRadius(), 0.25);
              EXPECT_EQ(shape.verticalOffset(), 4.5);
              // Compared as a float because 0.8 has no exact binary form: the float nearest to it
              // differs from the double nearest to it.
              EXPECT_EQ(shape.shadowOpacity(), float(0.8));
          } },
        { "picture",
          QStringLiteral("<Annotation ClassName=\"KLImageObject\" ToolId=\"\"><AnnotationProperty "
                         "Shape_Location=\"{320, 240}\" Shape_Size=\"{640, 480}\" Shape_RotationAngle=\"0\" "
                         "LockState=\"1\" ImageFileName=\"Capture 2.png\"><PaintAnnotation><AnnotationProperty "
                         "kPaintColorKey=\"1 0 0 1\"><BezierPath kElementCount=\"1\"><kPathElements kElementType=\"0\" "
                         "kPoint1=\"{1, 2}\"/></BezierPath></AnnotationProperty></PaintAnnotation>")
              + kPath
              + QStringLiteral("<ClipPath kElementCount=\"2\"><kPathElements kElementType=\"0\" kPoint1=\"{0, 0}\"/>"
                               "<kPathElements kElementType=\"1\" kPoint1=\"{10, 0}\"/></ClipPath>"
                               "<ClipPath kElementCount=\"1\"><kPathElements kElementType=\"0\" kPoint1=\"{5, 5}\"/>"
                               "</ClipPath></AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &picture = dynamic_cast<const KLImageObject &>(object);
              EXPECT_EQ(picture.imageName(), QStringLiteral("Capture 2.png"));
              // The size is asserted before the paths are indexed. Both ClipPath elements must be
              // kept apart and in file order, with 2 elements and then 1. The path inside
              // PaintAnnotation belongs to the paint and must not be counted here.
              ASSERT_EQ(picture.clipPaths().size(), 2);
              EXPECT_EQ(picture.clipPaths().at(0).elementCount(), 2);
              EXPECT_EQ(picture.clipPaths().at(1).elementCount(), 1);
              EXPECT_TRUE(picture.isLocked());
          } },
        { "video picture",
          QStringLiteral("<Annotation ClassName=\"KLStyledImageObject\" ToolId=\"827\"><AnnotationProperty "
                         "Shape_Location=\"{100, 100}\" Shape_Size=\"{80, 60}\" Shape_RotationAngle=\"-30\" "
                         "LockState=\"0\" ImageFileName=\"Logo.png\" kStrokeColorKey=\"1 1 1 1\" "
                         "CommonStyle_Stroke=\"1\" CommonStyle_Width=\"3.5\" CommonStyle_IsShadowSet=\"0\" "
                         "kImageOpacityKey=\"0.75\">")
              + kPath
              + QStringLiteral("<CommonStyle_ShadowElement CommonStyle_Shadow_Color=\"\" "
                               "CommonStyle_Shadow_BlurRadius=\"0.000000\" "
                               "CommonStyle_Shadow_HorizontalOffset=\"0.000000\" "
                               "CommonStyle_Shadow_VerticalOffset=\"0.000000\" "
                               "CommonStyle_Shadow_Opacity=\"0.000000\"/></AnnotationProperty></Annotation>"),
          [](const KLDrawableObject &object) {
              const auto &picture = dynamic_cast<const KLStyledImageObject &>(object);
              EXPECT_EQ(picture.imageOpacity(), 0.75);
              EXPECT_EQ(picture.strokeWidth(), 3.5);
              EXPECT_EQ(picture.angle(), -30);
          } },
    };
    annotationtest::expectRoundTrips(cases);
}

// An annotation of a class this program does not know keeps everything it
// holds, and its place among the others.
TEST(AnnotationXML, AnUnknownClassSurvivesInItsPlace)
{
    const QString shape = QStringLiteral(
                              "<Annotation ClassName=\"KLShapeObject\" ToolId=\"1001\"><AnnotationProperty Shape_Location=\"{1, 2}\" "
                              "Shape_Size=\"{3, 4}\" Shape_RotationAngle=\"0\" LockState=\"0\" Shape_Type=\"2\" CommonStyle_Style=\"0\" "
                              "CommonStyle_FillStyle=\"4\" CommonStyle_StartlColor=\"1 1 1 1\" CommonStyle_EndColor=\"0.33 0.33 0.33 1\" "
                              "CommonStyle_FillColor=\"1 1 1 1\" kStrokeColorKey=\"1 0 0 1\" CommonStyle_ColorStop=\"50\" "
                              "CommonStyle_Angle=\"0\" CommonStyle_Stroke=\"1\" CommonStyle_Width=\"4\" kStrokeStyleKey=\"0\" "
                              "CommonStyle_IsShadowSet=\"0\">")
        + kPath
        + QStringLiteral("<CommonStyle_ShadowElement CommonStyle_Shadow_Color=\"\" "
                         "CommonStyle_Shadow_BlurRadius=\"0.000000\" CommonStyle_Shadow_HorizontalOffset=\"0.000000\" "
                         "CommonStyle_Shadow_VerticalOffset=\"0.000000\" "
                         "CommonStyle_Shadow_Opacity=\"0.000000\"/></AnnotationProperty></Annotation>");
    // Holds what a reader could easily lose: an extra attribute on the annotation, nested
    // elements, an empty element, text mixed with elements, escaped characters in an attribute and
    // in text, and a second child after the properties.
    const QString unknown = QStringLiteral(
        "<Annotation ClassName=\"KLHologramObject\" ToolId=\"4242\" Depth=\"3\"><AnnotationProperty "
        "Shape_Location=\"{5, 6}\" Glow=\"&lt;bright&gt;\"><Layer index=\"1\"><Frame/>text &amp; more</Layer>"
        "</AnnotationProperty><Timeline start=\"0\"/></Annotation>");
    // The unknown annotation stands between two known ones, so the test also sees whether the
    // reader finds its way back to normal reading for the third.
    const QByteArray file = container(shape + unknown + shape);
    const Annotations read = readAnnotations(file);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read.at(1)->className(), QStringLiteral("KLHologramObject"));
    EXPECT_EQ(read.at(1)->toolId(), QStringLiteral("4242"));
    // The unknown annotation is carried along for saving, but the user can neither select nor copy
    // it.
    EXPECT_FALSE(read.at(1)->isSelectable());
    EXPECT_FALSE(read.at(1)->supportsCopy());
    EXPECT_EQ(read.at(2)->className(), QStringLiteral("KLShapeObject"));
    // The whole file is compared, so the escapes must come back as escapes: &lt; must not turn
    // into a bare bracket.
    EXPECT_EQ(QString::fromUtf8(writeAnnotations(read).trimmed()).toStdString(), QString::fromUtf8(file).toStdString());
}

// A document read, saved and read again is the same document, whatever an
// annotation's element holds; one without properties is kept as it was
// written, and the annotation after it is its own.
TEST(AnnotationXML, EveryClassReadsBackAsItWritesWithoutOrWithAnEmptyPropertyElement)
{
    // Follows each form under test. Its tool id 7 and location {5, 6} show whether the annotation
    // before it swallowed it or passed properties on to it.
    const QString next = QStringLiteral("<Annotation ClassName=\"KLShapeObject\" ToolId=\"7\"><AnnotationProperty "
                                        "Shape_Location=\"{5, 6}\" Shape_Size=\"{7, 8}\" Shape_Type=\"2\">")
        + kPath + QStringLiteral("</AnnotationProperty></Annotation>");
    // %1 stands for the class name. An annotation is kept as written only if it has no property
    // element at all. In the third form the element comes after the closed annotation and still
    // counts as its own; in the fourth a second one lies inside the text and must not end the
    // outer one early.
    const struct
    {
        const char *name;
        QString element;
        bool keptAsWritten;
    } forms[] = {
        { "without a property element", QStringLiteral("<Annotation ClassName=\"%1\"/>"), true },
        { "with an empty one", QStringLiteral("<Annotation ClassName=\"%1\"><AnnotationProperty/></Annotation>"), false },
        { "with an empty one after it", QStringLiteral("<Annotation ClassName=\"%1\"/><AnnotationProperty/>"), false },
        { "with one in its text", QStringLiteral("<Annotation ClassName=\"%1\"><AnnotationProperty><TextElement>"
                                                 "<AnnotationProperty/></TextElement></AnnotationProperty></Annotation>"),
          false },
    };
    // The names come from the registry, so a class registered later is tested here without a
    // change to this loop.
    for (const QString &className : platform::ClassRegistry<KLDrawableObject>::shared().registeredNames()) {
        for (const auto &form : forms) {
            SCOPED_TRACE(className.toStdString() + ", " + form.name);
            // Made anew on each pass, so that a message from an earlier class or form cannot
            // satisfy the check of the log below.
            testsupport::LogCapture log;
            const Annotations read = readAnnotations(container(form.element.arg(className) + next));
            ASSERT_EQ(read.size(), 2);
            EXPECT_EQ(read.first()->className(), className);
            // The spotlight's background stands on its defaults.
            const bool keptAsWritten = form.keptAsWritten && className != QStringLiteral("KLSpotlightBackgroundObject");
            // The cast gives null for an ordinary object, so this tells whether the annotation was
            // read as its own class or held as raw XML.
            EXPECT_EQ(bool(std::dynamic_pointer_cast<KLIncompatibleAnnotation>(read.first())), keptAsWritten);
            EXPECT_EQ(read.last()->toolId(), QStringLiteral("7"));
            EXPECT_EQ(read.last()->location(), QPointF(5, 6));
            const QByteArray written = writeAnnotations(read);
            // The second writing is compared with the first, not with the input, because an object
            // read from an empty property element can write more than it was given. From the first
            // writing on, the text must no longer change.
            EXPECT_EQ(QString::fromUtf8(writeAnnotations(readAnnotations(written))).toStdString(),
                      QString::fromUtf8(written).toStdString());
            EXPECT_EQ(log.contains(QStringLiteral("has no properties")), keptAsWritten);
        }
    }
}

// The properties of an annotation may follow its element, as the helper
// writes them; they read as if nested.
TEST(AnnotationXML, PropertiesAfterTheirAnnotationReadAsNested)
{
    const QString properties = QStringLiteral("<AnnotationProperty Shape_Location=\"{1, 2}\" Shape_Size=\"{3, 4}\" "
                                              "Shape_Type=\"2\">")
        + kPath + QStringLiteral("</AnnotationProperty>");
    // The same properties are read twice, once inside the annotation and once after it, so that
    // the nested form serves as the standard for the other.
    const Annotations nested = readAnnotations(
        container(QStringLiteral("<Annotation ClassName=\"KLShapeObject\" ToolId=\"\">") + properties + QStringLiteral("</Annotation>")));
    const Annotations after = readAnnotations(
        container(QStringLiteral("<Annotation ClassName=\"KLShapeObject\" ToolId=\"\"/>") + properties));
    // One annotation, not two: the element that follows must join the annotation before it and not
    // start another.
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first()->location(), QPointF(1, 2));
    EXPECT_EQ(writeAnnotations(after), writeAnnotations(nested));
}

// Geometry from a file reaches integer rectangles when drawn: beyond the
// range an annotation is refused, and the rest of the file is read.
TEST(AnnotationXML, AnnotationsBeyondTheCoordinateRangeAreRefused)
{
    // Builds one element for several classes. The three values are put in by a single arg() call,
    // so text from one value is not searched for the markers of the next.
    const auto text = [](const char *className, const char *location, const char *size) {
        return QStringLiteral("<Annotation ClassName=\"%1\" ToolId=\"\"><AnnotationProperty Shape_Location=\"%2\" "
                              "Shape_Size=\"%3\" kFontSizeKey=\"12\"><TextElement>x</TextElement></AnnotationProperty></Annotation>")
            .arg(QLatin1String(className), QLatin1String(location), QLatin1String(size));
    };
    // An int ends at 2147483647, so a width of 3000000000 does not fit an integer rectangle, while
    // 1000000 does. The fourth shape is itself only 2 by 2; its shadow offset of 5e9 is what
    // carries the drawing out of range, so the check has to include the shadow and not the frame
    // alone.
    const struct
    {
        const char *name;
        QString element;
        bool kept;
    } cases[] = {
        { "a text box 3·10⁹ wide", text("KLTextObject", "{0, 0}", "{3000000000, 20}"), false },
        { "a badge 3·10⁹ wide", text("KLNumberObject", "{0, 0}", "{3000000000, 3000000000}"), false },
        { "a callout far away", text("KLCallout", "{-1e12, 5}", "{50, 50}"), false },
        { "a shape whose shadow falls far away",
          QStringLiteral("<Annotation ClassName=\"KLShapeObject\" ToolId=\"\"><AnnotationProperty Shape_Location=\"{1, 1}\" "
                         "Shape_Size=\"{2, 2}\" CommonStyle_IsShadowSet=\"1\">")
              + kPath
              + QStringLiteral("<CommonStyle_ShadowElement CommonStyle_Shadow_HorizontalOffset=\"5e9\"/></AnnotationProperty></Annotation>"),
          false },
        { "a text box a million wide", text("KLTextObject", "{0, 0}", "{1000000, 20}"), true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        const QString after = text("KLTextObject", "{10, 10}", "{40, 20}");
        const Annotations read = readAnnotations(container(c.element + after));
        // The annotation that follows is always good, so a refused one leaves 1 and a kept one
        // gives 2. In both cases the last must be the one at {10, 10}.
        ASSERT_EQ(read.size(), c.kept ? 2 : 1);
        EXPECT_EQ(read.last()->location(), QPointF(10, 10));
        EXPECT_EQ(log.contains(QStringLiteral("the document is read without it")), !c.kept);
        auto bitmap = annotationtest::bitmap(32, 32);
        // The scope is declared after the bitmap it draws into, so it ends first.
        const platform::GraphicsContext::Scope scope(*bitmap);
        // Drawing is where coordinates become integers, so whatever passed the range check has to
        // get through this step as well.
        for (const std::shared_ptr<KLDrawableObject> &annotation : read)
            annotation->drawInRect(QRectF(0, 0, 32, 32));
    }
}

// Makes the conversion visible from outside. It counts the calls and halves the path, so a test
// can tell both that the conversion ran and that its result was the one stored.
class ConvertingShape : public KLShapeObject
{
public:
    platform::BezierPath updatePath(const platform::BezierPath &path) override
    {
        ++conversions;
        // The path passed in is constant, so the scaling is done on a copy.
        platform::BezierPath converted = path;
        converted.transformUsingAffineTransform(platform::AffineTransform::scaling(0.5, 0.5));
        return converted;
    }
    int conversions = 0;
};

// Paths of files older than the current format are converted as they are
// read; current ones are taken as they are.
TEST(AnnotationXML, PathsOfOlderFilesAreConverted)
{
    // "4.0b" begins like the current version and still counts as older, so a check that looked
    // only at the leading number would fail here.
    for (const auto &[version, converted] :
         { std::pair { "3.5", true }, { "1.0", true }, { "4.0", false }, { "4.0b", true } }) {
        SCOPED_TRACE(version);
        auto shape = std::make_shared<ConvertingShape>();
        shape->initWithLayer(nullptr, nullptr);
        // Set before parsing, because the path is converted while it is read. The document reader
        // below always gets 4.0, so the shape's own version is what decides.
        shape->setXMLVersionNumber(QString::fromLatin1(version));
        // The shape is made by hand, so the text begins at its own element and needs no container
        // around it.
        platform::XmlParser parser(QStringLiteral("<Annotation><AnnotationProperty>%1</AnnotationProperty></Annotation>")
                                       .arg(kPath)
                                       .toUtf8());
        KLAnnotationReader document(QStringLiteral("4.0"));
        // The document reader has to be the delegate before the shape takes over, as it is the one
        // to which the parser must return.
        parser.setDelegate(&document);
        shape->startParsing(parser, &document);
        ASSERT_TRUE(parser.parse().isNull());
        EXPECT_EQ(shape->conversions, converted ? 1 : 0);
        // The square is 1 wide, and the conversion scales it by 0.5, so a converted path measures
        // 0.5. A path converted twice would measure 0.25.
        EXPECT_EQ(shape->bezierPath().bounds().width(), converted ? 0.5 : 1.0);
        // When its element ends, the shape must hand the parser back. Otherwise it would go on
        // receiving the elements of the annotations after it.
        EXPECT_EQ(parser.delegate(), &document);
    }
}

// An entity and a CDATA section break the text up, and a parser may report such text in several
// parts. The shape has to collect them and pass them on once, when the element ends.
TEST(AnnotationXML, TextArrivingInPiecesIsDeliveredWholeAtItsEnd)
{
    // Keeps the text of each call separately, so that a delivery in parts shows as more than one
    // entry.
    class TextShape : public KLShapeObject
    {
    public:
        void setTextData(const QString &text) override { texts.append(text); }
        QStringList texts;
    };
    auto shape = std::make_shared<TextShape>();
    platform::XmlParser parser(QByteArrayLiteral(
        "<Annotation><AnnotationProperty><TextElement>one &amp; <![CDATA[two]]> three</TextElement>"
        "</AnnotationProperty></Annotation>"));
    KLAnnotationReader document(QStringLiteral("4.0"));
    parser.setDelegate(&document);
    shape->startParsing(parser, &document);
    ASSERT_TRUE(parser.parse().isNull());
    EXPECT_EQ(shape->texts, QStringList { QStringLiteral("one & two three") });

    const KLXmlWriter writer;
    const KLXmlWriter::Element property = writer.createElement(QStringLiteral("AnnotationProperty"));
    // The other direction: the writer must put the text into a TextElement of its own and escape
    // the bracket.
    shape->writeTextData(QStringLiteral("a < b"), property, writer);
    EXPECT_EQ(annotationtest::xmlText(property),
              QStringLiteral("<AnnotationProperty><TextElement>a &lt; b</TextElement></AnnotationProperty>"));
}

// Damaged files give an error or zero values, never a crash: unreadable
// numbers read as 0, a path short of its count is not taken.
TEST(AnnotationXML, DamagedInputGivesErrorsOrZeroValues)
{
    // Here the elements are never closed, so the XML itself is broken and the parse has to report
    // it. What was read up to that point does not matter, and the result is dropped.
    platform::Error error;
    (void)readAnnotations(QByteArrayLiteral("<AnnotationContainer><Annotation ClassName=\"KLShapeObject\">"
                                            "<AnnotationProperty Shape_Location=\"{1, 2}\">"),
                          QStringLiteral("4.0"), &error);
    EXPECT_EQ(error.code(), platform::kXmlParserNotWellFormed);

    // This text is well formed and only its values are bad. The first path claims 99 elements and
    // has one, the second has an element of unknown type 7, and the last annotation does not even
    // name a class.
    const Annotations read = readAnnotations(QByteArrayLiteral(
                                                 "<AnnotationContainer><Annotation ClassName=\"KLShapeObject\"><AnnotationProperty Shape_Location=\"abc\" "
                                                 "Shape_Size=\"{nan, 1e999}\" Shape_RotationAngle=\"x\" CommonStyle_Width=\"-\" Shape_Type=\"2\">"
                                                 "<BezierPath kElementCount=\"99\"><kPathElements kElementType=\"0\" kPoint1=\"{1, 1}\"/></BezierPath>"
                                                 "<BezierPath kElementCount=\"1\"><kPathElements kElementType=\"7\"/></BezierPath>"
                                                 "</AnnotationProperty></Annotation><Annotation ClassName=\"KLImageObject\"><AnnotationProperty>"
                                                 "<ClipPath kElementCount=\"1\"><kPathElements kElementType=\"9\"/></ClipPath></AnnotationProperty>"
                                                 "</Annotation><Annotation/></AnnotationContainer>"),
                                             QStringLiteral("4.0"), &error);
    // Bad values are no reason to fail the document: the parse succeeds and all three annotations
    // are there, the empty one included.
    ASSERT_TRUE(error.isNull());
    ASSERT_EQ(read.size(), 3);
    // A clip path whose elements are all unreadable is not taken: it would
    // hide the whole picture.
    EXPECT_TRUE(std::dynamic_pointer_cast<KLImageObject>(read.at(1))->clipPaths().isEmpty());
    EXPECT_EQ(read.first()->location(), QPointF());
    // Neither nan nor 1e999, which is too large for a double, may get through. A nan would also
    // fail this comparison, since it equals nothing.
    EXPECT_EQ(read.first()->size(), QSizeF(0, 0));
    // Neither of the two damaged paths may leave a part of itself behind, not even the one
    // readable point of the first.
    EXPECT_TRUE(read.first()->bezierPath().isEmpty());
    EXPECT_TRUE(read.last()->className().isEmpty());
}

} // namespace
