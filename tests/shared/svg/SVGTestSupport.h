#pragma once

#include "shared/svg/CSVGDocument.h"
#include "shared/svg/CSVGImage.h"

#include "platform/graphics/BitmapContext.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace svgtest {

inline QString fixture(const QString &name)
{
    return QStringLiteral(PIXMOSA_SVG_FIXTURES "/") + name;
}

// The document of artwork text; a failing test when it does not parse.
inline std::shared_ptr<CSVGDocument> parse(const QByteArray &svg)
{
    auto document = CSVGDocument::documentWithData(svg);
    EXPECT_TRUE(document.ok()) << document.error().localizedDescription().toStdString();
    return document.ok() ? document.value() : nullptr;
}

// Runs work on a thread with a stack of half a megabyte, far less than the
// main thread's, so that work whose depth the artwork decides shows when it
// is unbounded.
inline void onSmallStack(const std::function<void()> &work)
{
    const std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(512 * 1024);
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

// The smallest rect of pixels (rows from the top) with any ink; a null rect
// when there is none.
inline QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Colours equal within a tolerance per component.
inline bool near(const QColor &actual, const QColor &expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance
           && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

} // namespace svgtest
