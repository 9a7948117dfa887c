/*
 * Pins what KLValue returns: colours, layout sizes, addresses, the opt-out rule, the support text,
 * disk space thresholds and the switches for quitting. Many checks compare with plain literals,
 * but some depend on the running process: the main bundle's version, the system version, the
 * screen and the standard user defaults. The last test writes to those defaults, so its steps
 * build on each other.
 */
#include "shared/values/KLValue.h"

#include "ComponentTolerance.h"

#include "QFBundle/BundleServices.h"
#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// Grey means that the three channels are equal. QColor rounds a channel to 16 bits, so fractions
// are compared within a tolerance.
void expectGrey(const QColor &color, double white, double alpha = 1.0)
{
    EXPECT_NEAR(color.redF(), white, kComponentTolerance);
    EXPECT_NEAR(color.greenF(), white, kComponentTolerance);
    EXPECT_NEAR(color.blueF(), white, kComponentTolerance);
    EXPECT_NEAR(color.alphaF(), alpha, kComponentTolerance);
}

TEST(KLValue, coloursHaveTheirFixedComponents)
{
    expectGrey(KLValue::appWindowColor(), 25.0 / 255);
    expectGrey(KLValue::appDeactiveStateColor(), 25.0 / 255);
    expectGrey(KLValue::layoutSidebarBackgroundColor(), 37.0 / 255);
    // This byte is divided by 256 and the ones above by 255: 54/256 is about 0.2109, while 54/255
    // would be about 0.2118.
    expectGrey(KLValue::titleBarColor(), 54.0 / 256);
    expectGrey(KLValue::preferenceTextColor(), 1.0, 0.6);
    expectGrey(KLValue::timelineContainerColor(), 0.0);
    const QColor selection = KLValue::timelineSelectionStateColor();
    // These are bytes over 256 as well: 0.953125 is 244/256 and 0.796875 is 204/256.
    EXPECT_NEAR(selection.redF(), 0.953125, kComponentTolerance);
    EXPECT_NEAR(selection.greenF(), 0.796875, kComponentTolerance);
    EXPECT_NEAR(selection.blueF(), 0.0, kComponentTolerance);
    EXPECT_EQ(KLValue::defaultColor(), QColor(28, 178, 254));
}

TEST(KLValue, derivedMetricsComeFromTheirBases)
{
    // These numbers hang together: a clip track of 64 is as high as a video and an audio track of
    // 32 each. Changing one base value can therefore break several lines here.
    EXPECT_EQ(KLValue::timelineThumbnailSize(), QSizeF(112, 32));
    EXPECT_EQ(KLValue::videoTrackHeight(), 32);
    EXPECT_EQ(KLValue::audioTrackHeight(), 32);
    EXPECT_EQ(KLValue::backgroundMusicTrackHeight(), 32);
    EXPECT_EQ(KLValue::clipTrackHeight(), 64);
    EXPECT_EQ(KLValue::timelineTrackHeight(), 64);
    EXPECT_EQ(KLValue::bgMusicAreaHeight(), 40);
    EXPECT_EQ(KLValue::timelineHeight(), 192);
    EXPECT_EQ(KLValue::propertyViewSeparatorWidth(), 182);
    // This pair and the next are compared with each other and not with a number, so both sides may
    // change together.
    EXPECT_EQ(KLValue::sideBarTopMargin(), KLValue::topMargin());
    EXPECT_EQ(KLValue::contentRightMargin(), KLValue::sideMargin());
    EXPECT_EQ(KLValue::browserPlaceholderBottomMargin(), 26);
    EXPECT_EQ(KLValue::toolbarHeight(), 46);
    EXPECT_EQ(KLValue::titleBarHeight(), 22);
    EXPECT_EQ(KLValue::timelineZoomToFitRatio(), 0.8);
}

TEST(KLValue, addressesEndInTheirFixedPaths)
{
    // The checks look at the end or the path of an address, so a change of host does not break
    // them.
    EXPECT_TRUE(KLValue::FAQUrl().endsWith(QStringLiteral("/faq/pixmosa")));
    EXPECT_EQ(KLValue::getVideoTutorialsURL().path(), QStringLiteral("/pixmosa/help-videos"));
    EXPECT_EQ(KLValue::getThankyouPageURLforFreshInstall().path(), QStringLiteral("/pixmosa/app/get-started.php"));
    EXPECT_TRUE(KLValue::getVideoTutorialsURL().isValid());
    EXPECT_EQ(QUrl(KLValue::updateCheckPath()).path(), QStringLiteral("/pixmosa-check-update.php"));
    EXPECT_EQ(KLValue::updateURL(), QStringLiteral(""));
    EXPECT_FALSE(KLValue::updateURL().isNull());
    EXPECT_TRUE(KLValue::supportMailId().contains(QLatin1Char('@')));
}

