#include "shared/utilities/NSStringServices.h"

#include <QLocale>

#include <cmath>

namespace {

double sanitized(double interval)
{
    return std::isfinite(interval) && interval > 0.0 ? interval : 0.0;
}

// A duration split into hours, minutes and seconds. The one-decimal forms
// round to tenths before splitting, so 59.96 s reads 01:00.0, never 00:60.0
// or a negative seconds field.
struct Clock
{
    long hours = 0;
    long minutes = 0;
    double seconds = 0.0;
};

Clock clockFromTenths(double interval)
{
    const long long tenths = std::llround(sanitized(interval) * 10.0);
    const long long whole = tenths / 10;
    const long long totalMinutes = whole / 60;
    Clock clock;
    clock.seconds = static_cast<double>(whole % 60) + static_cast<double>(tenths % 10) / 10.0;
    if (whole < 3600) {
        clock.minutes = static_cast<long>(totalMinutes);
    } else {
        clock.hours = static_cast<long>(totalMinutes / 60);
        clock.minutes = static_cast<long>(totalMinutes % 60);
    }
    return clock;
}

QString preciseText(const Clock &clock, bool zeroMinutesForm)
{
    if (clock.hours != 0)
        return QString::asprintf("%02ld:%02ld:%02.1f", clock.hours, clock.minutes, clock.seconds);
    if (zeroMinutesForm && clock.minutes <= 0)
        return QString::asprintf("00:%02.1f", clock.seconds);
    return QString::asprintf("%02ld:%02.1f", clock.minutes, clock.seconds);
}

} // namespace

QString NSStringServices::timeFormatFromInterval(double interval)
{
    const long long s = std::llround(sanitized(interval));
    const long long totalMinutes = s / 60;
    const long seconds = static_cast<long>(s % 60);
    if (s < 3600)
        return QString::asprintf("%02ld:%02ld", static_cast<long>(totalMinutes), seconds);
    return QString::asprintf(
        "%02ld:%02ld:%02ld", static_cast<long>(totalMinutes / 60), static_cast<long>(totalMinutes % 60), seconds);
}

QString NSStringServices::precisedTimeFormatFromInterval(double interval)
{
    QString text = preciseText(clockFromTenths(interval), false);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

QString NSStringServices::timeTextFormatFromInterval(double interval)
{
    return preciseText(clockFromTenths(interval), true);
}
