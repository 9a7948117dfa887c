/*
 * Feeds PictureDecoder small synthetic camera pictures in YUYV, NV12 and MJPEG and checks the
 * frames that come out. Helpers lay out one flat colour in the raw formats, while Qt's image
 * writer makes the JPEGs, so a single sampled pixel can stand for the whole picture. Input that is
 * too short, unreadable or of the wrong size must give a null frame.
 */
#include "platform/av/PictureDecoder.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// A camera's picture of one colour in 4:2:x, as BT.601 limited range codes it.
struct Yuv
{
    uchar y, u, v;
};

// Two pixels share one U and V, so each pair takes four bytes and the width must be even. With a
// stride of 160, the pair at x = 10 in row 1 starts at byte 160 + 20 = 180. Bytes past the line
// stay zero, which is not red if read as picture.
std::vector<uchar> yuyvOf(QSize size, Yuv colour, int stride)
{
    std::vector<uchar> bytes(size_t(stride) * size_t(size.height()), 0);
    for (int row = 0; row < size.height(); ++row)
        for (int x = 0; x < size.width(); x += 2) {
            uchar *pair = bytes.data() + row * stride + x * 2;
            pair[0] = colour.y;
            pair[1] = colour.u;
            pair[2] = colour.y;
            pair[3] = colour.v;
        }
    return bytes;
}

std::vector<uchar> nv12Of(QSize size, Yuv colour)
{
    std::vector<uchar> bytes(size_t(size.width()) * size_t(size.height()) * 3 / 2, colour.y);
    // The Y plane is already filled; interleaved U and V follow at a quarter of the resolution.
    // For 64 × 48 that is 3072 bytes of Y, then 1536 of colour.
    for (size_t i = size_t(size.width()) * size_t(size.height()); i < bytes.size(); i += 2) {
        bytes[i] = colour.u;
        bytes[i + 1] = colour.v;
    }
    return bytes;
}

void expectNear(QRgb actual, QRgb expected, int tolerance, const char *what)
{
    EXPECT_NEAR(qRed(actual), qRed(expected), tolerance) << what;
    EXPECT_NEAR(qGreen(actual), qGreen(expected), tolerance) << what;
    EXPECT_NEAR(qBlue(actual), qBlue(expected), tolerance) << what;
}

} // namespace

TEST(PictureDecoder, CameraPicturesBecomeBgraFrames)
{
    const QSize size(64, 48);
    const Yuv red { 81, 90, 240 };
    PictureDecoder yuyv(PictureEncoding::Yuyv, size);
    // A stride wider than the line, as drivers pad them.
    const std::vector<uchar> packed = yuyvOf(size, red, 64 * 2 + 32);
    const VideoFrame fromYuyv = yuyv.decode(packed, 64 * 2 + 32);
    ASSERT_FALSE(fromYuyv.isNull());
    EXPECT_EQ(fromYuyv.pixelFormat(), PixelFormat::Rgb32);
    EXPECT_EQ(fromYuyv.size(), size);
    expectNear(fromYuyv.image().pixel(10, 10), qRgb(255, 0, 0), 6, "YUYV");

    PictureDecoder nv12(PictureEncoding::Nv12, size);
    // The bytes die with this statement but the frame is read afterwards, so it needs pixels of
    // its own.
    const VideoFrame fromNv12 = nv12.decode(nv12Of(size, red));
    ASSERT_FALSE(fromNv12.isNull());
    expectNear(fromNv12.image().pixel(40, 30), qRgb(255, 0, 0), 6, "NV12");

    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(20, 200, 90));
    QBuffer jpeg;
    jpeg.open(QIODevice::ReadWrite);
    ASSERT_TRUE(QImageWriter(&jpeg, "jpeg").write(picture));
    PictureDecoder mjpeg(PictureEncoding::Mjpeg, size);
    const QByteArray &bytes = jpeg.data();
    const VideoFrame fromJpeg = mjpeg.decode({ reinterpret_cast<const uchar *>(bytes.constData()), size_t(bytes.size()) });
    ASSERT_FALSE(fromJpeg.isNull());
    // JPEG is lossy, hence the wider tolerance.
    expectNear(fromJpeg.image().pixel(32, 24), qRgb(20, 200, 90), 8, "MJPEG");
}

TEST(PictureDecoder, ShortOrBrokenPicturesGiveNoFrame)
{
    const QSize size(64, 48);
    PictureDecoder yuyv(PictureEncoding::Yuyv, size);
    // 3072 bytes, 24 of the 48 lines.
    const std::vector<uchar> half(64 * 2 * 24, 0x80);
    EXPECT_TRUE(yuyv.decode(half).isNull());
    PictureDecoder mjpeg(PictureEncoding::Mjpeg, size);
    const std::vector<uchar> noise(500, 0x5a);
    EXPECT_TRUE(mjpeg.decode(noise).isNull());
    // A JPEG of another size than the stream's is not passed on as one of it.
    QImage other(32, 32, QImage::Format_RGB32);
    other.fill(Qt::white);
    QBuffer jpeg;
    jpeg.open(QIODevice::ReadWrite);
    ASSERT_TRUE(QImageWriter(&jpeg, "jpeg").write(other));
    EXPECT_TRUE(mjpeg.decode({ reinterpret_cast<const uchar *>(jpeg.data().constData()), size_t(jpeg.data().size()) })
                    .isNull());
}
