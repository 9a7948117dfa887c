/*
 * Tests how the engine draws a picture with its erased areas, its spotlight blur and its dimming,
 * on the screen and for export. The engine gets its surroundings from a small document that holds
 * the annotations and an optional hole still being drawn out. Each drawing paints the picture
 * first and the colour overlay second into a new bitmap, so anything carried over between drawings
 * comes from the engine or the picture, not from old pixels. A fine checkerboard tells the
 * outcomes apart: pure black or white is sharp, other opaque colours are blurred or dimmed, and
 * alpha 0 is cut out.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLMaskDrawEngine.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLSpotlightObject.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::colourAt;

const QRectF kCanvas(0, 0, 100, 80);

// An image document with a canvas, one picture and whatever a test adds.
class MaskDocument : public KLMaskDrawEngine::Document
{
public:
    QRectF canvasRect() const override { return kCanvas; }
    // Searched for in the list on each call, so a test adds a background simply by appending it.
    std::shared_ptr<KLSpotlightBackgroundObject> spotlightBackgroundObject() const override
    {
        return KLSpotlightBackgroundObject::findIn(objects);
    }
    void didUpdateBlurIntensity() override {}
    QList<std::shared_ptr<KLDrawableObject>> annotations() const override { return objects; }
    // A hole that is not yet among the annotations; null means that none is being drawn out.
    std::shared_ptr<KLSpotlightObject> pendingSpotlightHole() const override { return pending; }

    // Starts with a plain shape, so the picture is never the first annotation and the engine
    // cannot count on finding it there.
    QList<std::shared_ptr<KLDrawableObject>> objects { KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin()) };
    std::shared_ptr<KLSpotlightObject> pending;
};

// A checkerboard of 2-pixel cells covering the canvas.
std::shared_ptr<KLImageObject> checkerboard()
{
    // The cells are small so that a blur of radius 4 mixes several of them into grey. For example,
    // x = 2, y = 0 gives 1 + 0, which is black, and x = 2, y = 2 gives 1 + 1, which is white.
    QImage picture(100, 80, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, ((x / 2 + y / 2) % 2) ? 0xff000000u : 0xffffffffu);
    std::shared_ptr<KLImageObject> image = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    image->setImage(picture);
    // Centred on the canvas at the picture's own size, so one picture pixel covers one canvas
    // point and plain drawing keeps the cells sharp.
    image->moveToLocation(kCanvas.center());
    image->setSize(kCanvas.size());
    return image;
}

struct Fixture
{
    std::shared_ptr<MaskDocument> document = std::make_shared<MaskDocument>();
    std::shared_ptr<KLImageObject> image = checkerboard();
    KLMaskDrawEngine engine;

    Fixture()
    {
        document->objects.append(image);
        engine.setImageDocument(document);
    }

    // The radius is stored as the property value. The dimming colour is opaque, so where it
    // applies it hides the picture completely and leaves exactly (0, 0, 128).
    std::shared_ptr<KLSpotlightBackgroundObject> addBackground(double radius, bool dimming)
    {
        auto background = std::make_shared<KLSpotlightBackgroundObject>();
        background->setToolId(KLSpotlightBackgroundObject::kToolId);
        background->setPropertyValue(radius);
        background->setCanvasColor(platform::Color { 0, 0, 0.5, 1 });
        background->setBackgroundState(dimming);
        document->objects.append(background);
        return background;
    }

    // Only makes the hole. The caller decides whether it is a finished annotation, appended to the
    // objects, or one being drawn out, set as pending.
    std::shared_ptr<KLSpotlightObject> hole(const QRectF &rect, qint64 shapeType = 0)
    {
        auto made = std::make_shared<KLSpotlightObject>();
        made->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
        made->initializeShapeWithRect(rect);
        made->setShapeType(shapeType);
        return made;
    }

    QImage draw(int type = KLMaskDrawEngine::kScreen)
    {
        std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(100, 80);
        {
            const platform::GraphicsContext::Scope scope(*bitmap);
            engine.drawImageObject(*image, type, kCanvas);
            // Comes after the picture because the dimming lies on top of it. It is called without
            // a background too, and must then leave the picture as it was.
            engine.drawSpotlightColorOverlayInRect(kCanvas);
        }
        return bitmap->makeImage();
    }
};

// Compares exactly, alpha included, so a grey pixel from the blur fails and so does a transparent
// one.
bool isChecker(const QColor &colour)
{
    return colour == QColor(Qt::black) || colour == QColor(Qt::white);
}

TEST(KLMaskDrawEngine, APlainImageIsDrawnAsItDrawsItself)
{
    Fixture fixture;
    std::unique_ptr<platform::BitmapContext> own = annotationtest::bitmap(100, 80);
    {
        const platform::GraphicsContext::Scope scope(*own);
        // The reference is the picture drawing itself without the engine. Comparing whole images
        // catches a shift or a resampling that single pixels could miss.
        fixture.image->drawImage(fixture.image->orgQualityImage(), true, kCanvas);
    }
    EXPECT_EQ(fixture.draw(), own->makeImage());
    EXPECT_EQ(fixture.draw(KLMaskDrawEngine::kOffscreen), own->makeImage());
}

// The eraser's strokes and the marquee's deleted areas are transparent, on
// the screen and off it.
TEST(KLMaskDrawEngine, ErasedAndDeletedAreasAreCutOut)
{
    Fixture fixture;
    fixture.image->startEraserAtPoint({ 20, 60 }, 10);
    fixture.image->endEraserAtPoint({ 80, 60 });
    platform::BezierPath deleted = platform::BezierPath::withRect({ 30, 10, 20, 20 });
    fixture.image->addFillMaskInPath(deleted);
    for (const int type : { KLMaskDrawEngine::kScreen, KLMaskDrawEngine::kOffscreen }) {
        SCOPED_TRACE(type);
        const QImage drawn = fixture.draw(type);
        // The first two points lie on the eraser's stroke and inside the deleted rectangle. The
        // next two lie 15 units below the stroke and 20 units left of the rectangle, where the
        // picture must be untouched.
        EXPECT_EQ(colourAt(drawn, 50, 60).alpha(), 0);
        EXPECT_EQ(colourAt(drawn, 40, 20).alpha(), 0);
        EXPECT_TRUE(isChecker(colourAt(drawn, 50, 45)));
        EXPECT_TRUE(isChecker(colourAt(drawn, 10, 20)));
    }
}

// The rubbed-out picture is kept for the next drawing, and made again for
// another stroke or another picture.
TEST(KLMaskDrawEngine, TheErasedPictureFollowsNewStrokesAndANewPicture)
{
    Fixture fixture;
    fixture.image->startEraserAtPoint({ 20, 60 }, 10);
    fixture.image->endEraserAtPoint({ 80, 60 });
    const QImage first = fixture.draw();
    // Nothing has changed since the first drawing, so a kept picture must give the same pixels as
    // a newly made one.
    EXPECT_EQ(fixture.draw(), first);
    EXPECT_TRUE(isChecker(colourAt(first, 50, 20)));

    fixture.image->startEraserAtPoint({ 20, 20 }, 10);
    fixture.image->endEraserAtPoint({ 80, 20 });
    const QImage second = fixture.draw();
    EXPECT_EQ(colourAt(second, 50, 20).alpha(), 0);
    // The first stroke must still be cut out, so the picture is remade from all strokes and not
    // just the latest.
    EXPECT_EQ(colourAt(second, 50, 60).alpha(), 0);

    QImage red(100, 80, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    fixture.image->setImage(red);
    const QImage third = fixture.draw();
    EXPECT_EQ(colourAt(third, 50, 40), QColor(Qt::red));
    // The strokes belong to the image object and not to its pixels, so they cut the new picture as
    // well.
    EXPECT_EQ(colourAt(third, 50, 20).alpha(), 0);
}

// Sharp in the whole hole (over the blurred ring inside a rectangle's
// outline), blurred outside it; dimmed outside the holes when the dimming
// is on.
TEST(KLMaskDrawEngine, TheSpotlightIsSharpInsideItsHolesOnly)
{
    // On the screen, and in an export, which blurs a picture of its own.
    for (const int type : { KLMaskDrawEngine::kScreen, KLMaskDrawEngine::kOffscreen }) {
        SCOPED_TRACE(type);
        // A new fixture for each type, as the blurred copy left by the screen drawing would spoil
        // the check that an export stores none.
        Fixture fixture;
        fixture.addBackground(4, false);
        fixture.document->objects.append(fixture.hole({ 10, 10, 40, 40 }));
        const QImage drawn = fixture.draw(type);
        EXPECT_TRUE(isChecker(colourAt(drawn, 30, 30)));
        EXPECT_FALSE(isChecker(colourAt(drawn, 80, 60)));
        EXPECT_EQ(colourAt(drawn, 80, 60).alpha(), 255) << "blurred outside the hole";
        // One unit inside the hole's edge at x = 10 is sharp, and two units outside it, at x = 8,
        // is blurred.
        EXPECT_TRUE(isChecker(colourAt(drawn, 11, 30)));
        EXPECT_FALSE(isChecker(colourAt(drawn, 8, 30)));
        // Drawing on the screen leaves a blurred copy on the image object for reuse; an export
        // leaves it empty.
        EXPECT_EQ(fixture.image->orgQualityBlurredImage().isNull(), type != KLMaskDrawEngine::kScreen);
    }

    // A hole being drawn out is already sharp and cut out of the dimming.
    Fixture star;
    star.addBackground(4, true);
    // Being drawn out with the spotlight tool.
    star.document->pending = star.hole({ 10, 10, 40, 40 }, 9);
    const QImage starred = star.draw();
    EXPECT_TRUE(isChecker(colourAt(starred, 11, 30)));
    // The overlay is opaque, so no trace of the blurred picture shows through; 0.5 × 255 rounds to
    // 128.
    EXPECT_EQ(colourAt(starred, 80, 60), QColor(0, 0, 128));
    EXPECT_TRUE(star.engine.isSpotlightCreationInProgress());
}

TEST(KLMaskDrawEngine, ANewRadiusDropsTheBlurredCopiesAndExportsNeverTouchThem)
{
    Fixture fixture;
    const std::shared_ptr<KLSpotlightBackgroundObject> background = fixture.addBackground(4, false);
    fixture.document->objects.append(fixture.hole({ 10, 10, 40, 40 }));
    fixture.draw();
    // QImage gives altered or newly made pixels another cache key, so an equal key after the
    // export shows that the copy was neither rebuilt nor replaced.
    const qint64 cached = fixture.image->orgQualityBlurredImage().cacheKey();
    fixture.draw(KLMaskDrawEngine::kOffscreen);
    EXPECT_EQ(fixture.image->orgQualityBlurredImage().cacheKey(), cached);
    background->setPropertyValue(9);
    // Called after the new radius is set. It only drops the copies, and the next screen drawing
    // makes them again with the radius found then; without it a copy blurred with radius 4 could
    // remain in use.
    fixture.engine.didUpdateBlurIntensity();
    EXPECT_TRUE(fixture.image->orgQualityBlurredImage().isNull());
    fixture.draw();
    EXPECT_FALSE(fixture.image->orgQualityBlurredImage().isNull());

    // The values arrive by key and have to end up on the document's background object, which the
    // next drawing reads.
    fixture.engine.didUpdateSpotlightProperties({ { QStringLiteral("BackgroundColorState"), true },
                                                  { QStringLiteral("SpotlightBackgroundColor"), QVariant::fromValue(platform::Color { 1, 0, 0, 1 }) },
                                                  { QStringLiteral("SpotlightBlurIntensity"), 3 } });
    EXPECT_TRUE(background->backgroundState());
    EXPECT_EQ(background->canvasColor(), (platform::Color { 1, 0, 0, 1 }));
    EXPECT_EQ(background->propertyValue(), 3);
    // The dimming leaves the holes alone.
    const QImage dimmed = fixture.draw();
    // Outside the hole the opaque red replaces the earlier colour entirely.
    EXPECT_EQ(colourAt(dimmed, 80, 60), QColor(Qt::red));
    EXPECT_TRUE(isChecker(colourAt(dimmed, 30, 30)));
}

} // namespace
