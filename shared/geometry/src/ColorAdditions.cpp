/*
 * Makes, mixes and converts colours with components from 0 to 1. Computed components pass through
 * rgb() or hsb(), which clamp them, so ramps and blends need no range checks of their own. The
 * blend functions take one amount for each component, and the averages are blends at one half.
 * Greys, contrast and luminosity rest on one weighted sum of red, green and blue.
 */
#include "shared/geometry/ColorAdditions.h"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {

float unit(qreal component)
{
    return static_cast<float>(std::clamp(component, 0.0, 1.0));
}

QColor rgb(qreal red, qreal green, qreal blue, qreal alpha)
{
    return QColor::fromRgbF(unit(red), unit(green), unit(blue), unit(alpha));
}

QColor hsb(qreal hue, qreal saturation, qreal brightness, qreal alpha)
{
    return QColor::fromHsvF(unit(hue), unit(saturation), unit(brightness), unit(alpha));
}

// Qt answers −1 for the hue of a grey; the drawing code takes it as 0.
qreal hueOf(const QColor &color)
{
    return std::max(0.0f, color.hsvHueF());
}

// An amount of 0 gives `from` and 1 gives `to`; amounts beyond that overshoot and rely on the
// clamping in rgb() and hsb().
qreal mix(qreal from, qreal to, qreal amount)
{
    return (1.0 - amount) * from + amount * to;
}

// Knows lower case only, so the caller lowers the text first. Other characters count as 0.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

} // namespace

QColor rgbWhite()
{
    return rgbGrey(1.0);
}

QColor rgbBlack()
{
    return rgbGrey(0.0);
}

QColor rgbGrey(qreal level)
{
    return rgbGrey(level, 1.0);
}

QColor rgbGrey(qreal level, qreal alpha)
{
    return rgb(level, level, level, alpha);
}

QColor rgbGreyWithLuminosityFrom(const QColor &color, qreal alpha)
{
    return rgbGrey(luminosity(color), alpha);
}

QColor veryLightGrey()
{
    return rgbGrey(0.9);
}

QColor contrastingColor(const QColor &color)
{
    return luminosity(color) < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

// The whole part of `w` picks the band and `w` itself sets the ramp inside it. At 600, red is 1
// and green is 45 / 65 ≈ 0.69; the factor is 1, and the power of 0.8 lifts green to about 0.745.
QColor colorWithWavelength(qreal w)
{
    const int n = static_cast<int>(static_cast<float>(w));
    if (n < 380 || n > 780)
        return Qt::black;
    qreal red = 0.0, green = 0.0, blue = 0.0;
    if (n < 440) {
        red = (440.0 - w) / 60.0;
        blue = 1.0;
    } else if (n < 490) {
        green = (w - 440.0) / 50.0;
        blue = 1.0;
    } else if (n < 510) {
        green = 1.0;
        blue = (510.0 - w) / 20.0;
    } else if (n < 580) {
        red = (w - 510.0) / 70.0;
        green = 1.0;
    } else if (n < 645) {
        red = 1.0;
        green = (645.0 - w) / 65.0;
    } else {
        red = 1.0;
    }
    // Dims both ends of the range: the factor climbs from 0.3 at 380 to 1 at 420 and falls from 1
    // at 700 to 0.3 at 780.
    qreal factor = 1.0;
    if (n < 420)
        factor = 0.3 + 0.7 * (w - 380.0) / 40.0;
    else if (n >= 700)
        factor = 0.3 + 0.7 * (780.0 - w) / 80.0;
    const auto intensity = [factor](qreal c) { return qreal(std::pow(float(c * factor), 0.8f)); };
    return rgb(intensity(red), intensity(green), intensity(blue), 1.0);
}

// Needs a '#' and at least seven characters, and ignores what follows the six digits. "#FF8000"
// gives 1, 128 / 255 ≈ 0.5 and 0.
std::optional<QColor> colorWithHexString(const QString &text)
{
    const QByteArray bytes = text.toLower().toUtf8();
    if (text.size() < 7 || !bytes.startsWith('#'))
        return std::nullopt;
    qreal components[3] = { 0.0, 0.0, 0.0 };
    for (int k = 0; k < 3; ++k) {
        const qsizetype high = 1 + 2 * k;
        if (high + 1 >= bytes.size())
            break;
        components[k] = (16 * hexDigitValue(bytes[high]) + hexDigitValue(bytes[high + 1])) / 255.0;
    }
    return rgb(components[0], components[1], components[2], 1.0);
}

// A grey `other` counts as hue 0, so the result turns red at the saturation of `color`.
QColor colorWithHueFrom(const QColor &color, const QColor &other)
{
    return hsb(hueOf(other), color.hsvSaturationF(), color.valueF(), color.alphaF());
}

QColor colorWithHueAndSaturationFrom(const QColor &color, const QColor &other)
{
    return hsb(hueOf(other), other.hsvSaturationF(), color.valueF(), color.alphaF());
}

QColor colorWithRGBBlendFrom(const QColor &color, const QColor &other, const BlendAmounts &amounts)
{
    return rgb(mix(color.redF(), other.redF(), amounts[0]), mix(color.greenF(), other.greenF(), amounts[1]),
               mix(color.blueF(), other.blueF(), amounts[2]), mix(color.alphaF(), other.alphaF(), amounts[3]));
}

// Hue is mixed as a plain number, not round the colour circle: 0.9 and 0.1 at one half give 0.5.
QColor colorWithHSBBlendFrom(const QColor &color, const QColor &other, const BlendAmounts &amounts)
{
    return hsb(mix(hueOf(color), hueOf(other), amounts[0]),
               mix(color.hsvSaturationF(), other.hsvSaturationF(), amounts[1]),
               mix(color.valueF(), other.valueF(), amounts[2]), mix(color.alphaF(), other.alphaF(), amounts[3]));
}

QColor colorWithRGBAverageFrom(const QColor &color, const QColor &other)
{
    return colorWithRGBBlendFrom(color, other, { 0.5, 0.5, 0.5, 0.5 });
}

QColor colorWithHSBAverageFrom(const QColor &color, const QColor &other)
{
    return colorWithHSBBlendFrom(color, other, { 0.5, 0.5, 0.5, 0.5 });
}

// The weights add up to 1, so a grey keeps its own level.
qreal luminosity(const QColor &color)
{
    return 0.212671 * color.redF() + 0.71516 * color.greenF() + 0.072169 * color.blueF();
}

QColor colorWithLuminosity(const QColor &color)
{
    return rgbGrey(luminosity(color));
}

QColor invertedColor(const QColor &color)
{
    const QColor c = color.toRgb();
    return rgb(1.0 - c.redF(), 1.0 - c.greenF(), 1.0 - c.blueF(), c.alphaF());
}

// Rounds to the nearest byte, so 0.5 becomes 128 and prints as 80. Alpha is left out.
QString hexString(const QColor &color)
{
    const QColor c = color.toRgb();
    const auto byte = [](qreal component) { return static_cast<long>(std::nearbyint(component * 255.0)); };
    return QString::asprintf("#%02lX%02lX%02lX", byte(c.redF()), byte(c.greenF()), byte(c.blueF()));
}

QColor quartzColor(const QColor &color)
{
    return color.toRgb();
}

} // namespace geometry
