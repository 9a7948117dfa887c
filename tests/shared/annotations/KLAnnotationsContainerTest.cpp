#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationsContainer.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLEffectsContainer.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLShapeObject.h"

#include <gtest/gtest.h>

namespace {

using Object = KLAnnotationsContainer::Object;

// An annotation of a class of the effect tools, as far as the container
// tells them apart.
class Named : public KLShapeObject
{
public:
    explicit Named(QString name, QString tool = {}) : mName(std::move(name)) { setToolId(tool); }
    // This name alone makes a plain shape pass for a spotlight or a number.
    QString className() const override { return mName; }

    void resetProperties(const QList<std::shared_ptr<KLDrawableObject>> &remaining) override
    {
        // Only the count is kept, which is enough to show whether the removed object was still in
        // the list when it was told.
        remainingAtReset = remaining.size();
    }
    // -1 means never called, which differs from 0, called with nothing left.
    qsizetype remainingAtReset = -1;

private:
    QString mName;
};

// Both a drawable and a paint fill, so it can be handed to addObject like any annotation and still
// be recognised as belonging to the picture.
class Paint : public KLDrawableObject, public KLImageObject::PaintFill
{
public:
    // Held weakly, so the paint does not keep its picture alive.
    void setBaseImageObject(const std::weak_ptr<KLImageObject> &image) override { base = image; }
    std::weak_ptr<KLImageObject> base;
};

// Canvas at index 0 and base picture at index 1. The members have their initial values before the
// constructor body runs, so both objects exist when they are added.
struct Document
{
    Document()
    {
        container.addObject(canvas);
        // Marked as the base image before it is added, so the container meets it as the picture
        // and not as an ordinary image.
        picture->setImageType(KLImageObject::kBaseImage);
        container.addObject(picture);
    }
    KLAnnotationsContainer container;
    Object canvas = KLCanvasObject::withRect(KLDrawableObject::unitRectAtOrigin());
    std::shared_ptr<KLImageObject> picture = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
};

TEST(KLAnnotationsContainer, KeepsCanvasPictureAndSpotlightsInTheirPlaces)
{
    Document document;
    const Object rectangle = std::make_shared<Named>(QStringLiteral("KLShapeObject"));
    const Object spotlight = std::make_shared<Named>(QStringLiteral("KLSpotlightObject"));
    document.container.addObject(rectangle);
    // Added last, yet expected beneath the rectangle: the place comes from the class, not from the
    // order of adding.
    document.container.addObject(spotlight);
    EXPECT_EQ(document.container.annotations(), (QList<Object> { document.canvas, document.picture, spotlight, rectangle }));
    EXPECT_EQ(document.container.count(), 4);
    EXPECT_EQ(document.container.getBaseImage(), document.picture);
    EXPECT_EQ(document.container.lastObject(), rectangle);

    // Without a picture the spotlights come right after the canvas.
    KLAnnotationsContainer bare;
    bare.addObject(document.canvas);
    bare.addObject(rectangle);
    bare.addObject(spotlight);
    EXPECT_EQ(bare.annotations(), (QList<Object> { document.canvas, spotlight, rectangle }));
}

// One step up or down; nothing moves below the picture's place, the canvas
// never moves.
TEST(KLAnnotationsContainer, MovesUpAndDownWithinItsBounds)
{
    Document document;
    const Object first = std::make_shared<Named>(QStringLiteral("KLShapeObject"));
    const Object second = std::make_shared<Named>(QStringLiteral("KLShapeObject"));
    document.container.addObject(first);
    document.container.addObject(second);
    // The lowest place is judged among the annotations, so the one right above the picture counts
    // as the bottom.
    EXPECT_TRUE(document.container.isAnnotationAtBottom(first));
    EXPECT_TRUE(document.container.isAnnotationAtTop(second));
    EXPECT_FALSE(document.container.isAnnotationAtTop(document.canvas));
    EXPECT_FALSE(document.container.isAnnotationAtBottom(document.canvas));

    // Neither call may change anything: the second is already on top and the canvas has to stay
    // first.
    document.container.frontObject(second);
    document.container.backObject(document.canvas);
    EXPECT_EQ(document.container.annotations(), (QList<Object> { document.canvas, document.picture, first, second }));
    // The first step swaps the annotation with the picture and brings it to index 1. The next one
    // finds only the canvas below and leaves it there.
    document.container.backObject(first);
    EXPECT_EQ(document.container.annotations(), (QList<Object> { document.canvas, first, document.picture, second }));
    document.container.backObject(first);
    EXPECT_EQ(document.container.objectAtIndex(1), first);

    // A selection moves as a block, neither part overtaking the other.
    Document blocks;
    const Object a = std::make_shared<Named>(QStringLiteral("KLShapeObject"));
    const Object b = std::make_shared<Named>(QStringLiteral("KLShapeObject"));
    const Object c = std::make_shared<Named>(QStringLiteral("KLShapeObject"));
    for (const Object &object : { a, b, c })
        blocks.container.addObject(object);
    // b and c each pass a, turning a, b, c into b, c, a.
    blocks.container.backAnnotations({ b, c });
    EXPECT_EQ(blocks.container.annotations(), (QList<Object> { blocks.canvas, blocks.picture, b, c, a }));
    // The order of the steps matters on the way up. Starting from b, c, a, moving b first would
    // only swap it with c, and moving c next would swap them back; c has to pass a before b does.
    blocks.container.frontAnnotations({ b, c });
    EXPECT_EQ(blocks.container.annotations(), (QList<Object> { blocks.canvas, blocks.picture, a, b, c }));

    // Alone, the canvas is the last object too, but it still must not count as the top annotation.
    KLAnnotationsContainer alone;
    alone.addObject(document.canvas);
    EXPECT_FALSE(alone.isAnnotationAtTop(document.canvas));
}

TEST(KLAnnotationsContainer, PaintFillsBelongToThePicture)
{
    Document document;
    const auto paint = std::make_shared<Paint>();
    document.container.addObject(paint);
    EXPECT_FALSE(document.container.containsObject(paint));
    // The picture takes the paint into its own list and the paint learns its picture, so the link
    // has to hold both ways.
    EXPECT_EQ(document.picture->paintObjects(), QList<Object> { paint });
    EXPECT_EQ(paint->base.lock(), document.picture);
}

TEST(KLAnnotationsContainer, CountsAnnotationsByTool)
{
    Document document;
    // The class name is the same throughout, so only the tool id can tell these apart.
    for (const char *tool : { "1001", "1001", "1008", "1001" })
        document.container.addObject(std::make_shared<Named>(QStringLiteral("KLShapeObject"), QString::fromLatin1(tool)));
    // Tool 1001 is counted as type 2 and tool 1008 as type 4; a type without annotations gives 0.
    EXPECT_EQ(document.container.annotationOfType(2), 3);
    EXPECT_EQ(document.container.annotationOfType(4), 1);
    EXPECT_EQ(document.container.annotationOfType(12), 0);
    EXPECT_EQ(document.container.getAnnotationOfType(4).size(), 1);
}

// A removed annotation is redrawn away and told what remains (a removed number
// resets the numbering of the others).
TEST(KLAnnotationsContainer, RemovingInvalidatesAndResets)
{
    Document document;
    auto layer = std::make_shared<annotationtest::RecordingLayer>();
    const auto number = std::make_shared<Named>(QStringLiteral("KLNumberObject"));
    number->setSize({ 10, 10 });
    number->setLayer(layer, layer);
    document.container.addObject(number);
    // Whatever was recorded while the object was set up and added is dropped, so the one rectangle
    // below comes from the removal.
    layer->rects.clear();
    document.container.removeAnnotation(number);
    EXPECT_FALSE(document.container.containsObject(number));
    EXPECT_EQ(layer->rects.size(), 1);
    // Canvas and picture are left: the object is taken out before it is told what remains.
    EXPECT_EQ(number->remainingAtReset, 2);
    // Past the end of the two objects left, so it must be ignored.
    document.container.removeObjectAtIndex(7);
    // Clears the canvas and the picture as well.
    document.container.removeAllAnnotations();
    EXPECT_EQ(document.container.count(), 0);
}

TEST(KLEffectsContainer, IsAPlainOrderedList)
{
    // The list only stores and orders effects, so the overrides do as little as they can.
    class Effect : public KLEffect
    {
    public:
        void initWithInfo(const QVariantMap &) override {}
        QImage imageWithEffectOnInput(const QImage &input) override { return input; }
        qint64 hitTest(const QPointF &) const override { return 0; }
        QString toolId() const override { return {}; }
        void setToolId(const QString &) override {}
        void serializeWithObject(const KLXmlWriter &, const KLXmlWriter::Element &) const override {}
        void startParsing(platform::XmlParser &, platform::XmlParserDelegate *) override {}
        QString className() const override { return QStringLiteral("KLSkewEffect"); }
    };
    KLEffectsContainer effects;
    const auto first = std::make_shared<Effect>();
    const auto second = std::make_shared<Effect>();
    effects.addObject(second);
    // Inserting at 0 pushes the earlier effect to index 1.
    effects.insertObject(first, 0);
    EXPECT_EQ(effects.effects(), (QList<KLEffectsContainer::Effect> { first, second }));
    EXPECT_EQ(effects.indexOfObject(second), 1);
    // An index past the end yields an empty pointer.
    EXPECT_FALSE(effects.objectAtIndex(5));
    effects.removeObjectAtIndex(0);
    EXPECT_EQ(effects.count(), 1);
}

} // namespace
