#pragma once

#include <QImage>
#include <QRandomGenerator>

namespace librarytest {

// An opaque picture of random pixels, the same for the same seed: large
// enough that encoding it takes a while, as a screen capture's does.
inline QImage noisePicture(int seed, QSize size = { 640, 400 })
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random { quint32(seed) };
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return picture;
}

} // namespace librarytest
