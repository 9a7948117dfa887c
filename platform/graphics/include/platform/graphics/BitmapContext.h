#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QSize>

#include <memory>

namespace platform {

// The pixel layouts of bitmap contexts.
enum class BitmapFormat {
    // 8 bits per component, 4 bytes per pixel, premultiplied alpha; each pixel
    // is a 32-bit word 0xAARRGGBB in the machine's byte order (Qt's
    // ARGB32_Premultiplied). Rows are padded to a multiple of 64 bytes.
    PremultipliedARGB32,
    // 8 bits per pixel, grey without alpha; rows are exactly width bytes long.
    Gray8,
};

// A graphics context that draws into a block of memory it owns. The memory is
// zero-filled at creation: a colour bitmap starts fully transparent, a grey
// one black.
class BitmapContext : public GraphicsContext
{
public:
    static constexpr int kRowAlignment = 64;
    static constexpr int kMaximumSide = 32768;

    // Null when the size is empty or too large (a side beyond kMaximumSide, or
    // more than 2 GiB of pixels) or the memory cannot be had.
    static std::unique_ptr<BitmapContext> create(const QSize &pixelSize, BitmapFormat format,
                                                 bool flipped = false);
    ~BitmapContext() override;

    // The bytes per row the format gives a bitmap of `width` pixels.
    static qsizetype bytesPerRow(int width, BitmapFormat format);

    BitmapFormat format() const { return mFormat; }
    int width() const { return mImage.width(); }
    int height() const { return mImage.height(); }
    qsizetype bytesPerRow() const { return mImage.bytesPerLine(); }
    // Rows from the top of the picture down, bytesPerRow() apart.
    uchar *data() { return mData.get(); }
    const uchar *data() const { return mData.get(); }

    // Pixels per inch stored in the images made of the bitmap; 72 at creation.
    qreal resolution() const { return mResolution; }
    void setResolution(qreal pixelsPerInch) { mResolution = pixelsPerInch; }

    // A copy of the current pixels (Format_ARGB32_Premultiplied or
    // Format_Grayscale8) carrying the resolution.
    QImage makeImage() const;

private:
    struct FreeDeleter
    {
        void operator()(uchar *data) const;
    };

    BitmapContext(std::unique_ptr<uchar[], FreeDeleter> data, const QSize &size,
                  BitmapFormat format, bool flipped);

    std::unique_ptr<uchar[], FreeDeleter> mData;
    BitmapFormat mFormat;
    QImage mImage; // over mData, never shared, so painting never detaches it
    qreal mResolution = 72.0;
};

} // namespace platform
