#pragma once

#include "platform/graphics/ImageFilters.h"

#include <QtGlobal>

#include <functional>

// Helpers shared by the image filters' implementations.
namespace platform::filters::detail {

// `image` in a layout whose 32-bit pixels read as premultiplied ARGB: the image
// itself when it is Format_ARGB32_Premultiplied or Format_RGB32 (whose alpha
// byte is always 0xff), a converted copy otherwise.
QImage readablePixels(const QImage &image);

// A new image of `size` placed at `offset`, or a null image when the memory
// cannot be had. Its pixels are uninitialised.
QImage newFilterImage(QSize size, QPoint offset, QImage::Format format = kFilterFormat);

// Runs body(begin, end) over consecutive ranges that cover [0, count), on up to
// options.maxThreads threads, the calling thread included. A range holds at
// least `minPerTask` items, so small jobs stay on the calling thread. Returns
// when every range is done.
void parallelFor(
    int count, int minPerTask, const FilterOptions &options, const std::function<void(int begin, int end)> &body);

// The number of items per task that gives a task about `pixelsPerTask` pixels
// when one item (a row or a column) has `pixelsPerItem` pixels.
int itemsPerTask(qsizetype pixelsPerItem, qsizetype pixelsPerTask = 1 << 16);

// value / 255, rounded to the nearest integer, for 0 ≤ value ≤ 255 · 255.
inline quint32 divide255(quint32 value)
{
    value += 128;
    return (value + (value >> 8)) >> 8;
}

inline quint32 packArgb(quint32 a, quint32 r, quint32 g, quint32 b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// pixel · factor / 255 for every channel, rounded as divide255() rounds,
// two channels at a time.
inline quint32 scalePixel(quint32 pixel, quint32 factor)
{
    quint32 redBlue = (pixel & 0xff00ffu) * factor + 0x800080u;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    quint32 alphaGreen = ((pixel >> 8) & 0xff00ffu) * factor + 0x800080u;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

// Mixes two premultiplied pixels, `weight`/256 of the second (0 ≤ weight ≤
// 256), two channels at a time, rounded.
inline quint32 mixPixels(quint32 first, quint32 second, quint32 weight)
{
    const quint32 keep = 256 - weight;
    const quint32 redBlue = (((first & 0xff00ffu) * keep + (second & 0xff00ffu) * weight + 0x800080u) >> 8) & 0xff00ffu;
    const quint32 alphaGreen
        = (((first >> 8) & 0xff00ffu) * keep + ((second >> 8) & 0xff00ffu) * weight + 0x800080u) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

} // namespace platform::filters::detail
