#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <cstdlib>

// The pixels of a control drawn offscreen, read at points of the control.
namespace controlpixels {

// The widget and its children drawn into a transparent image at `scale`
// pixels per point.
inline QImage drawn(QWidget &widget, qreal scale, const QColor &background = Qt::transparent)
{
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The colour at a point in the widget's Qt coordinates (y down).
inline QColor at(const QImage &image, const QPointF &point)
{
    const qreal scale = image.devicePixelRatio();
    return image.pixelColor(int(point.x() * scale), int(point.y() * scale));
}

// The colour at a point in y-up coordinates of a widget `height` points high.
inline QColor atModel(const QImage &image, const QPointF &point, qreal height)
{
    return at(image, QPointF(point.x(), height - point.y()));
}

// Whether two colours agree to within `tolerance` in every component.
inline bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

inline QColor grey(double level, double alpha = 1.0)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

} // namespace controlpixels
