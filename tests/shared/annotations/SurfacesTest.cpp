#include "shared/annotations/KLBaseLayer.h"
#include "shared/annotations/KLMaskLayer.h"
#include "shared/annotations/KLOffscreenLayer.h"
#include "shared/annotations/KLViewLayer.h"

#include "platform/graphics/ImageIO.h"

#include <gtest/gtest.h>

namespace {

TEST(Surfaces, BitmapsCoverTheirRectangleInWholePixels)
{
    const std::shared_ptr<KLOffscreenLayer> colour = KLOffscreenLayer::create(QRectF(3, 4, 100.7, 50.2));
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->context()->width(), 100);
    EXPECT_EQ(colour->context()->height(), 50);
    EXPECT_EQ(colour->context()->bytesPerRow(), 448);
    EXPECT_EQ(colour->image().pixelColor(0, 0).alpha(), 0);
    const std::shared_ptr<KLMaskLayer> grey = KLMaskLayer::create(QRectF(0, 0, 100.7, 50.2));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->context()->bytesPerRow(), 100);
    EXPECT_EQ(grey->image().format(), QImage::Format_Grayscale8);
    EXPECT_FALSE(KLOffscreenLayer::create(QRectF(0, 0, 0.5, 10)));
    EXPECT_EQ(platform::ImageIO::resolution(KLOffscreenLayer::create(QRectF(0, 0, 4, 4), 2.0)->image()),
              QSizeF(144, 144));
}

// The stored transform applies at every lock; unlocking leaves nothing of
// the drawing state behind.
TEST(Surfaces, DrawingGoesThroughTheStoredTransformEachTime)
{
    const std::shared_ptr<KLOffscreenLayer> layer = KLOffscreenLayer::create(QRectF(100, 100, 20, 20));
    layer->setTransform(platform::AffineTransform::translation(-100, -100));
    for (const QColor &colour : { QColor(Qt::red), QColor(Qt::blue) }) {
        layer->lockFocus();
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        ASSERT_EQ(context, layer->context());
        context->setFillColor(colour);
        context->fillRect(QRectF(105, 105, 2, 2));
        layer->unlockFocus();
        EXPECT_EQ(layer->image().pixelColor(5, 14), colour);
    }
    EXPECT_EQ(platform::GraphicsContext::current(), nullptr);
    layer->setBounds(QRectF(100, 100, 20, 20));
    EXPECT_EQ(layer->image().pixelColor(5, 14), QColor(Qt::blue));
    layer->setBounds(QRectF(0, 0, 20, 20));
    EXPECT_EQ(layer->image().pixelColor(5, 14).alpha(), 0);
}

TEST(Surfaces, ADirtyRegionCollectsWhatWasInvalidated)
{
    KLBaseLayer layer;
    EXPECT_FALSE(layer.isDirty());
    layer.invalidateRect({ 0, 0, 10, 10 });
    layer.invalidateRect({ 20, 20, 5, 5 });
    EXPECT_EQ(layer.dirtyRect(), QRectF(0, 0, 25, 25));
    layer.validate();
    EXPECT_FALSE(layer.isDirty());

    KLViewLayer orphan;
    orphan.invalidateRect({ 0, 0, 1, 1 });
    EXPECT_EQ(orphan.bounds(), QRectF());
    EXPECT_FALSE(orphan.isDirty());
}

} // namespace
