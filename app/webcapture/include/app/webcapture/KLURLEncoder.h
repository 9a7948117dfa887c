#pragma once

#include <QString>
#include <QUrl>

// Address strings made URLs. Every character that RFC 2396 does not allow
// in a URL becomes "%" and two hexadecimal digits for each byte of its
// UTF-8 form (blanks, control characters, anything outside ASCII, the
// double quote, the angle brackets, the percent sign, braces, the vertical
// bar, the backslash, the caret, square brackets and the grave accent);
// letters, digits, the marks - _ . ! ~ * ' ( ), the reserved characters
// ; / ? : @ & = + $ , and "#" stay. A percent sign that already begins an
// escape (two hexadecimal digits follow) stays too, so that an address is
// never escaped twice.
class KLURLEncoder
{
public:
    static QString percentEscaped(const QString &address);
    // The URL of the escaped string; an invalid URL when it forms none.
    static QUrl URLWithUTF8String(const QString &address);
};
