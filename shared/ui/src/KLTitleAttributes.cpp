/*
 * Builds attributed titles that carry one set of attributes over their whole length. Changing a
 * title rebuilds it from the attributes at its start, so different attributes further along are
 * lost.
 */
#include "shared/ui/KLTitleAttributes.h"

#include "platform/ui/SystemColors.h"

using platform::AttributedString;
using platform::TextAttributes;

AttributedString KLTitleAttributes::withFirstAttributes(const AttributedString &title,
                                                        const std::function<void(TextAttributes &)> &change)
{
    TextAttributes attributes = title.attributesAt(0);
    if (change)
        change(attributes);
    return AttributedString(title.string(), attributes);
}

AttributedString KLTitleAttributes::disabledTitle(const AttributedString &title)
{
    return withFirstAttributes(title, [](TextAttributes &attributes) {
        // A title without a colour of its own is left without one and is not dimmed.
        if (attributes.foregroundColor)
            attributes.foregroundColor = platform::SystemColors::withAlphaComponent(*attributes.foregroundColor, 0.3);
    });
}

void KLTitleAttributes::replaceLineBreakMode(TextAttributes &attributes, platform::LineBreakMode mode)
{
    // No paragraph style is created just to hold the mode.
    if (attributes.paragraphStyle)
        attributes.paragraphStyle->lineBreakMode = mode;
}

AttributedString KLTitleAttributes::title(const QString &string, const QFont &font, const std::optional<QColor> &color,
                                          std::optional<platform::TextAlignment> alignment)
{
    TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    // Without an alignment the title gets no paragraph style, so replaceLineBreakMode() leaves its
    // attributes unchanged.
    if (alignment) {
        platform::ParagraphStyle style;
        style.alignment = *alignment;
        attributes.paragraphStyle = style;
    }
    return AttributedString(string, attributes);
}
