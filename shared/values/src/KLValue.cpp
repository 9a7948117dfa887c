#include "shared/values/KLValue.h"

#include "KLBuildSettings.h"
#include "shared/values/NSColorFromHex.h"

#include "QFBundle/BundleServices.h"
#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/ScreenFacts.h"

namespace {

QColor grey(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

QColor grey255(int white)
{
    return grey(white / 255.0);
}

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue));
}

QString setting(const char *value)
{
    return QString::fromUtf8(value);
}

bool defaultsFlag(const QString &key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(key);
}

constexpr double kMiB = 1024.0 * 1024.0;
// Just above 4096 × 2304 points; the comparison is strict.
constexpr double kLargeScreenArea = 9437200.0;

const QString kSupportHeader = QStringLiteral(
    "\n\n\n --------------------------------------------------------------------- \n"
    "Please do not remove this information.\n\n");

} // namespace

// Colours.
QColor KLValue::appWindowColor() { return grey255(25); }
QColor KLValue::appDeactiveStateColor()
{
    QColor color = appWindowColor();
    color.setAlphaF(1.0f);
    return color;
}
QColor KLValue::layoutBorderColor() { return grey255(37); }
QColor KLValue::layoutSidebarBackgroundColor() { return grey255(37); }
QColor KLValue::layoutSidebarDeactiveBackgroundColor() { return grey255(50); }
QColor KLValue::contentBackgroundColor() { return grey255(37); }
QColor KLValue::editPlaceholderBackgroundColor() { return grey255(37); }
QColor KLValue::browserColor() { return grey255(37); }
QColor KLValue::matrixBackgroundColor() { return grey255(48); }
QColor KLValue::browserActiveStateColor() { return rgb(0.0, 138.0 / 255.0, 1.0); }
QColor KLValue::brandingColor() { return rgb(0.07, 0.57, 1.0); }
QColor KLValue::defaultColor() { return rgb(28.0 / 255.0, 178.0 / 255.0, 254.0 / 255.0); }
QColor KLValue::titleBarColor() { return grey(0.2109375); }
QColor KLValue::tableViewSelectionColor() { return grey255(30); }
QColor KLValue::tableViewDeSelectionColor() { return grey255(160); }
QColor KLValue::hotKeyTableViewBackgroundColor() { return grey255(48); }
QColor KLValue::preferenceTopBarViewBackgroundColor() { return grey255(59); }
QColor KLValue::preferenceContentViewBackgroundColor() { return grey255(37); }
QColor KLValue::recordBoxBackgroundColor() { return grey255(44); }
QColor KLValue::preferenceTextColor() { return grey(1.0, 0.6); }
QColor KLValue::preferencePlaceHolderTextColor() { return grey(1.0, 0.3); }
QColor KLValue::sliderFillColor() { return grey255(169); }
QColor KLValue::sliderRemainingColor() { return grey255(85); }
QColor KLValue::sliderDisableFillColor() { return grey255(55); }
QColor KLValue::sliderRemainingDisableColor() { return grey255(40); }
QColor KLValue::timelineSelectionStateColor() { return rgb(0.953125, 0.796875, 0.0); }
QColor KLValue::timelineTicksColor() { return grey(0.66015625); }
QColor KLValue::timelineContainerColor() { return grey(0.0); }
QColor KLValue::externalDeviceCaptureUIScopeBarColor() { return grey255(207); }
QColor KLValue::externalDeviceBackgroundColor() { return grey255(38); }

QColor KLValue::colorFromHex(quint32 rgbValue, double alphaValue)
{
    return NSColorFromHex(rgbValue, alphaValue);
}

