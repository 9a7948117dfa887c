/*
 * Offers a bitmap to draw into away from the screen: lockFocus makes it the current graphics
 * context, unlockFocus gives the previous one back, and image copies out the result.
 */
#include "shared/annotations/KLOffscreenLayer.h"

#include "platform/graphics/ImageIO.h"

// Returns null when the bitmap cannot be made, so callers must check the result.
std::shared_ptr<KLOffscreenLayer> KLOffscreenLayer::create(const QRectF &rect, qreal scale)
{
    std::shared_ptr<KLOffscreenLayer> layer(new KLOffscreenLayer(rect, scale, Colour));
    return layer->mContext ? layer : nullptr;
}

std::shared_ptr<KLOffscreenLayer> KLOffscreenLayer::create(const QRectF &rect, ColorConfig colorConfig)
{
    std::shared_ptr<KLOffscreenLayer> layer(new KLOffscreenLayer(rect, 1.0, colorConfig));
    return layer->mContext ? layer : nullptr;
}

KLOffscreenLayer::KLOffscreenLayer(const QRectF &rect, qreal scale, ColorConfig colorConfig)
    : mRect(rect), mColorConfig(colorConfig), mScale(scale)
{
    setupBitmap();
}

void KLOffscreenLayer::setupBitmap()
{
    // Fractions are cut off, so a width of 10.7 gives 10 pixels. The scale does not enlarge the
    // bitmap; it just sets the resolution of the image.
    const QSize pixels(int(mRect.width()), int(mRect.height()));
    mContext = platform::BitmapContext::create(pixels,
                                               mColorConfig == Grey ? platform::BitmapFormat::Gray8 : platform::BitmapFormat::PremultipliedARGB32);
}

void KLOffscreenLayer::setBounds(const QRectF &rect)
{
    if (rect == mRect)
        return;
    // The pushed context is about to be replaced, so it must leave the context stack first. What
    // was drawn is lost.
    if (mFocused)
        unlockFocus();
    mRect = rect;
    setupBitmap();
}

// Does not nest: a second call is ignored, and one unlockFocus ends the focus.
void KLOffscreenLayer::lockFocus()
{
    if (!mContext || mFocused)
        return;
    platform::GraphicsContext::push(mContext.get());
    mContext->saveGraphicsState();
    mContext->concat(mTransform);
    mFocused = true;
}

void KLOffscreenLayer::unlockFocus()
{
    if (!mFocused)
        return;
    mContext->restoreGraphicsState();
    platform::GraphicsContext::pop();
    mFocused = false;
}

QImage KLOffscreenLayer::image() const
{
    if (!mContext)
        return {};
    QImage image = mContext->makeImage();
    platform::ImageIO::setResolution(image, platform::ImageIO::kDefaultPixelsPerInch * mScale);
    return image;
}
