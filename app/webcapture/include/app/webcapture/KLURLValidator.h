#pragma once

#include <QString>

// Whether text typed into the browser's address field is an address: it
// begins with "https://", "ftp://" or "http://", or holds "www." anywhere, or
// a dot with at least one character on each side (in any case). Anything
// else is searched for.
class KLURLValidator
{
public:
    static bool isValidURL(const QString &text);
};
