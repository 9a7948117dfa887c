#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The tokenizers of artwork text: number lists and path data.
class NSStringMoreExtensions
{
public:
    NSStringMoreExtensions() = delete;

    // The runs of characters between separators, which are "," and white
    // space (line breaks included); runs of separators give no empty tokens.
    static QStringList componentsSeperatedByWhitespaceRunsOrComma(QStringView text);
    // The same runs as views of text.
    static QList<QStringView> runsSeperatedByWhitespaceOrComma(QStringView text);

    // Path data as single elements: each letter alone (so "zM" gives "z"
    // and "M") and each number as written, to its full precision
    // ("M10-5.5L3e2" gives M, 10, -5.5, L, 3e2). A character that is neither
    // a letter nor the start of a number is passed over.
    static QStringList componentsSeperatedAsSVGData(QStringView text);

    // The text read by the C library's base-16 conversion: leading white
    // space, a sign and a "0x" prefix accepted, reading stops at the first
    // character that is not a hexadecimal digit; no digit reads 0.
    static long asLongFromHex(QStringView text);
};
