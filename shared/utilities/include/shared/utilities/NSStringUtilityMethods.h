#pragma once

#include <QString>

// Case-insensitive prefix and suffix tests and the plain duration text.
class NSStringUtilityMethods
{
public:
    // Whether `string` begins with `prefix`, ignoring case; false when
    // `string` is shorter.
    static bool doesBeginsWith(const QString &string, const QString &prefix);
    static bool doesEndsWith(const QString &string, const QString &suffix);
    // "h:m:s.00" without zero padding (3725 → "1:2:5.00"); negative counts as 0.
    static QString timeFormatFromTimeDuration(long long seconds);
};
