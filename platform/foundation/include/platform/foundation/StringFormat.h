#pragma once

#include <QString>
#include <QVariantList>

namespace platform {

// Fills a printf-style format, the form of the texts in the string tables, with
// arguments. A directive is
//     % [position$] [flags -0+ space #] [width] [.precision] [length] conversion
// with the conversions
//     @ s    the argument's text (lists as "(a, b)", maps as "{key = value; ...}",
//            no value as "(null)"); a precision cuts the text to that length
//     d i    signed integer          u        unsigned integer
//     x X o  unsigned hexadecimal (lower / upper case) and octal; # adds 0x / 0
//     f F e E g G   floating point, 6 digits unless a precision says otherwise
//     c      the character of a code point (or the first character of a text)
// and "%%" for a percent sign. Length modifiers (h hh l ll q L z j t) are accepted
// and ignored: arguments are QVariants of any size. "%2$@" takes the second
// argument; directives without a position take the arguments in turn.
//
// A directive whose argument is missing produces nothing; a directive that cannot
// be read (an unknown conversion, a position of 0, a width or precision above
// 4096) is written through literally. Numbers are written without locale
// (decimal point ".", no grouping).
QString formatString(const QString &format, const QVariantList &arguments);

} // namespace platform
