#pragma once

#include <QByteArray>
#include <QSize>
#include <QtEndian>

#include <vector>

// Image files no writer of ours makes, byte by byte, for the tests and the
// fuzz inputs.
namespace testsupport {

// A 1 × 1 GIF (Qt reads GIF but cannot write it).
inline const QByteArray kTinyGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// The tiny GIF with other sizes for its logical screen and its one frame.
inline QByteArray gifWithSizes(QSize screen, QSize frame)
{
    QByteArray gif = kTinyGif;
    const auto put = [&](qsizetype at, int value) { qToLittleEndian<quint16>(quint16(value), gif.data() + at); };
    put(6, screen.width());
    put(8, screen.height());
    const qsizetype descriptor = gif.indexOf(',');
    put(descriptor + 5, frame.width());
    put(descriptor + 7, frame.height());
    return gif;
}

inline constexpr quint32 kBmpRgb = 0;
inline constexpr quint32 kBmpRle8 = 1;

// A BMP with the 40-byte info header (a negative height stores the rows top
// down) whose file size field tells exactly what it holds.
inline QByteArray bmpFile(qint32 width, qint32 height, quint16 bitCount, quint32 compression,
                          const QByteArray &palette, const QByteArray &pixels)
{
    QByteArray bmp(54, '\0');
    const auto put32 = [&](qsizetype at, quint32 value) { qToLittleEndian(value, bmp.data() + at); };
    const auto put16 = [&](qsizetype at, quint16 value) { qToLittleEndian(value, bmp.data() + at); };
    const quint32 pixelOffset = quint32(bmp.size() + palette.size());
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, pixelOffset + quint32(pixels.size()));
    put32(10, pixelOffset);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, bitCount);
    put32(30, compression);
    put32(46, quint32(palette.size() / 4));
    return bmp + palette + pixels;
}

// A picture that once got past a decoder's checks, under the name its fuzz
// input has. The checked decoder refuses it, or, where it can be read
// without harm, reads it with what the file leaves out cleared.
struct HostilePicture
{
    const char *name;
    QByteArray bytes;
    bool refused = true;
};

// Every way a picture comes in decodes these as the checked decoder does.
inline std::vector<HostilePicture> hostilePictures()
{
    QByteArray palette(256 * 4, '\0');
    palette[6] = char(255);
    return {
        // 58 bytes for a side beyond any a picture may have.
        { "bmp-top-down-taller-than-any-side.bmp", bmpFile(1, -200000, 24, kBmpRgb, {}, QByteArray(4, '\0')) },
        // One row of 64: the other 63 were never in the file, whose size says so.
        { "bmp-rows-missing-from-a-file-that-says-so.bmp", bmpFile(64, 64, 24, kBmpRgb, {}, QByteArray(64 * 3, '\x7f')) },
        { "gif-frame-0x2-on-a-large-screen.gif", gifWithSizes(QSize(16383, 16383), QSize(0, 2)) },
        { "gif-screen-larger-than-its-frame.gif", gifWithSizes(QSize(16000, 15000), QSize(1, 1)) },
        { "bmp-run-length-ends-early.bmp", bmpFile(64, 64, 8, kBmpRle8, palette, QByteArray::fromHex("04050001")), false },
        { "bmp-run-length-of-any-size.bmp", bmpFile(12000, 12000, 8, kBmpRle8, palette, QByteArray::fromHex("0001")) },
    };
}

} // namespace testsupport
