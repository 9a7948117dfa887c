/*
 * Reads an svg element's size and view box from its attributes on each call, with viewBox()
 * falling back on size(), and draws the element by drawing its children.
 */
#include "shared/svg/CSVGRootElement.h"

#include "shared/svg/SVGError.h"
#include "shared/svg/UnitsToPixels.h"

#include "SVGScanner.h"

#include "platform/foundation/ClassRegistry.h"

#include <array>
#include <cmath>

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGRootElement, "svg");

namespace {

double sideOrDefault(double side, double fallback)
{
    return side == 0.0 || std::isnan(side) ? fallback : side;
}

} // namespace

QSizeF CSVGRootElement::size() const
{
    // A missing attribute becomes NaN, which sideOrDefault() replaces with the default just as it
    // does a side of 0.
    const auto pixels = [this](const QString &name) {
        const std::optional<QString> length = attributeForName(name);
        return length ? UnitsToPixels(*length) : std::nan("");
    };
    return { sideOrDefault(pixels(QStringLiteral("width")), kDefaultWidth),
             sideOrDefault(pixels(QStringLiteral("height")), kDefaultHeight) };
}

QRectF CSVGRootElement::viewBox() const
{
    std::array<double, 4> numbers {};
    if (const std::optional<QString> text = attributeForName(QStringLiteral("viewBox"))) {
        SVGScanner scanner(*text);
        for (double &number : numbers) {
            if (!scanner.scanDouble(&number))
                throw SVGError(kSVGCouldNotReadViewBox);
            // The result is ignored, as the comma between two numbers is optional.
            scanner.scanCharacter(QLatin1Char(','));
        }
    }
    QRectF box(numbers[0], numbers[1], numbers[2], numbers[3]);
    // Without the attribute all four numbers are still 0, so the box becomes size() at the origin.
    // A box with just one side of 0 is kept as written.
    if (box.width() == 0.0 && box.height() == 0.0)
        box.setSize(size());
    return box;
}

void CSVGRootElement::render(CSVGRenderer &renderer)
{
    renderChildren(renderer);
}
