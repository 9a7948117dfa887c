#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <variant>

namespace {

using annotationtest::colourAt;

std::shared_ptr<KLShapeObject> roundedRectangle(qreal width, bool mirrored = false)
{
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRoundCorneredRect(KLDrawableObject::unitRectAtOrigin());
    shape->setProperties({ { kShapeTypeKey, 1 } });
    shape->moveToLocation({ 500, 300 });
    shape->setSize({ mirrored ? -width : width, 100 });
    return shape;
}

struct RadiusCase
{
    qreal width;
    qreal leftLimit;  // from the centre, at radius 0.5
    qreal rightLimit; // from the right edge, at radius 0
};

// The corner-radius knob runs along the bottom edge between 40 points right
// of the centre and 40 points left of the right edge; narrow shapes use a
// tenth of their width instead.
TEST(KLShapeObject, TheCornerRadiusKnobHasItsLimits)
{
    const RadiusCase cases[] = { { 300, 40, 40 }, { 200, 40, 40 }, { 90, 9, 9 } };
    for (const RadiusCase &c : cases) {
        SCOPED_TRACE(c.width);
        std::shared_ptr<KLShapeObject> shape = roundedRectangle(c.width);
        EXPECT_EQ(shape->cornerRadius(), 0.05);
        shape->moveControlPointPartCode(8192, {}, { 500 + c.leftLimit, 250 });
        EXPECT_NEAR(shape->cornerRadius(), 0.5, 1e-9);
        EXPECT_NEAR(shape->knobPoint(8192).x(), 500 + c.leftLimit, 1e-9);
        EXPECT_NEAR(shape->knobPoint(8192).y(), 250, 1e-9);
        shape->moveControlPointPartCode(8192, {}, { 500 + c.width / 2 - c.rightLimit, 250 });
        EXPECT_NEAR(shape->cornerRadius(), 0.0, 1e-9);
        // Beyond either limit nothing changes.
        shape->moveControlPointPartCode(8192, {}, { 500 + c.width / 2 - c.rightLimit + 1, 250 });
        shape->moveControlPointPartCode(8192, {}, { 500 + c.leftLimit - 1, 250 });
        EXPECT_NEAR(shape->cornerRadius(), 0.0, 1e-9);
        EXPECT_EQ(shape->hitTest(shape->knobPoint(8192)), KLDrawableObject::kHitControlPoint);
    }
}

TEST(KLShapeObject, AMirroredShapeMirrorsTheKnobAndItsDrag)
{
    std::shared_ptr<KLShapeObject> shape = roundedRectangle(300, true);
    shape->moveControlPointPartCode(8192, {}, { 500 - 40, 250 });
    EXPECT_NEAR(shape->cornerRadius(), 0.5, 1e-9);
    EXPECT_NEAR(shape->knobPoint(8192).x(), 460, 1e-9);
    shape->rotateByAngle(90);
    EXPECT_NEAR(shape->knobPoint(8192).x(), 550, 1e-9);
    EXPECT_NEAR(shape->knobPoint(8192).y(), 260, 1e-9);
}

TEST(KLShapeObject, ARectangleReadsBackAsARoundedRectangleOfRadiusZero)
{
    const QList<std::shared_ptr<KLDrawableObject>> read = annotationtest::readAnnotations(QByteArrayLiteral(
        "<AnnotationContainer><Annotation ClassName=\"KLShapeObject\"><AnnotationProperty Shape_Type=\"0\" "
        "Shape_Size=\"{10, 10}\"/></Annotation></AnnotationContainer>"));
    ASSERT_EQ(read.size(), 1);
    const auto shape = std::dynamic_pointer_cast<KLShapeObject>(read.first());
    EXPECT_EQ(shape->shapeType(), 1);
    EXPECT_EQ(shape->cornerRadius(), 0);
    ASSERT_TRUE(shape->controlKnob());
    // Without a path of its own, or with one of which nothing can be read,
    // the shape takes the rounded rectangle.
    EXPECT_EQ(shape->bezierPath().bounds(), KLDrawableObject::unitRectAtOrigin());
    for (const char *type : { "0", "1" }) {
        SCOPED_TRACE(type);
        const QList<std::shared_ptr<KLDrawableObject>> unreadable = annotationtest::readAnnotations(
            QStringLiteral("<AnnotationContainer><Annotation ClassName=\"KLShapeObject\"><AnnotationProperty "
                           "Shape_Type=\"%1\"><BezierPath kElementCount=\"1\"><kPathElements kElementType=\"7\"/>"
                           "</BezierPath></AnnotationProperty></Annotation></AnnotationContainer>")
                .arg(QLatin1String(type))
                .toUtf8());
        ASSERT_EQ(unreadable.size(), 1);
        EXPECT_EQ(unreadable.first()->bezierPath().bounds(), KLDrawableObject::unitRectAtOrigin());
        EXPECT_TRUE(std::dynamic_pointer_cast<KLShapeObject>(unreadable.first())->controlKnob());
    }
}

int renderers(const KLShapeObject &shape, bool fills)
{
    int count = 0;
    for (const KLStyle::Renderer &renderer : shape.drawStyle()->getStyleList())
        count += std::holds_alternative<std::unique_ptr<KLFill>>(renderer) == fills;
    return count;
}

// Properties choose the renderers: a stroke only without fill properties,
// and a second set of properties replaces them rather than drawing twice.
TEST(KLShapeObject, PropertiesReplaceTheRenderersTheyName)
{
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withOvalInRect(KLDrawableObject::unitRectAtOrigin());
    shape->setProperties({ { kStrokeKey, 1 }, { kStrokeWidthKey, 3 } });
    EXPECT_EQ(renderers(*shape, true), 0);
    EXPECT_EQ(renderers(*shape, false), 1);
    shape->setProperties({ { kFillStyleKey, 2 }, { kStyleKey, 1 }, { kStrokeKey, 1 }, { kStrokeWidthKey, 5 } });
    shape->setProperties({ { kFillStyleKey, 2 }, { kStyleKey, 1 }, { kStrokeKey, 1 }, { kStrokeWidthKey, 5 } });
    EXPECT_EQ(renderers(*shape, true), 1);
    EXPECT_EQ(renderers(*shape, false), 1);
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<KLFill>>(shape->drawStyle()->getStyleList().front()));
    EXPECT_EQ(shape->strokeWidth(), 5);
}

