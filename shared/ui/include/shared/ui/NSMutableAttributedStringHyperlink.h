#pragma once

#include "shared/ui/HyperLink.h"

#include "platform/graphics/AttributedString.h"

// Styled-text helpers for links.
class NSMutableAttributedStringHyperlink
{
public:
    NSMutableAttributedStringHyperlink() = delete;

    // Makes the record's characters a link to its address, blue and underlined.
    static void addHyperLink(platform::AttributedString &text, const HyperLink &link);
};
