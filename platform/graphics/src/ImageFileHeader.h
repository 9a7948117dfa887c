#pragma once

#include <QByteArray>
#include <QSize>

namespace platform::detail {

// What an image file's own bytes say about the pixels its decoder will make,
// read before anything is decoded. The size Qt's reader reports is not always
// the size its decoder allocates: a top-down BMP reports a negative height,
// and a GIF reports its first frame while its decoder allocates the logical
// screen. Some decoders also stop quietly at the end of the data, so the bytes
// the header promises are counted here.
class ImageFileHeader
{
public:
    // `format` and `reportedSize` as QImageReader gives them for `data`.
    ImageFileHeader(const QByteArray &data, const QByteArray &format, const QSize &reportedSize);

    // The size of the image the decoder makes; invalid when the header has none.
    QSize canvasSize() const { return m_canvasSize; }
    // False when the data ends before everything the header promises.
    bool isComplete() const { return m_complete; }

private:
    void readBmp(const QByteArray &data);
    void readGif(const QByteArray &data, const QSize &reportedSize);
    void readJpeg(const QByteArray &data);

    QSize m_canvasSize;
    bool m_complete = true;
};

} // namespace platform::detail
