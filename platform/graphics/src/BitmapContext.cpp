/*
 * Allocates zeroed pixel memory, wraps it in a QImage that does not copy it, and begins painting
 * on that image. create() checks the size, the byte count and the allocation in that order, then
 * hands the memory to the constructor. The context owns the memory and the image merely points
 * into it, so painting has to end before either goes. makeImage() returns a deep copy that can
 * outlive the context.
 */
#include "platform/graphics/BitmapContext.h"

#include "platform/graphics/ImageIO.h"

#include <QLoggingCategory>

#include <cstdlib>
#include <limits>

Q_LOGGING_CATEGORY(lcBitmapContext, "pixmosa.platform.bitmapcontext")

namespace platform {

namespace {

QImage::Format imageFormat(BitmapFormat format)
{
    return format == BitmapFormat::Gray8 ? QImage::Format_Grayscale8
                                         : QImage::Format_ARGB32_Premultiplied;
}

} // namespace

void BitmapContext::FreeDeleter::operator()(uchar *data) const
{
    std::free(data);
}

// Grey rows are not padded, which works because the row length is passed to QImage explicitly.
qsizetype BitmapContext::bytesPerRow(int width, BitmapFormat format)
{
    if (format == BitmapFormat::Gray8)
        return width;
    // Widened before multiplying so that the product is not computed in int. The next line rounds
    // up: with an alignment of 16, a width of 5 gives 20 bytes and becomes 32.
    const qsizetype packed = qsizetype(width) * 4;
    return (packed + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

std::unique_ptr<BitmapContext> BitmapContext::create(const QSize &pixelSize, BitmapFormat format,
                                                     bool flipped)
{
    if (pixelSize.isEmpty() || pixelSize.width() > kMaximumSide
        || pixelSize.height() > kMaximumSide) {
        qCWarning(lcBitmapContext) << "no bitmap of" << pixelSize;
        return nullptr;
    }
    const qsizetype bytes = bytesPerRow(pixelSize.width(), format) * pixelSize.height();
    if (bytes > std::numeric_limits<int>::max()) {
        qCWarning(lcBitmapContext) << "bitmap of" << pixelSize << "is too large";
        return nullptr;
    }
    // calloc() makes a colour bitmap start transparent and a grey one start black. Its memory must
    // go back through free(), hence the deleter.
    std::unique_ptr<uchar[], FreeDeleter> data(static_cast<uchar *>(std::calloc(bytes, 1)));
    if (!data) {
        qCWarning(lcBitmapContext) << "no memory for a bitmap of" << pixelSize;
        return nullptr;
    }
    std::unique_ptr<BitmapContext> context(
        new BitmapContext(std::move(data), pixelSize, format, flipped));
    if (!context->isValid())
        return nullptr;
    return context;
}

// mImage is built from mData.get(), not from the moved-from parameter, so mData has to be
// initialised before mImage.
BitmapContext::BitmapContext(std::unique_ptr<uchar[], FreeDeleter> data, const QSize &size,
                             BitmapFormat format, bool flipped)
    : mData(std::move(data)),
      mFormat(format),
      mImage(mData.get(), size.width(), size.height(), bytesPerRow(size.width(), format),
             imageFormat(format))
{
    begin(&mImage, flipped);
}

BitmapContext::~BitmapContext()
{
    // The painter must let go of the image before the memory goes.
    end();
}

QImage BitmapContext::makeImage() const
{
    // A plain assignment would share the context's buffer and dangle once the context is
    // destroyed.
    QImage image = mImage.copy();
    ImageIO::setResolution(image, mResolution);
    return image;
}

} // namespace platform