// Layout metrics.
double KLValue::topMargin() { return 4; }
double KLValue::sideMargin() { return 6; }
double KLValue::sideBarTopMargin() { return topMargin(); }
double KLValue::sideBarLeftMargin() { return sideMargin(); }
double KLValue::sideBarRightMargin() { return 0; }
double KLValue::sideBarBottomMargin() { return 26; }
double KLValue::sideBarLeadingConstraint() { return 0; }
double KLValue::sideBarWidth() { return 222; }
double KLValue::infoBarLeftMargin() { return 0; }
double KLValue::infoBarRightMargin() { return sideMargin(); }
double KLValue::browserTopMargin() { return 4; }
double KLValue::browserLeftMargin() { return 6; }
double KLValue::browserRightMargin() { return sideMargin(); }
double KLValue::browserBottomMargin() { return 0; }
double KLValue::browserTopConstraint() { return 4; }
double KLValue::browserBottomConstraint() { return 0; }
double KLValue::browserLeadingConstraint() { return 0; }
double KLValue::browserHeightConstraint() { return 182; }
double KLValue::browserPlaceholderBottomMargin() { return sideBarBottomMargin(); }
double KLValue::captureTrayHideButtonSpacingWhenHidden() { return 5; }
double KLValue::contentTopMargin() { return topMargin(); }
double KLValue::contentLeftMargin() { return 6; }
double KLValue::contentRightMargin() { return sideMargin(); }
double KLValue::contentBottomMargin() { return 12; }
double KLValue::contentLeadingConstraint() { return 0; }
double KLValue::layoutBorderWidth() { return 0.5; }
double KLValue::propertyViewSeparatorOffset() { return 20; }
double KLValue::propertyViewSeparatorWidth() { return sideBarWidth() - 40; }
double KLValue::toolbarHeight() { return 46; }
double KLValue::titleBarHeight() { return 22; }

// Timeline and video editor metrics.
double KLValue::defaultVideoTimelineElementDuration() { return 10; }
QSizeF KLValue::timelineThumbnailSize() { return QSizeF(112, 32); }
double KLValue::timelineThumbnailHeight() { return timelineThumbnailSize().height(); }
double KLValue::videoTrackHeight() { return timelineThumbnailHeight(); }
double KLValue::audioTrackHeight() { return videoTrackHeight(); }
double KLValue::backgroundMusicTrackHeight() { return audioTrackHeight(); }
double KLValue::clipTrackHeight() { return videoTrackHeight() + audioTrackHeight(); }
double KLValue::timelineTrackHeight() { return clipTrackHeight(); }
double KLValue::timelineTrackHorizontalEdgeMargin() { return 6; }
double KLValue::trackSpacing() { return 2; }
double KLValue::timelineRulerHeight() { return 20; }
double KLValue::trackViewBottomMargin() { return 8; }
double KLValue::bgMusicAreaHeight()
{
    return timelineTrackHorizontalEdgeMargin() + trackSpacing() + backgroundMusicTrackHeight();
}
double KLValue::timelineHeight()
{
    return timelineTrackHorizontalEdgeMargin() + backgroundMusicTrackHeight() + trackSpacing()
        + 2 * timelineTrackHeight() + 2 * trackSpacing() + timelineRulerHeight();
}
double KLValue::annotationTrackHeight() { return 18; }
double KLValue::placeholderTrackHeight() { return 5; }
double KLValue::cutHeadOffset() { return 16; }
double KLValue::cutCellOffset() { return 10; }
double KLValue::minimumTimelineCellWidth() { return 4; }
double KLValue::minEmptyThumbnailWidth() { return 2; }
double KLValue::minThumbnailWidth() { return 12; }
double KLValue::timelineZoomToFitRatio() { return 0.8; }
double KLValue::timelineViewMargin() { return 2; }
double KLValue::videoEditorMargin() { return 10; }

QString KLValue::timelineNibName() { return QStringLiteral("KLVideoTimeline"); }

double KLValue::defaultExternalDeviceRecordVolumeLevel() { return 0.5; }

// Identifiers.
QString KLValue::appBundleIdentifier() { return QStringLiteral("com.quenfield.Pixmosa"); }
QString KLValue::helperAppBundleIdentifier() { return QStringLiteral("com.quenfield.PixmosaHelper"); }
QString KLValue::daemonAppBundleIdentifier() { return QStringLiteral("com.quenfield.PixmosaDaemon"); }
QString KLValue::helperDaemonAppBundleIdentifier() { return QStringLiteral("com.quenfield.PixmosaHelperDaemon"); }
QStringList KLValue::appBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.PixmosaMAS"), QStringLiteral("com.quenfield.Pixmosa") };
}
QStringList KLValue::helperAppBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.PixmosaHelper") };
}
QStringList KLValue::helperDaemonAppBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.PixmosaHelperDaemon"),
             QStringLiteral("com.quenfield.PixmosaHelperDaemonMAS"),
             QStringLiteral("com.quenfield.PixmosaHelperDaemonSteam") };
}
QStringList KLValue::kelvanoAppBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.KelvanoMAS"), QStringLiteral("com.quenfield.Kelvano") };
}
QString KLValue::launchTriggerHandlerPlistName() { return QStringLiteral("KLLaunchTriggerClients_Web"); }
QString KLValue::defaultDocumentTitle() { return QString(); }

