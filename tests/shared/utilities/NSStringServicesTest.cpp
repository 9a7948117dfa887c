/*
 * Checks three clock texts made from seconds: one in whole seconds, one in tenths with a fixed
 * point, and one in tenths with the locale's decimal separator.
 */
#include "shared/utilities/NSStringServices.h"

#include "testsupport/ScopedGlobals.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

struct DurationCase
{
    double interval;
    const char *whole;
    const char *text;
};

TEST(Durations, TableOfTexts)
{
    // The whole form rounds to the nearest second, halves upwards, so 3599.6 becomes a full hour
    // while the tenths form still shows 59:59.6. Hours appear once they are reached and run past
    // 24: 90061 is 25 * 3600 + 61. Seconds with tenths are not padded, so 65.34 ends in "5.3".
    const DurationCase cases[] = {
        { 0.0, "00:00", "00:0.0" },
        { 12.5, "00:13", "00:12.5" },
        { 59.4, "00:59", "00:59.4" },
        { 65.34, "01:05", "01:5.3" },
        { 59.96, "01:00", "01:0.0" }, // tenths carry into the minute
        { 3599.6, "01:00:00", "59:59.6" },
        { 3599.96, "01:00:00", "01:00:0.0" },
        { 3725.0, "01:02:05", "01:02:5.0" },
        { 90061.0, "25:01:01", "25:01:1.0" },
    };
    for (const DurationCase &c : cases) {
        EXPECT_EQ(NSStringServices::timeFormatFromInterval(c.interval), QLatin1String(c.whole)) << c.interval;
        EXPECT_EQ(NSStringServices::timeTextFormatFromInterval(c.interval), QLatin1String(c.text)) << c.interval;
    }
}

TEST(Durations, PreciseFormKeepsMinutesAndFollowsLocale)
{
    testsupport::ScopedGlobals globals;
    globals.setLocale(QLocale(QLocale::English));
    EXPECT_EQ(NSStringServices::precisedTimeFormatFromInterval(65.34), QStringLiteral("01:5.3"));
    EXPECT_EQ(NSStringServices::precisedTimeFormatFromInterval(12.5), QStringLiteral("00:12.5"));
    globals.setLocale(QLocale(QLocale::German));
    // 3725.25 is 1 hour, 2 minutes and 5.25 seconds; the half tenth rounds up, and German writes
    // it with a comma.
    EXPECT_EQ(NSStringServices::precisedTimeFormatFromInterval(3725.25), QStringLiteral("01:02:5,3"));
    // This form keeps the point under the same German locale.
    EXPECT_EQ(NSStringServices::timeTextFormatFromInterval(12.5), QStringLiteral("00:12.5"));
}

TEST(Durations, NegativeAndNonFiniteCountAsZero)
{
    EXPECT_EQ(NSStringServices::timeFormatFromInterval(-5), QStringLiteral("00:00"));
    EXPECT_EQ(NSStringServices::timeTextFormatFromInterval(std::numeric_limits<double>::quiet_NaN()),
              QStringLiteral("00:0.0"));
    EXPECT_EQ(
        NSStringServices::timeFormatFromInterval(std::numeric_limits<double>::infinity()), QStringLiteral("00:00"));
}

} // namespace
