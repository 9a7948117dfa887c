/*
 * Overlays one set of text attributes on another: those set in the second win, the rest stay as in
 * the first.
 */
#include "platform/graphics/TextAttributes.h"

namespace platform {

namespace {

template<typename T>
void takeIfSet(std::optional<T> &target, const std::optional<T> &source)
{
    // An unset source leaves the target alone, so merging can replace an attribute but not remove
    // it.
    if (source)
        target = source;
}

} // namespace

TextAttributes TextAttributes::merged(const TextAttributes &other) const
{
    TextAttributes result = *this;
    takeIfSet(result.font, other.font);
    takeIfSet(result.foregroundColor, other.foregroundColor);
    // Replaced as a whole, not merged member by member.
    takeIfSet(result.paragraphStyle, other.paragraphStyle);
    takeIfSet(result.strokeWidth, other.strokeWidth);
    takeIfSet(result.strokeColor, other.strokeColor);
    takeIfSet(result.shadow, other.shadow);
    takeIfSet(result.underlineStyle, other.underlineStyle);
    takeIfSet(result.underlineColor, other.underlineColor);
    takeIfSet(result.strikethroughStyle, other.strikethroughStyle);
    takeIfSet(result.strikethroughColor, other.strikethroughColor);
    takeIfSet(result.link, other.link);
    return result;
}

} // namespace platform
