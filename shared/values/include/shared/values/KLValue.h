#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The suite's table of fixed values: colours and layout metrics of the
// interface, bundle identifiers, web addresses, disk-space thresholds,
// usage-statistics settings and build switches.
//
// Static members only; no state. Every call computes its value anew (a colour
// call returns a new colour) and derived metrics call the metrics they are
// derived from, so a change of a base value moves every value built on it.
// Safe to call from any thread, except the disk-space thresholds, which read
// the main screen and belong on the main thread.
class KLValue
{
public:
    KLValue() = delete;

    // Colours of the window, panels and lists.
    static QColor appWindowColor();
    static QColor appDeactiveStateColor();
    static QColor layoutBorderColor();
    static QColor layoutSidebarBackgroundColor();
    static QColor layoutSidebarDeactiveBackgroundColor();
    static QColor contentBackgroundColor();
    static QColor editPlaceholderBackgroundColor();
    static QColor browserColor();
    static QColor matrixBackgroundColor();
    static QColor browserActiveStateColor();
    static QColor brandingColor();
    static QColor defaultColor();
    static QColor titleBarColor();
    static QColor tableViewSelectionColor();
    static QColor tableViewDeSelectionColor();
    static QColor hotKeyTableViewBackgroundColor();
    static QColor preferenceTopBarViewBackgroundColor();
    static QColor preferenceContentViewBackgroundColor();
    static QColor recordBoxBackgroundColor();
    static QColor preferenceTextColor();
    static QColor preferencePlaceHolderTextColor();
    static QColor sliderFillColor();
    static QColor sliderRemainingColor();
    static QColor sliderDisableFillColor();
    static QColor sliderRemainingDisableColor();
    static QColor timelineSelectionStateColor();
    static QColor timelineTicksColor();
    static QColor timelineContainerColor();
    static QColor externalDeviceCaptureUIScopeBarColor();
    static QColor externalDeviceBackgroundColor();

    // The colour of the low 24 bits of rgbValue, each byte divided by 256.
    static QColor colorFromHex(quint32 rgbValue, double alphaValue);

    // Layout metrics (points).
    static double topMargin();
    static double sideMargin();
    static double sideBarTopMargin();
    static double sideBarLeftMargin();
    static double sideBarRightMargin();
    static double sideBarBottomMargin();
    static double sideBarLeadingConstraint();
    static double sideBarWidth();
    static double infoBarLeftMargin();
    static double infoBarRightMargin();
    static double browserTopMargin();
    static double browserLeftMargin();
    static double browserRightMargin();
    static double browserBottomMargin();
    static double browserTopConstraint();
    static double browserBottomConstraint();
    static double browserLeadingConstraint();
    static double browserHeightConstraint();
    static double browserPlaceholderBottomMargin();
    static double captureTrayHideButtonSpacingWhenHidden();
    static double contentTopMargin();
    static double contentLeftMargin();
    static double contentRightMargin();
    static double contentBottomMargin();
    static double contentLeadingConstraint();
    static double layoutBorderWidth();
    static double propertyViewSeparatorOffset();
    static double propertyViewSeparatorWidth();
    static double toolbarHeight();
    static double titleBarHeight();

    // Timeline and video editor metrics (points unless stated).
    static double defaultVideoTimelineElementDuration(); // seconds
    static QSizeF timelineThumbnailSize();
    static double timelineThumbnailHeight();
    static double videoTrackHeight();
    static double audioTrackHeight();
    static double backgroundMusicTrackHeight();
    static double clipTrackHeight();
    static double timelineTrackHeight();
    static double timelineTrackHorizontalEdgeMargin();
    static double trackSpacing();
    static double timelineRulerHeight();
    static double trackViewBottomMargin();
    static double bgMusicAreaHeight();
    static double timelineHeight();
    static double annotationTrackHeight();
    static double placeholderTrackHeight();
    static double cutHeadOffset();
    static double cutCellOffset();
    static double minimumTimelineCellWidth();
    static double minEmptyThumbnailWidth();
    static double minThumbnailWidth();
    static double timelineZoomToFitRatio(); // ratio
    static double timelineViewMargin();
    static double videoEditorMargin();

    // Interface file names.
    static QString timelineNibName();

    // Camera and phone capture screen.
    static double defaultExternalDeviceRecordVolumeLevel();

    // Identifiers.
    static QString appBundleIdentifier();
    static QString helperAppBundleIdentifier();
    static QString daemonAppBundleIdentifier();
    static QString helperDaemonAppBundleIdentifier();
    static QStringList appBundleIdentifiers();
    static QStringList helperAppBundleIdentifiers();
    static QStringList helperDaemonAppBundleIdentifiers();
    static QStringList kelvanoAppBundleIdentifiers();
    static QString launchTriggerHandlerPlistName();
    // A null string: new documents get no default title.
    static QString defaultDocumentTitle();

    // Web addresses. The hosts are settings of the build.
    static QString FAQUrl();
    static QUrl getVideoTutorialsURL();
    static QUrl getThankyouPageURLforFreshInstall();
    static QUrl getSupportURL();
    static QString supportMailId();
    static QString updateCheckPath();
    static QString updateURL();
    static QString countlyHost();
    // Settings of the build that the sign-in URL schemes are made of.
    static QString dropboxAppKey();
    static QString googleDriveClientId();

    // The diagnostic text that getSupportURL() carries, before encoding: a fixed
    // header, then the application version and the system version, each
    // followed by one line feed.
    static QString supportText(const QString &appVersion, const QString &systemVersion);

    // Thresholds (bytes) and usage-statistics settings.
    static double minimumDiskSpace();
    static double criticalDiskSpace();
    static double minimumDiskSpaceForImageCapture();
    // True when a main screen of this size (points) counts as large for the
    // disk-space thresholds; false without a screen.
    static bool isLargeScreen(const std::optional<QSizeF> &screenSize);
    static double minimumDiskSpace(bool largeScreen);
    static double criticalDiskSpace(bool largeScreen);
    static double countlySessionDurationEventInterval(); // seconds
    static double countlyEventsThreshold();
    static int trackingVersion();
    static bool isCountlyAnalyticsServiceOptedOut(qint64 state);
    static QString countlyAppKey();
    static QString countlyAPIKey();

    // Build and edition switches.
    static bool isTestBuild();
    static bool shouldEnableLogs();
    static bool isProductionServer();
    static bool isUpdateProductionServer();
    static bool needsWhatsNew();
    static bool shouldSupportUpdateFeature();
    static bool supprotsUpdate();
    static bool supportsInAppUpdate();
    static bool shouldShowBrowserMenuOptions();
    static bool isPixmosaDeviceEmbedWithinBinary();
    static bool shouldEnableClientAppVolumeControl();
    static bool isSandboxed();
    static bool supportAppLaunchMode();
    static bool shouldHandleDiscord();
    static bool shouldRunHelperDaemonOnQuitDefaultValue();
    // Read from the standard user defaults; false when absent.
    static bool shouldLaunchHelperUsingWorkspace();
    static bool shouldHideDriverOnQuit();
    static bool shouldRunHelperDaemonOnQuit();

    inline static const QString kLaunchHelperUsingWorkspaceKey = QStringLiteral("LaunchHelperUsingWorkspace");
    inline static const QString kHideDriverOnQuitKey = QStringLiteral("HideDriverOnQuit_v3");
    inline static const QString kRunHelperDaemonOnQuitKey = QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2");
};
