/*
 * Paints the same picture for the same size, scale and format, with no randomness, so runs can be
 * compared.
 */
#include "BenchPictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace bench {

QImage desktopPicture(QSize size, qreal scale, QImage::Format format)
{
    QImage image(size, format);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(30, 60, 120));
    gradient.setColorAt(1, QColor(160, 90, 40));
    painter.fillRect(image.rect(), gradient);
    // Only the windows are scaled; the gradient is already painted and covers the image at any
    // scale.
    painter.scale(scale, scale);
    for (const QRect window : { QRect(80, 60, 900, 700), QRect(1040, 120, 800, 820) }) {
        painter.fillRect(window, QColor(245, 245, 245));
        painter.fillRect(window.x(), window.y(), window.width(), 28, QColor(210, 210, 215));
        // Line lengths vary with y: in the first window y = 104 gives 3848 % 700 + 120 = 468.
        for (int y = window.y() + 44; y < window.bottom() - 16; y += 18)
            painter.fillRect(window.x() + 16, y, (y * 37) % (window.width() - 200) + 120, 8, QColor(60, 60, 70));
    }
    return image;
}

} // namespace bench