// Shapes are hit anywhere inside their outline and on their stroke, never
// where only their shadow falls.
TEST(KLShapeObject, HitsCoverTheOutlineAndTheStrokeButNotTheShadow)
{
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setProperties({ { kStrokeKey, 1 }, { kStrokeWidthKey, 4 }, { kShadowKey, 1 } });
    shape->setHorizontalOffset(20);
    shape->moveToLocation({ 100, 100 });
    shape->setSize({ 100, 60 });
    EXPECT_TRUE(shape->pointHitsPath({ 100, 100 }));
    EXPECT_TRUE(shape->pointHitsPath({ 151.5, 100 }));
    EXPECT_FALSE(shape->pointHitsPath({ 154, 100 }));
    EXPECT_FALSE(shape->pointHitsPath({ 165, 100 }));
    EXPECT_TRUE(shape->rectHitsPath({ 140, 120, 50, 50 }));
    EXPECT_FALSE(shape->rectHitsPath({ 300, 300, 50, 50 }));
    EXPECT_TRUE(shape->rectHitsPath({ 0, 0, 400, 400 }));
}

// A shape too large for a hit bitmap is no hit, never a crash.
TEST(KLShapeObject, AHitBitmapThatCannotBeMadeIsNoHit)
{
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setProperties({ { kFillStyleKey, 2 }, { kStyleKey, 1 } });
    shape->setSize({ 100000, 100000 });
    EXPECT_FALSE(shape->rectHitsPath({ -40000, -40000, 80000, 80000 }));
    EXPECT_FALSE(shape->pathBitmapInRect({ 0, 0, 70000, 70000 }));
    EXPECT_TRUE(shape->pointHitsPath({ 10, 10 }));
}

// A rectangle with a horizontal gradient, a dashed stroke and a shadow lands
// where its geometry puts it: the start colour on the left up to the stop,
// the blend to the right edge, dashes along the outline, the shadow offset.
TEST(KLShapeObject, DrawsGradientDashedStrokeAndShadowInPlace)
{
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setProperties({ { kShapeTypeKey, 0 }, { kFillStyleKey, 1 }, { kStyleKey, 1 }, { kFirstColorKey, QVariant::fromValue(platform::Color { 1, 0, 0, 1 }) }, { kSecondColorKey, QVariant::fromValue(platform::Color { 0, 0, 1, 1 }) }, { kColorMixtureRatioKey, 50 }, { kStrokeKey, 1 }, { kStrokeWidthKey, 4 }, { kStrokeStyleKey, 1 }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 0, 0.5, 0, 1 }) }, { kShadowKey, 1 } });
    shape->setShadowColor(platform::Color { 0, 0, 0, 1 });
    shape->setShadowOpacity(1);
    shape->setHorizontalOffset(20);
    shape->setVerticalOffset(-20);
    shape->moveToLocation({ 150, 150 });
    shape->setSize({ 200, 100 });

    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(400, 300);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        shape->drawInRect({ 0, 0, 400, 300 });
    }
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(colourAt(image, 70, 150), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(image, 145, 150), QColor(255, 0, 0));
    const QColor middle = colourAt(image, 200, 150);
    EXPECT_NEAR(middle.red(), 128, 8);
    EXPECT_NEAR(middle.blue(), 128, 8);
    EXPECT_GT(colourAt(image, 245, 150).blue(), 240);
    // The stroke on the top edge (y = 200): dashes of 16 with gaps of 16.
    int dashes = 0;
    for (int x = 60; x < 240; ++x)
        dashes += colourAt(image, x, 200).green() == 128 && colourAt(image, x, 200).red() == 0;
    EXPECT_GT(dashes, 60);
    EXPECT_LT(dashes, 120);
    // The shadow: 20 right and 20 down, outside the shape.
    EXPECT_EQ(colourAt(image, 265, 110), QColor(0, 0, 0));
    EXPECT_EQ(colourAt(image, 265, 230).alpha(), 0);
    EXPECT_EQ(colourAt(image, 40, 150).alpha(), 0);
}

