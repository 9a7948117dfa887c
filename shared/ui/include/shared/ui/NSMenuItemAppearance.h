#pragma once

#include "platform/graphics/AttributedString.h"

class NSMenuItemAppearance
{
public:
    NSMenuItemAppearance() = delete;

    // A context menu item's title: the text in the 11-point system font and
    // the control text colour.
    static platform::AttributedString attributedStringValue(const QString &string);
};
