#pragma once

#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGImage.h"

#include "platform/graphics/BitmapContext.h"
#include "testsupport/PixelProbe.h"
#include "testsupport/TestPaths.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

namespace svgtest {

inline QString fixture(const QString &name)
{
    return testsupport::sourcePath(QStringLiteral("tests/shared/svg/fixtures/") + name);
}

// The document of artwork text; a failing test when it does not parse.
inline std::shared_ptr<CSVGDocument> parse(const QByteArray &svg)
{
    auto document = CSVGDocument::documentWithData(svg);
    EXPECT_TRUE(document.ok()) << document.error().localizedDescription().toStdString();
    return document.ok() ? document.value() : nullptr;
}

#ifdef PIXMOSA_ADDRESS_SANITIZER
constexpr bool kAddressesChecked = true;
#else
constexpr bool kAddressesChecked = false;
#endif

// Runs work on a thread with a stack of half a megabyte, far less than the
// main thread's, so that work whose depth the artwork decides shows when it
// is unbounded. The address checks' larger frames get four times as much.
inline void onSmallStack(const std::function<void()> &work)
{
    const std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize((kAddressesChecked ? 4 : 1) * 512 * 1024);
    thread->start();
    thread->wait();
}

// The pixels of image drawn into rect of a y-up bitmap of the given size
// (the whole bitmap when rect is empty).
inline QImage draw(const CSVGImage &image, const QSize &pixels, QRectF rect = {})
{
    auto bitmap = platform::BitmapContext::create(pixels, platform::BitmapFormat::PremultipliedARGB32);
    if (rect.isEmpty())
        rect = QRectF(QPointF(0, 0), QSizeF(pixels));
    const platform::GraphicsContext::Scope scope(*bitmap);
    image.drawInRect(rect);
    return bitmap->makeImage();
}

// The whole artwork drawn at its own size, one pixel per unit.
inline QImage render(const QByteArray &svg)
{
    const std::unique_ptr<CSVGImage> image = CSVGImage::imageWithDocument(parse(svg));
    EXPECT_TRUE(image);
    if (!image)
        return {};
    return draw(*image, image->size().toSize());
}

// The largest difference of a colour channel between two drawings of one
// size.
inline int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    return largest;
}

using pixelprobe::inkBounds;
using pixelprobe::near;

} // namespace svgtest
