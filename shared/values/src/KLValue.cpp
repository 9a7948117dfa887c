/*
 * Provides thresholds and analytics settings, some of them chosen by screen size or server. The
 * disk limits without an argument read the main screen's size at each call and pass the result to
 * the overloads that take a flag.
 */
#include "shared/values/KLValue.h"

#include "KLBuildSettings.h"

#include "platform/system/ScreenFacts.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
// Just above 4096 × 2304 points; the comparison is strict.
constexpr double kLargeScreenArea = 9437200.0;

} // namespace

double KLValue::defaultExternalDeviceRecordVolumeLevel() { return 0.5; }

// Thresholds and settings.
bool KLValue::isLargeScreen(const std::optional<QSizeF> &screenSize)
{
    const double area = screenSize ? screenSize->width() * screenSize->height() : 0.0;
    return area > kLargeScreenArea;
}
double KLValue::minimumDiskSpace(bool largeScreen) { return (largeScreen ? 80 : 64) * kMiB; }
// Stays below the minimum for the same screen: 65 against 80 MiB, or 48 against 64.
double KLValue::criticalDiskSpace(bool largeScreen) { return (largeScreen ? 65 : 48) * kMiB; }
double KLValue::minimumDiskSpace()
{
    return minimumDiskSpace(isLargeScreen(platform::ScreenFacts::mainScreenSize()));
}
double KLValue::criticalDiskSpace()
{
    return criticalDiskSpace(isLargeScreen(platform::ScreenFacts::mainScreenSize()));
}
double KLValue::minimumDiskSpaceForImageCapture() { return 20 * kMiB; }
double KLValue::countlySessionDurationEventInterval() { return 28800; }
double KLValue::countlyEventsThreshold() { return 1.0; }
int KLValue::trackingVersion() { return 2; }
bool KLValue::isCountlyAnalyticsServiceOptedOut(qint64 state) { return state == 1; }
QString KLValue::countlyAppKey()
{
    return isProductionServer() ? QString::fromUtf8(PIXMOSA_COUNTLY_PRODUCTION_APP_KEY)
                                : QString::fromUtf8(PIXMOSA_COUNTLY_DEVELOPMENT_APP_KEY);
}
QString KLValue::countlyAPIKey() { return QString::fromUtf8(PIXMOSA_COUNTLY_API_KEY); }