TEST(KLValue, onlyTheStateOneOptsOutOfUsageStatistics)
{
    // The last state is 2^32 + 1, whose low 32 bits are 1. It would count as opted out if the
    // state were cut to 32 bits on the way.
    for (const qint64 state : { qint64(0), qint64(2), qint64(-1), qint64(1) << 32 | 1 })
        EXPECT_FALSE(KLValue::isCountlyAnalyticsServiceOptedOut(state)) << state;
    EXPECT_TRUE(KLValue::isCountlyAnalyticsServiceOptedOut(1));
}

TEST(KLValue, supportTextEndsWithTheVersionsAndCarriesNoSerialNumber)
{
    const QString header = QStringLiteral("\n\n\n ") + QString(69, QLatin1Char('-'))
        + QStringLiteral(" \nPlease do not remove this information.\n\n");
    EXPECT_EQ(KLValue::supportText(QStringLiteral("1.2.0"), QStringLiteral("12.0")),
              header + QStringLiteral("1.2.0\n12.0\n"));
    // Missing versions still leave their line ends, so the text keeps its two lines after the
    // header.
    EXPECT_EQ(KLValue::supportText(QString(), QString()), header + QStringLiteral("\n\n"));

    const QUrl url = KLValue::getSupportURL();
    ASSERT_TRUE(url.isValid());
    const QString prefix = QStringLiteral("/pixmosa/help/mac/");
    // The decoding below cuts off the prefix by its length, which makes sense only if the path
    // really starts with it; hence an assertion that ends the test.
    ASSERT_TRUE(url.path().startsWith(prefix)) << url.toString().toStdString();
    // The rest of the path is the support text in Base64. Decoded, it must equal supportText() for
    // the versions of this very process.
    const QByteArray decoded = QByteArray::fromBase64(url.path().mid(prefix.size()).toLatin1());
    EXPECT_EQ(QString::fromUtf8(decoded),
              KLValue::supportText(BundleServices::applicationVersion(platform::Bundle::mainBundle()),
                                   QFAppleDevice::getVersionString()));
}

TEST(KLValue, diskSpaceThresholdsFollowTheMainScreensArea)
{
    // Without a screen the answer is "not large". The limit itself is not large either: 4096 x
    // 2304 is 9437184, and 0.01 more height tips it over.
    EXPECT_FALSE(KLValue::isLargeScreen(std::nullopt));
    EXPECT_FALSE(KLValue::isLargeScreen(QSizeF(4096, 2304)));
    EXPECT_TRUE(KLValue::isLargeScreen(QSizeF(4096, 2304.01)));
    EXPECT_TRUE(KLValue::isLargeScreen(QSizeF(5120, 2880)));
    // Thresholds are in bytes. A large screen raises the minimum from 64 to 80 MiB and the
    // critical level from 48 to 65 MiB.
    EXPECT_EQ(KLValue::minimumDiskSpace(false), 64 * kMiB);
    EXPECT_EQ(KLValue::criticalDiskSpace(false), 48 * kMiB);
    EXPECT_EQ(KLValue::minimumDiskSpace(true), 80 * kMiB);
    EXPECT_EQ(KLValue::criticalDiskSpace(true), 65 * kMiB);
    EXPECT_EQ(KLValue::minimumDiskSpaceForImageCapture(), 20 * kMiB);
    // The test screen is small.
    EXPECT_EQ(KLValue::minimumDiskSpace(), 64 * kMiB);
    EXPECT_EQ(KLValue::criticalDiskSpace(), 48 * kMiB);
}

TEST(KLValue, quitSwitchesReadTheUserDefaults)
{
    auto &defaults = platform::UserDefaults::standardUserDefaults();
    // These checks need the three keys to be absent, so they come before the first write.
    EXPECT_FALSE(KLValue::shouldLaunchHelperUsingWorkspace());
    EXPECT_FALSE(KLValue::shouldHideDriverOnQuit());
    EXPECT_FALSE(KLValue::shouldRunHelperDaemonOnQuit());

    defaults.setBool(true, QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2"));
    EXPECT_TRUE(KLValue::shouldRunHelperDaemonOnQuit());
    defaults.setBool(true, QStringLiteral("HideDriverOnQuit_v3"));
    EXPECT_TRUE(KLValue::shouldHideDriverOnQuit());
    // Hiding the driver takes precedence: the daemon's own key is still true from above, yet its
    // switch now reads false.
    EXPECT_FALSE(KLValue::shouldRunHelperDaemonOnQuit());

    defaults.setBool(true, QStringLiteral("LaunchHelperUsingWorkspace"));
    EXPECT_TRUE(KLValue::shouldLaunchHelperUsingWorkspace());
}

} // namespace
