#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <chrono>
#include <optional>

// The picture of the test pattern window (the pixmosa_test_pattern program),
// and how a recording of it is read back. The window is cut into four
// quadrants of their own colours; a band across its middle takes the next
// colour of a sequence at each redraw and shows the redraw's number as
// black and white blocks; a square near the top-left corner flashes white
// for a while from each whole second of the steady clock on (the clock the
// recorders stamp with), when a test plays a burst of sound as well.
namespace testpattern {

inline constexpr std::array<QRgb, 4> kQuadrants { 0xffd02828, 0xff28b040, 0xff2848d0, 0xffe0c028 };
inline constexpr std::array<QRgb, 5> kBandColours { 0xff00c0c0, 0xffc000c0, 0xff808000, 0xff604020, 0xffff8000 };
inline constexpr int kNumberBits = 16;
inline constexpr int kBlockSize = 16;
inline constexpr int kBandHeight = 32;
// The flash, from the window's top-left corner.
inline constexpr QRect kFlash { 24, 24, 48, 48 };
inline constexpr std::chrono::milliseconds kFlashLength { 250 };

// Whether a moment of the steady clock falls within a flash.
bool flashes(std::chrono::nanoseconds steady);
// The window's picture at a size, for redraw `number`, flashing or not.
void paint(QImage &picture, quint32 number, bool flash);

// What a picture of the window shows, read from a part of it that starts
// `origin` pixels into the window (a recorded area): nothing for what does
// not read clearly.
struct Reading
{
    std::optional<quint32> number;
    bool flash = false;
    // The quadrants' colours, top-left, top-right, bottom-left, bottom-right.
    std::array<QRgb, 4> quadrants {};
    QRgb band = 0;
};
Reading read(const QImage &shown, const QSize &window, const QPoint &origin);

} // namespace testpattern
