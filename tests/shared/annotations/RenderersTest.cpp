/*
 * Exercises the fill, stroke and shadow code through a small host object with a rectangular path.
 * The renderers read their settings from the host, so the tests change the host, draw its
 * transformed path into a bitmap and look at single pixels. Other tests measure the space a style
 * needs, test hits, pass shadow values through text, and follow property changes through undo and
 * redo. Making a fill also writes default colours to its host, so tests that need their own
 * colours set them after the fill exists.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using annotationtest::colourAt;

// A styled annotation of a fixed rectangle, as the renderers see their hosts.
class Styled : public KLCommonStyles
{
public:
    // The name can be chosen because default colours depend on the host's className().
    explicit Styled(QString name = QStringLiteral("KLStyledTestObject")) : mName(std::move(name)) {}
    QString className() const override { return mName; }
    platform::BezierPath bezierPath() const override
    {
        // The path is a unit rectangle around the origin; location and size turn it into the real
        // one through transformedPath().
        return platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin());
    }
    QRectF bounds() const override { return platform::geom::inset(transformedPath().bounds(), -10, -10); }

private:
    QString mName;
};

// The location is the centre of the shape, not its corner. For { 10, 10, 100, 50 } it is (60, 35),
// and the unit path then spans 10 to 110 across and 10 to 60 down.
std::shared_ptr<Styled> styledRectangle(const QRectF &rect)
{
    auto styled = std::make_shared<Styled>();
    styled->moveToLocation(platform::geom::center(rect));
    styled->setSize(rect.size());
    return styled;
}

// The red-to-blue blend of a linear gradient along x at the object's angle 0.
QImage linearGradient(qreal stop)
{
    std::shared_ptr<Styled> styled = styledRectangle({ 0, 0, 200, 20 });
    // Built before the setters below, because constructing a fill puts default colours and a
    // default stop on the host.
    KLFill fill(styled);
    styled->setStyle(1);
    styled->setFillStyle(1);
    styled->setStartColor(platform::Color { 1, 0, 0, 1 });
    styled->setEndColor(platform::Color { 0, 0, 1, 1 });
    styled->setColorStopValue(stop);
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(200, 20);
    {
        // Makes the bitmap the drawing target for this block only. The block closes before the
        // image is taken.
        const platform::GraphicsContext::Scope scope(*bitmap);
        fill.drawPath(styled->transformedPath());
    }
    return bitmap->makeImage();
}

TEST(Renderers, ALinearGradientKeepsTheStartColourUpToItsStop)
{
    const QImage half = linearGradient(50);
    // With the stop at 50 the blend fills the right half, from x = 100 to 200. Pixels 10 and 98
    // are still pure red, 150 is halfway with red near 128, and 199 is almost blue.
    EXPECT_EQ(colourAt(half, 10, 10), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(half, 98, 10), QColor(255, 0, 0));
    EXPECT_NEAR(colourAt(half, 150, 10).red(), 128, 4);
    EXPECT_GT(colourAt(half, 199, 10).blue(), 250);
    // Stops from 97 to 100 draw as 97: a blend remains at the right edge.
    EXPECT_EQ(linearGradient(98), linearGradient(97));
    EXPECT_EQ(linearGradient(100), linearGradient(97));
    // At 97 the blend starts at x = 194. Pixel 199 is about nine tenths through it, which leaves
    // red near 21, low but not gone.
    EXPECT_LT(colourAt(linearGradient(97), 199, 10).red(), 40);
}

TEST(Renderers, ARadialGradientReachesAFractionOfTheWidth)
{
    std::shared_ptr<Styled> styled = styledRectangle({ 0, 0, 200, 200 });
    KLFill fill(styled);
    styled->setStyle(1);
    styled->setFillStyle(0);
    styled->setStartColor(platform::Color { 1, 0, 0, 1 });
    styled->setEndColor(platform::Color { 0, 0, 1, 1 });
    styled->setColorStopValue(0);
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(200, 200);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        fill.drawPath(styled->transformedPath());
    }
    const QImage image = bitmap->makeImage();
    // End radius 2.5 % of 200: blue from 5 points off the centre on.
    EXPECT_GT(colourAt(image, 100, 100).red(), 200);
    // This pixel is some 10 points from the centre, past the end radius of 5, so the end colour
    // must carry on outside the gradient.
    EXPECT_EQ(colourAt(image, 110, 100), QColor(0, 0, 255));
}

TEST(Renderers, StyleZeroOrFillStyleFourPaintsNoFill)
{
    std::shared_ptr<Styled> styled = styledRectangle({ 0, 0, 40, 40 });
    KLStyle style;
    style.addStyleToList(std::make_unique<KLFill>(styled));
    style.addStyleToList(std::make_unique<KLStroke>(styled));
    styled->setStyle(1);
    // The style stays on, so it is the fill style alone that suppresses the fill.
    styled->setFillStyle(4);
    styled->setStrokeCheck(true);
    styled->setStrokeWidth(4);
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(40, 40);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        style.drawPath(styled->transformedPath());
    }
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(colourAt(image, 20, 20).alpha(), 0);
    // A stroke of width 4 centred on the edge x = 0 covers up to x = 2, so pixel 1 lies in it. No
    // stroke colour is set here; black is what an unset one paints.
    EXPECT_EQ(colourAt(image, 1, 20), QColor(Qt::black));
}

TEST(Renderers, FillDefaultsDependOnTheHost)
{
    auto callout = std::make_shared<Styled>(QStringLiteral("KLCallout"));
    // Constructing the fill is the step under test: it writes the defaults to the host. A host
    // named KLCallout gets blue, the other one below gets white.
    KLFill blue(callout);
    EXPECT_EQ(callout->fillColor(), (platform::Color { 0, 0.4, 1, 1 }));
    EXPECT_EQ(callout->startColor(), (platform::Color { 0, 0.47, 1, 1 }));
    auto other = std::make_shared<Styled>();
    KLFill white(other);
    EXPECT_EQ(other->fillColor(), (platform::Color { 1, 1, 1, 1 }));
    EXPECT_EQ(other->endColor(), (platform::Color { 0.33, 0.33, 0.33, 1 }));
    EXPECT_EQ(other->colorStopValue(), 50);
}

// A style's margin is the largest of its renderers'; its painted area the
// union of theirs.
TEST(Renderers, AStyleMeasuresWhatItsRenderersPaint)
{
    std::shared_ptr<Styled> styled = styledRectangle({ 0, 0, 100, 50 });
    KLStyle style;
    style.addStyleToList(std::make_unique<KLFill>(styled));
    style.addStyleToList(std::make_unique<KLStroke>(styled));
    styled->setShadowBlurRadius(3);
    styled->setHorizontalOffset(-2);
    // The width exceeds the height by 2, the amount of the horizontal offset. Its negative sign
    // must not shrink the margin.
    EXPECT_EQ(style.extraSpaceNeeded(), QSizeF(15, 13));
    // The painted area grows by 1 on each side of the rectangle, and the shadow offset has no part
    // in it.
    EXPECT_EQ(style.addExtraSpaceOccupiedForPath(styled->transformedPath()), QRectF(-1, -1, 102, 52));
    const std::unique_ptr<KLStyle> copy = style.copyWithZone();
    EXPECT_EQ(copy->getStyleList().size(), 2);
}

// The shadow grows an area by its offset; the hit bitmap of a filled object
// covers its inside, of an unfilled one only its stroke.
TEST(Renderers, CommonStylesShadowSpaceAndHits)
{
    std::shared_ptr<Styled> styled = styledRectangle({ 10, 10, 100, 50 });
    styled->setShadowCheck(true);
    styled->setHorizontalOffset(-3);
    styled->setVerticalOffset(4);
    // Only the side the shadow falls on grows. The offset -3 moves the left edge from 10 to 7 and
    // widens 100 to 103; the offset 4 leaves the top alone and makes the height 54.
    EXPECT_EQ(styled->addExtraShadowSpaceOccupiedForBounds({ 10, 10, 100, 50 }), QRectF(7, 10, 103, 54));
    styled->setShadowCheck(false);
    // With the shadow off, the offsets still set on the object must not count.
    EXPECT_EQ(styled->addExtraShadowSpaceOccupiedForBounds({ 10, 10, 100, 50 }), QRectF(10, 10, 100, 50));

    styled->setStrokeWidth(4);
    // The stroke around the edge x = 10 paints from 8 to 12, so 7.5 is just outside it and still
    // hits. The point (60, 35) below is the centre, which hits only once the style is 1.
    EXPECT_TRUE(styled->pointHitsPath({ 7.5, 30 }));
    EXPECT_FALSE(styled->pointHitsPath({ 60, 35 }));
    styled->setStyle(1);
    EXPECT_TRUE(styled->pointHitsPath({ 60, 35 }));
}

TEST(Renderers, ShadowPropertiesPassThroughTheirText)
{
    std::shared_ptr<Styled> source = styledRectangle({ 0, 0, 10, 10 });
    // Supplies the offset 2 and opacity 0.8 expected below; the blur radius is then changed to a
    // value that text can't hold exactly.
    source->setDefaultShadow();
    source->setShadowBlurRadius(1.0 / 3.0);
    QVariantMap properties;
    source->fillBasicProperties(properties);
    EXPECT_EQ(properties.value(kShadowBlurkey), QVariant(QStringLiteral("0.333333")));
    std::shared_ptr<Styled> target = styledRectangle({ 0, 0, 10, 10 });
    target->addBasicProperties(properties);
    EXPECT_EQ(target->shadowColor(), source->shadowColor());
    EXPECT_EQ(target->horizontalOffset(), 2);
    EXPECT_EQ(target->shadowOpacity(), float(0.8));
    // The text keeps six decimals, so the target gets 0.333333 and not the third that the source
    // holds.
    EXPECT_EQ(target->shadowBlurRadius(), float(0.333333));
}

// Every style property undoes to the value it had and redoes again, each
// change one step.
TEST(Renderers, EveryStyleChangeUndoesAndRedoes)
{
    std::shared_ptr<Styled> styled = styledRectangle({ 0, 0, 10, 10 });
    auto undo = std::make_shared<KLUndoManager>();
    // Attached after the rectangle is placed, so moving and sizing it leave no undo steps.
    styled->setCurrentUndoManager(undo);
    const platform::Color red { 1, 0, 0, 1 };
    // The fractions 2.5 and 0.5 are exact in binary, so a property kept as a float still compares
    // equal after the trip through QVariant.
    const std::pair<const char *, QVariant> changes[] = {
        { "style", qint64(1) },
        { "fillStyle", qint64(2) },
        { "fillColor", QVariant::fromValue(red) },
        { "startColor", QVariant::fromValue(red) },
        { "endColor", QVariant::fromValue(red) },
        { "colorStopValue", 30.0 },
        { "strokeCheck", true },
        { "strokeWidth", 2.5 },
        { "strokeColor", QVariant::fromValue(red) },
        { "strokeStyle", qint64(1) },
        { "shadowCheck", true },
        { "shadowColor", QVariant::fromValue(red) },
        { "shadowOpacity", 0.5 },
        { "shadowBlurRadius", 3.0 },
        { "horizontalOffset", -2.0 },
        { "verticalOffset", 4.0 },
    };
    for (const auto &[key, value] : changes) {
        SCOPED_TRACE(key);
        const QString name = QString::fromLatin1(key);
        const QVariant before = styled->valueForKey(name);
        styled->setValueForKey(name, value);
        EXPECT_EQ(styled->valueForKey(name), value);
        // A single undo has to bring back the old value. The redo after it leaves the change in
        // place, so the next round's undo meets only its own newest step.
        undo->undo();
        EXPECT_EQ(styled->valueForKey(name), before);
        undo->redo();
        EXPECT_EQ(styled->valueForKey(name), value);
    }
}

TEST(Renderers, ColourChangesRegisterOnlyWhenTheColourChanges)
{
    std::shared_ptr<Styled> styled = styledRectangle({ 0, 0, 10, 10 });
    auto undo = std::make_shared<KLUndoManager>();
    styled->setCurrentUndoManager(undo);
    auto layer = std::make_shared<annotationtest::RecordingLayer>();
    styled->setLayer(layer, layer);
    // Drops whatever was recorded while the layer was attached, so that the count below covers
    // just the two colour changes.
    layer->rects.clear();
    styled->setStrokeColor(platform::Color { 1, 0, 0, 1 });
    styled->setStrokeColor(platform::Color { 1, 0, 0, 1 });
    // Both calls ask the layer to redraw, even the one that repeats the colour.
    EXPECT_EQ(layer->rects.size(), 2);
    undo->undo();
    EXPECT_FALSE(styled->strokeColor());
    // One undo emptied the stack, so the repeated colour registered no step.
    EXPECT_FALSE(undo->canUndo());
    EXPECT_EQ(styled->imageOpacity(), 1);
    styled->setImageOpacity(0.5);
    // Setting an image opacity has no effect on this host; the getter goes on answering 1.
    EXPECT_EQ(styled->imageOpacity(), 1);
}

} // namespace
