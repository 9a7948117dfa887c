#pragma once

#include "platform/graphics/AttributedString.h"

#include <QColor>
#include <QFont>
#include <functional>
#include <optional>

// The ways the controls restyle their titles.
class KLTitleAttributes
{
public:
    KLTitleAttributes() = delete;

    // The title's plain string in the attributes of its first character,
    // changed by `change` when given.
    static platform::AttributedString withFirstAttributes(
        const platform::AttributedString &title, const std::function<void(platform::TextAttributes &)> &change = {});
    // The title as a disabled control draws it: in its first character's
    // attributes with the foreground colour at alpha 0.3; a title without a
    // foreground colour keeps the default one.
    static platform::AttributedString disabledTitle(const platform::AttributedString &title);
    // The paragraph style, if the attributes have one, with the line-break mode.
    static void replaceLineBreakMode(platform::TextAttributes &attributes, platform::LineBreakMode mode);
    // A title in one font and colour (no colour leaves the foreground unset),
    // with an alignment when given.
    static platform::AttributedString title(const QString &string, const QFont &font,
                                            const std::optional<QColor> &color,
                                            std::optional<platform::TextAlignment> alignment = std::nullopt);
};
