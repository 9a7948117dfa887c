#pragma once

#include <QColor>
#include <QString>

// The text form of colours that documents, style dictionaries and the property
// manager store: four decimals separated by single blanks, red, green, blue and
// alpha in this order, each from 0 to 1 ("0.5 0.25 0 1").
//
// The components are written as the colour holds them, with no conversion to
// another colour space, and read back as they stand: a colour written and read
// back has the same four components.
class ColorStringConvertor
{
public:
    ColorStringConvertor() = delete;

    // The text form of color; a null string for an invalid colour.
    static QString stringValue(const QColor &color);

    // The colour of a text form. Three numbers read as an opaque colour;
    // components outside 0 to 1 are clamped. Anything else (other counts,
    // words, separators other than blanks, non-finite numbers) gives an
    // invalid QColor.
    static QColor colorWithString(const QString &text);

    // The colour of a hexadecimal text such as "#1CB2FE" (one leading "#" is
    // optional), with the 1/256 rule of NSColorFromHex and alpha 1. A text that
    // does not start with a hexadecimal digit reads as 0, black; scanning stops
    // at the first other character.
    static QColor colorWithHexString(const QString &text);
};
