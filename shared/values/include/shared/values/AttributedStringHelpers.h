#pragma once

#include "platform/graphics/AttributedString.h"

#include <QByteArray>
#include <QFont>

#include <optional>

// The paragraph style of the product's formatted texts: the alignment, word
// wrapping, no extra line spacing and 6 points after each paragraph. The font
// does not change it.
platform::ParagraphStyle defaultParaStyle(const QFont &font,
                                          platform::TextAlignment alignment = platform::TextAlignment::Justified);

// UTF-8 HTML as styled text in the product's text face: every paragraph gets
// defaultParaStyle with the alignment, and every font that is not bold becomes
// "Kanit-Regular" at 14 points. Text whose first character carries no font
// keeps the styles the HTML gave it. Nothing when the bytes are not UTF-8.
std::optional<platform::AttributedString> getAttributedString(const QByteArray &html,
                                                              platform::TextAlignment alignment);