// The largest difference of two pictures' premultiplied components.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *first = reinterpret_cast<const uchar *>(a.constScanLine(y));
        const auto *second = reinterpret_cast<const uchar *>(b.constScanLine(y));
        for (qsizetype i = 0; i < a.bytesPerLine(); ++i)
            largest = std::max(largest, std::abs(int(first[i]) - int(second[i])));
    }
    return largest;
}

// Shapes draw straight when nothing needs their layer, and through a layer
// no larger than what they and their shadow paint when something does: the
// pixels are those of a layer over the whole of their bounds either way.
TEST(KLShapeObject, DrawsTheSamePixelsAsThroughALayerOverItsBounds)
{
    for (const bool shadowed : { false, true }) {
        for (const qreal zoom : { 1.0, 2.0 }) {
            SCOPED_TRACE(testing::Message() << (shadowed ? "shadow" : "plain") << " at " << zoom);
            std::shared_ptr<KLShapeObject> shape = KLShapeObject::withStarInRect(KLDrawableObject::unitRectAtOrigin());
            shape->setProperties({ { kFillStyleKey, 0 }, { kStyleKey, 1 }, { kFirstColorKey, QVariant::fromValue(platform::Color { 1, 1, 0, 0.8 }) }, { kSecondColorKey, QVariant::fromValue(platform::Color { 0, 0, 1, 1 }) }, { kStrokeKey, 1 }, { kStrokeWidthKey, 6 }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 1, 0, 0, 0.5 }) }, { kShadowKey, shadowed } });
            shape->setDefaultShadow();
            shape->setShadowCheck(shadowed);
            shape->setShadowBlurRadius(6);
            shape->setHorizontalOffset(9);
            shape->setVerticalOffset(-7);
            shape->setZoomFactor(zoom);
            shape->moveToLocation({ 60, 60 });
            shape->setSize({ 80, 70 });
            shape->rotateByAngle(20);

            std::unique_ptr<platform::BitmapContext> drawn = annotationtest::bitmap(int(150 * zoom), int(150 * zoom));
            std::unique_ptr<platform::BitmapContext> layered = annotationtest::bitmap(int(150 * zoom), int(150 * zoom));
            drawn->scale(zoom, zoom);
            layered->scale(zoom, zoom);
            {
                const platform::GraphicsContext::Scope scope(*drawn);
                shape->drawInRect({});
            }
            {
                const platform::GraphicsContext::Scope scope(*layered);
                layered->saveGraphicsState();
                shape->drawShadowToPath(shape->transformedPath());
                layered->clipToRect(shape->bounds());
                layered->beginTransparencyLayer();
                shape->drawStyle()->drawPath(shape->transformedPath());
                layered->endTransparencyLayer();
                layered->restoreGraphicsState();
            }
            EXPECT_EQ(largestDifference(drawn->makeImage(), layered->makeImage()), 0);
        }
    }
}

// In cut-out mode the inside is cleared to transparency, with a grey outline.
TEST(KLShapeObject, CutOutModeClearsTheInside)
{
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setProperties({ { kFillComposite, 1 } });
    shape->moveToLocation({ 50, 50 });
    shape->setSize({ 60, 60 });
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(100, 100);
    bitmap->setFillColor(1, 1, 0, 1);
    bitmap->fillRect({ 0, 0, 100, 100 });
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        shape->drawInRect({ 0, 0, 100, 100 });
    }
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(colourAt(image, 50, 50).alpha(), 0);
    EXPECT_EQ(colourAt(image, 10, 10), QColor(255, 255, 0));
}

} // namespace
