#pragma once

#include "platform/graphics/Color.h"

#include <QColor>
#include <QString>

#include <optional>

// The text form of colours that documents, style dictionaries and the property
// manager store: four decimals separated by single blanks, red, green, blue and
// alpha in this order ("0.5 0.25 0 1").
//
// Colours are platform::Color, which keeps the four numbers as they were read:
// a text that was read and is written again comes out the same, so a document
// saved again without edits keeps its colours. Each number is written with the
// fewest digits that read back to the same double; the components are not
// limited to 0 … 1.
class ColorStringConvertor
{
public:
    ColorStringConvertor() = delete;

    static QString stringValue(const platform::Color &color);

    // The colour of a text form. Three numbers read as an opaque colour. The
    // numbers are kept as they are, also outside 0 to 1. Anything else (other
    // counts, words, separators other than blanks, non-finite numbers) gives
    // nothing.
    static std::optional<platform::Color> colorWithString(const QString &text);

    // The colour of a hexadecimal text such as "#1CB2FE" (one leading "#" is
    // optional), with the 1/256 rule of NSColorFromHex and alpha 1. A text that
    // does not start with a hexadecimal digit reads as 0, black; scanning stops
    // at the first other character.
    static QColor colorWithHexString(const QString &text);
};
