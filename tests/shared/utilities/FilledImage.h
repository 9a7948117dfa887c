#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

// An image of one colour, placed at the offset.
inline QImage filled(QSize size, QColor colour, QPoint offset = {})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    image.setOffset(offset);
    return image;
}
