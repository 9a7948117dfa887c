/*
 * Paints a picture that depends only on size and seed, so tests can make it again; the seed turns
 * the gradient's hues: seed 1 runs from 47 to 167 degrees.
 */
#include "TestPicture.h"

#include <QLinearGradient>
#include <QPainter>

namespace documenttests {

QImage testPicture(QSize size, int seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((seed * 47 + 120) % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(image.rect().adjusted(4, 4, -5, -5));
    return image;
}

} // namespace documenttests