// Web addresses.
QString KLValue::dropboxAppKey() { return setting(PIXMOSA_DROPBOX_APP_KEY); }
QString KLValue::googleDriveClientId() { return setting(PIXMOSA_GOOGLE_DRIVE_CLIENT_ID); }

QString KLValue::FAQUrl() { return setting(PIXMOSA_WEB_HOST) + QStringLiteral("/faq/pixmosa"); }
QUrl KLValue::getVideoTutorialsURL()
{
    return QUrl(setting(PIXMOSA_WEB_HOST) + QStringLiteral("/pixmosa/help-videos"));
}
QUrl KLValue::getThankyouPageURLforFreshInstall()
{
    return QUrl(setting(PIXMOSA_WEB_HOST) + QStringLiteral("/pixmosa/app/get-started.php"));
}

QString KLValue::supportText(const QString &appVersion, const QString &systemVersion)
{
    return kSupportHeader + appVersion + QLatin1Char('\n') + systemVersion + QLatin1Char('\n');
}

// The machine's serial number stays out of the text: the address is opened in
// the browser and ends up in server logs, and Base64 hides nothing.
QUrl KLValue::getSupportURL()
{
    const QString text = supportText(BundleServices::applicationVersion(platform::Bundle::mainBundle()),
                                     QFAppleDevice::getVersionString());
    const QString encoded = QString::fromLatin1(text.toUtf8().toBase64());
    const QUrl url(setting(PIXMOSA_WEB_HOST) + QStringLiteral("/pixmosa/help/mac/") + encoded,
                   QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QString KLValue::supportMailId() { return setting(PIXMOSA_SUPPORT_MAIL); }
QString KLValue::updateCheckPath()
{
    if (isUpdateProductionServer())
        return setting(PIXMOSA_UPDATE_HOST) + QStringLiteral("/pixmosa-check-update.php");
    return setting(PIXMOSA_UPDATE_TEST_HOST)
        + QStringLiteral("/tower/registrationauth/pixmosa/pixmosa-check-update-test.php");
}
QString KLValue::updateURL() { return QStringLiteral(""); }
QString KLValue::countlyHost() { return setting(PIXMOSA_COUNTLY_HOST); }

// Thresholds and settings.
bool KLValue::isLargeScreen(const std::optional<QSizeF> &screenSize)
{
    const double area = screenSize ? screenSize->width() * screenSize->height() : 0.0;
    return area > kLargeScreenArea;
}
double KLValue::minimumDiskSpace(bool largeScreen) { return (largeScreen ? 80 : 64) * kMiB; }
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
    return isProductionServer() ? setting(PIXMOSA_COUNTLY_PRODUCTION_APP_KEY)
                                : setting(PIXMOSA_COUNTLY_DEVELOPMENT_APP_KEY);
}
QString KLValue::countlyAPIKey() { return setting(PIXMOSA_COUNTLY_API_KEY); }

// Switches.
bool KLValue::isTestBuild() { return false; }
bool KLValue::shouldEnableLogs() { return isTestBuild(); }
bool KLValue::isProductionServer() { return true; }
bool KLValue::isUpdateProductionServer() { return true; }
bool KLValue::needsWhatsNew() { return false; }
bool KLValue::shouldSupportUpdateFeature() { return true; }
bool KLValue::supprotsUpdate() { return true; }
bool KLValue::supportsInAppUpdate() { return true; }
bool KLValue::shouldShowBrowserMenuOptions() { return true; }
bool KLValue::isPixmosaDeviceEmbedWithinBinary() { return true; }
bool KLValue::shouldEnableClientAppVolumeControl() { return false; }
bool KLValue::isSandboxed() { return false; }
bool KLValue::supportAppLaunchMode() { return false; }
bool KLValue::shouldHandleDiscord() { return false; }
bool KLValue::shouldRunHelperDaemonOnQuitDefaultValue() { return true; }
bool KLValue::shouldLaunchHelperUsingWorkspace() { return defaultsFlag(kLaunchHelperUsingWorkspaceKey); }
bool KLValue::shouldHideDriverOnQuit() { return defaultsFlag(kHideDriverOnQuitKey); }
bool KLValue::shouldRunHelperDaemonOnQuit()
{
    return !shouldHideDriverOnQuit() && defaultsFlag(kRunHelperDaemonOnQuitKey);
}
