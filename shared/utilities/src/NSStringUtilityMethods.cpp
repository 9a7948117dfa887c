#include "shared/utilities/NSStringUtilityMethods.h"

#include <algorithm>

bool NSStringUtilityMethods::doesBeginsWith(const QString &string, const QString &prefix)
{
    return string.size() >= prefix.size() && string.startsWith(prefix, Qt::CaseInsensitive);
}

bool NSStringUtilityMethods::doesEndsWith(const QString &string, const QString &suffix)
{
    return string.size() >= suffix.size() && string.endsWith(suffix, Qt::CaseInsensitive);
}

QString NSStringUtilityMethods::timeFormatFromTimeDuration(long long seconds)
{
    const long long d = std::max(seconds, 0LL);
    return QString::asprintf("%lld:%lld:%lld.00", d / 3600, (d / 60) % 60, d % 60);
}
