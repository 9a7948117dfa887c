/*
 * Gives a gradient stop's colour and offset, with colour and opacity read from the style attribute
 * when there is one and from attributes of their own otherwise.
 */
#include "shared/svg/CSVGStopElement.h"

#include "shared/svg/CSVGStyle.h"
#include "shared/svg/NSColorMoreExtensions.h"

#include "SVGScanner.h"

#include "platform/foundation/ClassRegistry.h"

#include <algorithm>
#include <optional>

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGStopElement, "stop");

QColor CSVGStopElement::color() const
{
    std::optional<QColor> color;
    double opacity = 1.0;
    if (const std::optional<QString> style = attributeForName(QStringLiteral("style"))) {
        // Later declarations win: "stop-color:red;stop-color:blue" ends as blue. The names and
        // values are views into style, which outlives the loop.
        for (const auto &[name, value] : CSVGStyle::declarationsOf(*style)) {
            if (name == u"stop-color")
                color = NSColorMoreExtensions::colorWithSVGString(value);
            else if (name == u"stop-opacity")
                opacity = SVGScanner::leadingFloat(value);
        }
    } else {
        if (const std::optional<QString> text = attributeForName(QStringLiteral("stop-color")))
            color = NSColorMoreExtensions::colorWithSVGString(*text);
        if (const std::optional<QString> text = attributeForName(QStringLiteral("stop-opacity")))
            opacity = SVGScanner::leadingFloat(*text);
    }
    // No colour, or one that could not be read, becomes black. The opacity then replaces the
    // colour's own alpha and is held to the range 0 to 1, so 1.5 gives a fully opaque stop.
    QColor result = color.value_or(QColor(Qt::black)).toRgb();
    result.setAlphaF(std::clamp(opacity, 0.0, 1.0));
    return result;
}

double CSVGStopElement::offset() const
{
    return numberAttribute(QStringLiteral("offset"));
}
