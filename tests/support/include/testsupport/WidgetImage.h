#pragma once

#include <QImage>
#include <QWidget>

// The widget and its children drawn on a transparent image of the widget's
// size, rows from the top.
inline QImage widgetImage(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
