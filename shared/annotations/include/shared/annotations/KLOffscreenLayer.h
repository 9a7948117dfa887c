#pragma once

#include "shared/annotations/KLDrawingViewLayer.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BitmapContext.h"

#include <memory>

// A surface that is a bitmap in memory covering a canvas rectangle: its
// width and height in points, cut to whole numbers, are the bitmap's in
// pixels. Colour bitmaps are premultiplied ARGB with rows padded to 64
// bytes, grey bitmaps one byte per pixel; both start zero-filled
// (transparent, or black).
//
// Drawing goes in between lockFocus() and unlockFocus(), which make the
// bitmap the thread's current graphics context (unflipped, y up) with the
// stored transform applied. A surface is used by one thread at a time.
class KLOffscreenLayer : public KLDrawingViewLayer
{
public:
    enum ColorConfig { Grey = 0,
                       Colour = 1 };

    // Null when the bitmap cannot be made (an empty or too large rectangle).
    static std::shared_ptr<KLOffscreenLayer> create(const QRectF &rect, qreal scale = 1.0);
    static std::shared_ptr<KLOffscreenLayer> create(const QRectF &rect, ColorConfig colorConfig);

    // Drawing into a bitmap is invalidation enough.
    void invalidateRect(const QRectF &) override {}

    QRectF bounds() const override { return mRect; }
    // Another rectangle discards the pixels and makes a new empty bitmap
    // (none, when it cannot be made); the same rectangle changes nothing.
    void setBounds(const QRectF &rect);
    platform::AffineTransform transform() const { return mTransform; }
    void setTransform(const platform::AffineTransform &transform) { mTransform = transform; }
    // 1.0 is 72 pixels per inch in the image's metadata.
    qreal scale() const { return mScale; }
    void setScale(qreal scale) { mScale = scale; }
    ColorConfig colorConfig() const { return mColorConfig; }

    void lockFocus() override;
    void unlockFocus() override;
    // A copy of the current pixels carrying 72 × scale pixels per inch; a
    // null image without a bitmap. The image lies where bounds() lies.
    QImage image() const override;
    platform::BitmapContext *context() const { return mContext.get(); }

protected:
    KLOffscreenLayer(const QRectF &rect, qreal scale, ColorConfig colorConfig);

private:
    void setupBitmap();

    std::unique_ptr<platform::BitmapContext> mContext;
    QRectF mRect;
    platform::AffineTransform mTransform;
    ColorConfig mColorConfig = Colour;
    qreal mScale = 1.0;
    bool mFocused = false;
};
