/*
 * Parses colour text into a QColor. The SVG form handles rgb() and url() itself and passes
 * everything else to the HTML form, which knows three names and hex digits in threes or sixes.
 * Text that is no known colour gives no value, but text that starts as rgb and then goes wrong
 * throws an SVGError, so callers must expect both outcomes.
 */
#include "shared/svg/NSColorMoreExtensions.h"

#include "shared/svg/NSStringMoreExtensions.h"
#include "shared/svg/SVGError.h"

#include "SVGScanner.h"

#include <algorithm>
#include <array>

namespace {

qreal component(long value)
{
    // Values outside 0 to 255 are clamped, as in "rgb(300, 0, 0)", where red becomes 1.
    return std::clamp(value / 255.0, 0.0, 1.0);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Two hex digits, as they nearly always are, read straight; anything else
// as asLongFromHex() reads it.
long pairValue(QStringView pair)
{
    // The pair must hold at least two characters; the callers cut it from text whose length they
    // have checked.
    const int high = hexDigit(pair[0]);
    const int low = hexDigit(pair[1]);
    if (high < 0 || low < 0)
        return NSStringMoreExtensions::asLongFromHex(pair);
    // "ff" gives 15 * 16 + 15 = 255.
    return high * 16 + low;
}

QColor colorFromHexPairs(QStringView red, QStringView green, QStringView blue)
{
    return QColor::fromRgbF(component(pairValue(red)), component(pairValue(green)), component(pairValue(blue)));
}

// The integers of "r, g, b[, a])"; the scanner stands just after "rgb(".
QColor rgbColor(SVGScanner &scanner)
{
    // The alpha starts at 255, so a colour of three numbers is opaque. A written alpha uses the
    // same 0 to 255 scale as the others.
    std::array<int, 4> components { 0, 0, 0, 255 };
    for (size_t index = 0; index < components.size(); ++index) {
        if (!scanner.scanInteger(&components[index]))
            throw SVGError(kSVGUnableToParseColor);
        // Stops after the fourth number or at the first missing comma. What follows must be the
        // closing parenthesis, so a fifth number throws.
        if (index + 1 == components.size() || !scanner.scanCharacter(QLatin1Char(',')))
            break;
    }
    if (!scanner.scanCharacter(QLatin1Char(')')))
        throw SVGError(kSVGUnableToParseColor);
    return QColor::fromRgbF(component(components[0]), component(components[1]),
                            component(components[2]), component(components[3]));
}

} // namespace

std::optional<QColor> NSColorMoreExtensions::colorWithSVGString(QStringView text)
{
    SVGScanner scanner(text, false);
    if (scanner.scanString(u"rgb")) {
        if (!scanner.scanCharacter(QLatin1Char('(')))
            throw SVGError(kSVGUnableToParseColor);
        SVGScanner components(scanner.remainder());
        return rgbColor(components);
    }
    // A reference to a paint server is no colour; CSVGStyle::parseFillColor() resolves such
    // references for fills before it asks for one.
    if (scanner.scanString(u"url"))
        return std::nullopt;
    return colorWithHTMLString(text);
}

std::optional<QColor> NSColorMoreExtensions::colorWithHTMLString(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // The names are compared case by case, so "Black" is not recognised.
    if (trimmed == u"black")
        return QColor::fromRgbF(0, 0, 0);
    if (trimmed == u"blue")
        return QColor::fromRgbF(0, 0, 1);
    if (trimmed == u"red")
        return QColor::fromRgbF(1, 0, 0);
    if (!trimmed.startsWith(u'#'))
        return std::nullopt;
    const QStringView digits = trimmed.mid(1);
    if (digits.size() == 6)
        return colorFromHexPairs(digits.mid(0, 2), digits.mid(2, 2), digits.mid(4, 2));
    if (digits.size() == 3) {
        // Each digit stands for a pair of itself: "#f80" is read as "ff", "88" and "00", or 255,
        // 136 and 0. The array must live until the call below has read its views.
        const char16_t pairs[] = { digits[0].unicode(), digits[0].unicode(), digits[1].unicode(),
                                   digits[1].unicode(), digits[2].unicode(), digits[2].unicode() };
        const QStringView doubled(pairs, 6);
        return colorFromHexPairs(doubled.mid(0, 2), doubled.mid(2, 2), doubled.mid(4, 2));
    }
    return std::nullopt;
}
