#include "ImageFileHeader.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace platform::detail {

namespace {

constexpr qsizetype kBmpFileHeaderSize = 14;
// The old info header, with 16-bit sides and three-byte colours.
constexpr quint32 kBmpCoreHeaderSize = 12;
// Headers from this size on hold the colour masks themselves.
constexpr quint32 kBmpV4HeaderSize = 108;
constexpr quint32 kBmpRle8 = 1;
constexpr quint32 kBmpRle4 = 2;
constexpr quint32 kBmpBitFields = 3;

quint16 le16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 le32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// The info headers Qt's decoder reads with 32-bit sides; it reads any other
// size as the old header.
bool hasFullInfoHeader(quint32 size)
{
    return size == 40 || size == 64 || size == kBmpV4HeaderSize || size == 124;
}

} // namespace

ImageFileHeader::ImageFileHeader(const QByteArray &data, const QByteArray &format,
                                 const QSize &reportedSize)
    : m_canvasSize(reportedSize)
{
    if (format == "bmp")
        readBmp(data);
    else if (format == "gif")
        readGif(data, reportedSize);
    else if (format == "jpeg")
        readJpeg(data);
}

void ImageFileHeader::readBmp(const QByteArray &data)
{
    m_canvasSize = QSize();
    m_complete = false;
    const quint32 infoSize = data.size() >= 18 ? le32(data, 14) : 0;
    const bool full = hasFullInfoHeader(infoSize);
    if (data.size() < (full ? 50 : 26))
        return;
    const quint32 pixelOffset = le32(data, 10);
    qint64 width = full ? qint32(le32(data, 18)) : qint16(le16(data, 18));
    // Rows are stored bottom-up, or top-down when the height is negative.
    qint64 height = std::abs(full ? qint64(qint32(le32(data, 22))) : qint16(le16(data, 20)));
    const quint32 bitCount = le16(data, full ? 28 : 24);
    const quint32 compression = full ? le32(data, 30) : 0;
    const quint32 colourCount = full ? le32(data, 46) : 0;
    if (height > INT_MAX)
        return;
    m_canvasSize = QSize(int(width), int(height));

    // The pixels follow the headers, the colour masks and the colour table, or
    // start at the header's offset when that lies further on.
    qint64 pixelStart = kBmpFileHeaderSize + infoSize;
    if (compression == kBmpBitFields && infoSize < kBmpV4HeaderSize)
        pixelStart += 3 * 4;
    if (bitCount == 1 || bitCount == 4 || bitCount == 8)
        pixelStart += qint64(colourCount ? colourCount : 1u << bitCount)
            * (infoSize == kBmpCoreHeaderSize ? 3 : 4);
    pixelStart = std::max<qint64>(pixelStart, pixelOffset);
    const qint64 available = data.size() - pixelStart;
    if (compression == kBmpRle8 || compression == kBmpRle4) {
        // Runs cover any number of pixels, so only the end-of-bitmap code is
        // certain; what a short stream leaves out stays as the decoder found it.
        m_complete = available >= 2;
        return;
    }
    // Each row is padded to whole 32-bit words.
    width = std::max<qint64>(width, 0);
    const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
    m_complete = available >= 0 && (rowBytes == 0 || available / rowBytes >= height);
}

void ImageFileHeader::readGif(const QByteArray &data, const QSize &reportedSize)
{
    m_complete = data.endsWith(';'); // the trailer
    if (data.size() < 10)
        return;
    // The decoder allocates the logical screen, while the reported size is
    // the first frame's when the screen is much larger; a side of zero is
    // taken from the first frame by both.
    const int screenWidth = le16(data, 6);
    const int screenHeight = le16(data, 8);
    m_canvasSize = QSize(screenWidth > 0 ? screenWidth : reportedSize.width(),
                         screenHeight > 0 ? screenHeight : reportedSize.height());
}

void ImageFileHeader::readJpeg(const QByteArray &data)
{
    // The end-of-image marker must follow the first scan: entropy-coded data
    // never holds it, and markers of embedded thumbnails come before. Without
    // it the decoder fills the rest grey and reports success.
    const qsizetype scan = data.indexOf("\xff\xda");
    const qsizetype end = data.lastIndexOf("\xff\xd9");
    m_complete = scan >= 0 && end > scan;
}

} // namespace platform::detail
