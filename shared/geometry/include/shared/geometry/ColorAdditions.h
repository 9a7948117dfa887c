#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// Colour helpers for the drawing code: greys, a colour from a light
// wavelength or a hex text, blends and averages in RGB or HSB, luminosity,
// contrast and inversion.
//
// Colours made here are RGB (or HSB) QColors. A QColor holds components from
// 0 to 1 in 16 bits each; results outside that range (a blend with amounts
// beyond 0 … 1) are clamped to it. Hue is 0 … 1, and an achromatic colour has
// hue 0.
namespace geometry {

// Per component weights of the other colour in a blend: red, green, blue,
// alpha (or hue, saturation, brightness, alpha).
using BlendAmounts = std::array<qreal, 4>;

QColor rgbWhite();
QColor rgbBlack();
QColor rgbGrey(qreal level);
QColor rgbGrey(qreal level, qreal alpha);
QColor rgbGreyWithLuminosityFrom(const QColor &color, qreal alpha);
// Grey 0.9.
QColor veryLightGrey();
// White for a colour of luminosity below 0.5, black otherwise.
QColor contrastingColor(const QColor &color);
// The spectral colour of a wavelength in nanometres, dimmed towards the ends
// of the visible range; black outside 380 … 780 nm.
QColor colorWithWavelength(qreal wavelength);
// The colour of "#rrggbb" (either case; characters after the sixth digit are
// ignored, other characters in digit places count as 0); nothing for a text
// that does not start with "#" or is shorter than seven characters.
std::optional<QColor> colorWithHexString(const QString &text);

// HSB colours with the other colour's hue (and saturation), the rest from
// `color`.
QColor colorWithHueFrom(const QColor &color, const QColor &other);
QColor colorWithHueAndSaturationFrom(const QColor &color, const QColor &other);
// Per component (1 − amount)·color + amount·other.
QColor colorWithRGBBlendFrom(const QColor &color, const QColor &other, const BlendAmounts &amounts);
// The same over hue, saturation, brightness and alpha (hue as a plain number).
QColor colorWithHSBBlendFrom(const QColor &color, const QColor &other, const BlendAmounts &amounts);
QColor colorWithRGBAverageFrom(const QColor &color, const QColor &other);
QColor colorWithHSBAverageFrom(const QColor &color, const QColor &other);
// 0.212671·red + 0.71516·green + 0.072169·blue.
qreal luminosity(const QColor &color);
QColor colorWithLuminosity(const QColor &color);
// (1 − red, 1 − green, 1 − blue), same alpha.
QColor invertedColor(const QColor &color);
// "#RRGGBB", upper-case digits, each component × 255 rounded to the nearest
// integer (ties to even).
QString hexString(const QColor &color);
// The colour in the device's RGB form, for painters.
QColor quartzColor(const QColor &color);

} // namespace geometry
