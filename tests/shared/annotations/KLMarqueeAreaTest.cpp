#include "AnnotationTestSupport.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLMarqueeArea.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using annotationtest::colourAt;

// A picture of 200 × 200 in four coloured quarters, at the canvas origin.
QImage quarters()
{
    QImage picture(200, 200, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, y < 100 ? (x < 100 ? qRgb(200, 0, 0) : qRgb(0, 200, 0)) : (x < 100 ? qRgb(0, 0, 200) : qRgb(200, 200, 0)));
    return picture;
}

std::shared_ptr<KLImageObject> baseImage()
{
    std::shared_ptr<KLImageObject> image = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    image->setImage(quarters());
    image->moveToLocation({ 100, 100 });
    image->setSize({ 200, 200 });
    return image;
}

QImage drawn(KLImageObject &image)
{
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(200, 200);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        image.drawInRect({});
    }
    return bitmap->makeImage();
}

// The picture under an oval, in whole points around it, shown only inside
// the oval.
TEST(KLMarqueeArea, AnOvalLiftsThePictureUnderIt)
{
    const platform::BezierPath oval = platform::BezierPath::withOvalInRect({ 10.4, 20.6, 100.2, 50.1 });
    const std::shared_ptr<KLImageObject> part = KLMarqueeArea::areaImage(quarters(), oval);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->imageSize(), QSizeF(101, 51));
    EXPECT_EQ(part->size(), QSizeF(101, 51));
    EXPECT_EQ(part->location(), QPointF(60.5, 45.5));
    EXPECT_EQ(part->imageName(), QStringLiteral("Image_Part"));
    EXPECT_FALSE(part->isLocked());
    ASSERT_EQ(part->clipPaths().size(), 1);
    const QImage shown = drawn(*part);
    // The oval's middle lies in the lower left quarter of the canvas (the
    // picture's blue quarter, its rows counted from the top); the part
    // reaching over x = 100 shows the yellow quarter.
    EXPECT_EQ(colourAt(shown, 60, 45), QColor(0, 0, 200));
    EXPECT_EQ(colourAt(shown, 105, 45), QColor(200, 200, 0));
    // Inside the rectangle but outside the oval: nothing.
    EXPECT_EQ(colourAt(shown, 12, 22).alpha(), 0);

    EXPECT_FALSE(KLMarqueeArea::areaImage(quarters(), platform::BezierPath::withRect({ 300, 300, 20, 20 })));
}

TEST(KLMarqueeArea, DeletingTheAreaUndoesAndRedoes)
{
    const auto undo = std::make_shared<KLUndoManager>();
    const std::shared_ptr<KLImageObject> base = baseImage();
    base->setCurrentUndoManager(undo);
    KLMarqueeArea::maskImageToPath(base, platform::BezierPath::withRect({ 20, 20, 40, 40 }));
    ASSERT_EQ(base->maskPaths().size(), 1);
    // The written picture has the area cut out, and only that.
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Capture.png"));
    ASSERT_TRUE(base->writeImage(file));
    const QImage written(file);
    EXPECT_EQ(qAlpha(written.pixel(40, 200 - 1 - 40)), 0);
    EXPECT_EQ(written.pixelColor(70, 200 - 1 - 40), QColor(0, 0, 200));
    undo->undo();
    EXPECT_TRUE(base->maskPaths().isEmpty());
    undo->redo();
    ASSERT_EQ(base->maskPaths().size(), 1);
    EXPECT_EQ(base->maskPaths().first().bounds(), QRectF(20, 20, 40, 40));
    base->moveBy({ 30, 0 });
    undo->undo();
    EXPECT_EQ(base->location(), QPointF(100, 100));
    undo->undo();
    EXPECT_TRUE(base->maskPaths().isEmpty());
}

} // namespace
