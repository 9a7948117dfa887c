// Image files through ImageIO: an image read keeps within the limits, from
// data and as a thumbnail of a file.
#include "FuzzSupport.h"

#include "platform/graphics/ImageIO.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using platform::ImageIO;

namespace {

// The pixels allowed grow with the file, kPixelsPerByte for each byte, but never drop below
// kPixelsOfAnyFile. Both sides are bounded as well, so a long, thin image can fail with few
// pixels.
bool withinLimits(const QImage &image, qsizetype dataSize)
{
    // Widened before the product: 65536 by 65536 would overflow a 32-bit int.
    const qint64 pixels = qint64(image.width()) * image.height();
    return image.width() <= ImageIO::kMaximumSide && image.height() <= ImageIO::kMaximumSide
        && pixels <= std::max(ImageIO::kPixelsOfAnyFile, qint64(dataSize) * ImageIO::kPixelsPerByte);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (const auto image = ImageIO::readData(input))
        fuzz::expect(withinLimits(*image, input.size()), "an image read keeps within the limits");

    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        fuzz::fail("the input is written to a file");
    // Flushes the buffered bytes; readThumbnail opens the path anew and could otherwise find a
    // file cut short.
    file.close();
    constexpr int kThumbnailSide = 64;
    // Comparing the longer side bounds both: 64 by 48 passes, 65 by 10 fails.
    if (const auto thumbnail = ImageIO::readThumbnail(path, kThumbnailSide))
        fuzz::expect(std::max(thumbnail->width(), thumbnail->height()) <= kThumbnailSide,
                     "a thumbnail fits its side");
    return 0;
}
