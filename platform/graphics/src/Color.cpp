/*
 * Converts between Color's double components and QColor, reading 16-bit channels on the way in,
 * where an invalid colour gives nullopt, and clamping to 0 … 1 on the way out.
 */
#include "platform/graphics/Color.h"

#include <QRgba64>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kComponentMaximum = 65535.0;

float drawable(double component)
{
    // Tested first because std::clamp() would pass NaN through.
    if (std::isnan(component))
        return 0.0f;
    return float(std::clamp(component, 0.0, 1.0));
}

} // namespace

std::optional<Color> Color::fromQColor(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    const QRgba64 rgb = color.rgba64();
    return Color { rgb.red() / kComponentMaximum, rgb.green() / kComponentMaximum, rgb.blue() / kComponentMaximum,
                   rgb.alpha() / kComponentMaximum };
}

QColor Color::toQColor() const
{
    return QColor::fromRgbF(drawable(red), drawable(green), drawable(blue), drawable(alpha));
}

} // namespace platform
