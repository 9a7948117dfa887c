#pragma once

#include <QString>

class NSStringMD5Encode
{
public:
    // The MD5 digest of the UTF-8 bytes up to the first zero byte, as 32
    // lower-case hexadecimal digits.
    static QString MD5String(const QString &string);
};
