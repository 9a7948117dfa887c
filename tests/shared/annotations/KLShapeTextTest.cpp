#include "shared/annotations/KLShapeText.h"
#include "shared/annotations/KLCutShapeObject.h"
#include "shared/annotations/KLReshapableShape.h"

#include "AnnotationTestSupport.h"
#include "TextTestSupport.h"

#include "shared/geometry/BezierPathShapes.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::readAnnotations;
using annotationtest::writeAnnotations;

template<typename Shape = KLShapeText>
std::shared_ptr<Shape> shapeText(const QRectF &rect, qint64 type = 0)
{
    auto shape = std::make_shared<Shape>();
    shape->initWithLayer(std::make_shared<annotationtest::RecordingLayer>(), nullptr);
    shape->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
    shape->initializeShapeWithRect(rect);
    shape->setShapeType(type);
    shape->textAttributes().setFontName(QStringLiteral("DejaVuSans"));
    shape->textAttributes().setFontSize(20);
    return shape;
}

} // namespace

// The text area is the box inset by 6; a box without room gives the text a
// square of the font size. Outlines placed point by point, or drawn freely,
// have no text area.
TEST(KLShapeText, TextAreaAndWhichShapesHaveOne)
{
    const std::shared_ptr<KLShapeText> rectangle = shapeText({ 0, 0, 100, 60 });
    EXPECT_EQ(rectangle->textBounds(), QRectF(6, 6, 88, 48));
    EXPECT_EQ(rectangle->hitTest({ 50, 30 }), KLShapeText::kHitTextArea);
    EXPECT_EQ(rectangle->objectStyleTags(), 89 | 0x80);
    const std::shared_ptr<KLShapeText> tiny = shapeText({ 10, 10, 13, 13 });
    EXPECT_EQ(tiny->textBounds(), QRectF(16, 16, 20, 20));
    for (const qint64 type : { 3, 5 }) {
        const std::shared_ptr<KLShapeText> outline = shapeText({ 0, 0, 100, 60 }, type);
        EXPECT_EQ(outline->hitTest({ 50, 30 }), KLDrawableObject::kHitBody) << type;
        EXPECT_EQ(outline->objectStyleTags(), 89) << type;
    }
}

// A corner knob scales the font with the width; an edge knob, an open box
// or a lock keep it.
TEST(KLShapeText, CornerResizeScalesTheFont)
{
    struct Case
    {
        const char *name;
        qint64 anchor;
        bool boxOpen;
        bool locked;
        qreal fontSize;
    };
    const Case cases[] = { { "corner", 1, false, false, 10 }, { "edge", 128, false, false, 20 }, { "box open", 1, true, false, 20 }, { "locked", 1, false, true, 20 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<KLShapeText> shape = shapeText({ 0, 0, 200, 100 });
        texttest::RecordingBox box;
        if (c.boxOpen)
            shape->beginTextEditingWithBox(&box);
        shape->setLockState(c.locked);
        EXPECT_EQ(shape->resizeFromPoint({ 200, 50 }, { 100, 50 }, { 0, 50 }, c.anchor), !c.locked);
        EXPECT_NEAR(shape->fontSize(), c.fontSize, 1e-9);
        if (c.boxOpen) {
            ASSERT_FALSE(box.frames.isEmpty());
            EXPECT_EQ(box.frames.last(), shape->textBounds());
        }
    }
}

// The text is written after the outline with its style and reads back; an
// empty text writes no text element.
TEST(KLShapeText, StoredTextReadsBack)
{
    const std::shared_ptr<KLShapeText> shape = shapeText({ 10, 20, 160, 90 }, 2);
    shape->textAttributes().setAlignment(1);
    shape->setText(QStringLiteral("Inside \u00e9"));
    const QString written = QString::fromUtf8(writeAnnotations({ shape }));
    EXPECT_LT(written.indexOf(QStringLiteral("<BezierPath")), written.indexOf(QStringLiteral("<TextElement>")));
    EXPECT_TRUE(written.contains(QStringLiteral("ClassName=\"KLShapeText\"")));
    const QList<std::shared_ptr<KLDrawableObject>> read = readAnnotations(written.toUtf8());
    ASSERT_EQ(read.size(), 1);
    auto *again = dynamic_cast<KLShapeText *>(read.first().get());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(), QStringLiteral("Inside \u00e9"));
    EXPECT_EQ(again->textAttributes().alignment(), 1);
    EXPECT_EQ(again->shapeType(), 2);
    EXPECT_EQ(QString::fromUtf8(writeAnnotations(read)), written);

    shape->setText(QString());
    EXPECT_FALSE(QString::fromUtf8(writeAnnotations({ shape })).contains(QStringLiteral("TextElement")));
}

// The capsule keeps round ends of half its height at any size.
TEST(KLShapeText, TheCapsuleKeepsItsRoundEnds)
{
    const std::shared_ptr<KLReshapableShape> capsule = shapeText<KLReshapableShape>({ 0, 0, 60, 60 }, 6);
    capsule->setSize({ 300, 40 });
    const platform::BezierPath outline = capsule->transformedPath();
    const QPointF centre = capsule->location();
    // Round ends of radius 20: the box's corner is outside, the cap's centre
    // row and the start of the straight edge are inside.
    EXPECT_FALSE(outline.containsPoint(centre + QPointF(-148, 18)));
    EXPECT_TRUE(outline.containsPoint(centre + QPointF(-149, 0)));
    EXPECT_TRUE(outline.containsPoint(centre + QPointF(-130, 19)));
    EXPECT_TRUE(outline.containsPoint(centre + QPointF(-130 + 0.5, -19)));
    const QRectF bounds = outline.bounds();
    EXPECT_NEAR(bounds.width(), 300, 1e-6);
    EXPECT_NEAR(bounds.height(), 40, 1e-6);
}

// The cut shape: a white outline without its text, side handles on the
// middles of its bounds.
TEST(KLShapeText, TheCutShapeHasSideHandlesAndNoText)
{
    const std::shared_ptr<KLCutShapeObject> cut = shapeText<KLCutShapeObject>({ 20, 20, 60, 40 });
    cut->setText(QStringLiteral("never shown"));
    const QRectF box = cut->bounds();
    const std::pair<QPointF, qint64> hits[] = { { box.center(), KLDrawableObject::kHitBody },
                                                { QPointF(box.left() + 1, box.center().y()), KLDrawableObject::kHitResizeKnob },
                                                { QPointF(box.right() - 1, box.center().y() + 3), KLDrawableObject::kHitResizeKnob },
                                                { box.bottomRight() + QPointF(5, 5), KLDrawableObject::kHitNone } };
    for (const auto &[point, code] : hits)
        EXPECT_EQ(cut->hitTest(point), code) << point.x() << ", " << point.y();
    const QImage drawn = annotationtest::rendered(*cut, { 100, 80 });
    const QColor edge = annotationtest::colourAt(drawn, 20, 40);
    EXPECT_EQ(QColor(edge.rgb()), QColor(Qt::white));
    EXPECT_GT(edge.alpha(), 100);
    EXPECT_EQ(annotationtest::colourAt(drawn, 50, 40).alpha(), 0);
}
