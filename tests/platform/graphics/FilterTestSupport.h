#pragma once

// Small images and straightforward reference arithmetic for the image filter
// tests: references work on premultiplied channels as doubles, so rounding
// in the filters shows up as a difference of a level or two.

#include <QColor>
#include <QImage>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace filtertest {

// Premultiplied red, green, blue, alpha in 0 … 255.
using Channels = std::array<double, 4>;

struct ReferenceImage
{
    int width = 0;
    int height = 0;
    std::vector<Channels> pixels;

    ReferenceImage() = default;
    ReferenceImage(int w, int h)
        : width(w), height(h), pixels(size_t(w) * h, Channels {})
    {
    }

    Channels &at(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Channels &at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

inline Channels channelsOf(QRgb premultiplied)
{
    return { double(qRed(premultiplied)), double(qGreen(premultiplied)), double(qBlue(premultiplied)),
             double(qAlpha(premultiplied)) };
}

inline ReferenceImage referenceOf(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ReferenceImage result(pixels.width(), pixels.height());
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            result.at(x, y) = channelsOf(pixels.pixel(x, y));
    return result;
}

// The largest difference of one channel between `actual` and `expected`
// (which must have the same size); 1000 when the sizes differ.
inline double maxDifference(const QImage &actual, const ReferenceImage &expected)
{
    if (actual.width() != expected.width || actual.height() != expected.height)
        return 1000.0;
    double worst = 0.0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const Channels got = channelsOf(actual.pixel(x, y));
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(got[c] - expected.at(x, y)[c]));
        }
    return worst;
}

// The mean difference over all channels of all pixels (same sizes assumed).
inline double meanDifference(const QImage &actual, const ReferenceImage &expected)
{
    double total = 0.0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const Channels got = channelsOf(actual.pixel(x, y));
            for (int c = 0; c < 4; ++c)
                total += std::abs(got[c] - expected.at(x, y)[c]);
        }
    return total / std::max<size_t>(1, 4 * expected.pixels.size());
}

inline double maxDifference(const QImage &actual, const QImage &expected)
{
    return maxDifference(actual, referenceOf(expected));
}

// Random premultiplied pixels; alpha is random too unless `opaque`.
inline QImage noiseImage(QSize size, unsigned seed, bool opaque = false)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(0, 255);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = opaque ? 255 : level(random);
            const auto part = [&] { return level(random) * alpha / 255; };
            image.setPixel(x, y, qRgba(part(), part(), part(), alpha));
        }
    return image;
}

// A smooth opaque picture whose colours change by a few levels per pixel, so
// linear interpolation between pixels is nearly exact on it.
inline QImage smoothImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const auto wave = [](double t) { return int(std::lround(127.5 + 127.5 * std::sin(t))); };
            image.setPixel(
                x, y, qRgb(wave(x * 0.11 + y * 0.05), wave(y * 0.13 - x * 0.04), wave((x + y) * 0.07 + 1.0)));
        }
    return image;
}

// The colour of a premultiplied pixel with its alpha divided out.
inline QColor unpremultiplied(QRgb premultiplied)
{
    return QColor::fromRgba(qUnpremultiply(premultiplied));
}

} // namespace filtertest
