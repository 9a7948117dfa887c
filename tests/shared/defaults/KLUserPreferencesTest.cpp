/*
 * Checks the factory settings built by KLUserPreferences and what happens to them once they are
 * registered. The RegisteredDefaults fixture registers the map in this program's store, and its
 * tests read it through KLUserDefaults, where a stored value hides a registered one. The other
 * tests call KLUserPreferences without registering anything, because there the subject is what the
 * calls store, mirror or leave out. The last one catches the alert for an unusable save folder.
 */
#include "shared/defaults/KLUserPreferences.h"

#include "DefaultsTestSupport.h"
#include "shared/defaults/KLUserDefaults.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/foundation/Bundle.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <pwd.h>
#include <unistd.h>

using namespace defaultstest;

namespace {

// The facts are handed in by the caller, so the tests can fix them. The service info map has to
// come back unchanged under "ServiceInfo".
const KLPreferenceFacts kFacts { { { QStringLiteral("ServiceInfoVersion"), QStringLiteral("1.0") } }, true };

// The account's home folder, whatever HOME says.
QString accountHome()
{
    // The password database is asked directly and pays no attention to HOME, which the tests point
    // to a temporary folder. The user running the tests needs an entry there.
    return QString::fromLocal8Bit(::getpwuid(::getuid())->pw_dir);
}

class RegisteredDefaults : public ::testing::Test
{
protected:
    // Registering only supplies values for keys that have none stored. Building the map has a side
    // effect too: it stores the camera choice if that is missing.
    void SetUp() override { thisStore().registerDefaults(KLUserPreferences::defaultPreferenceValues(kFacts)); }
};

} // namespace

TEST_F(RegisteredDefaults, EveryFactoryValueHasItsKeyTypeAndValue)
{
    // Yes-or-no settings come in two forms: "ShowToolTip" is the integer 1, "HideDriverOnQuit_v3"
    // the flag true. The table fixes which form each key has, so a new entry needs the exact type
    // as well as the value.
    const struct
    {
        const char *key;
        QVariant value;
    } cases[] = {
        { "LastSelectedView", QStringLiteral("General") },
        { "ShowFlattenMsg", true },
        { "kFlattenPendingMsg", true },
        { "kSaveAndFlattenPendingMsg", true },
        { "SortOrder", qint64(26) },
        { "SortField", qint64(0) },
        { "NotificationServiceOptState", true },
        { "AnalyticsServiceOptState", true },
        // General
        { "ShowKelvanoIn", qint64(1) },
        { "ToolPosition", qint64(0) },
        { "CheckForUpdates", qint64(1) },
        { "LaunchKelvanoHelperAtLogin", qint64(0) },
        { "ShowToolTip", qint64(1) },
        { "MeasurementUnit", qint64(0) },
        { "RunHelperAfterKelvanoQuit", qint64(0) },
        { "RunHelperDaemonAfterKelvanoQuit_v2", true },
        { "HideDriverOnQuit_v3", true },
        { "PackageLoaction ", KLAppInfo::defaultPackageLocation() },
        { "SaveWebArchiveState", false },
        { "ServiceInfo", kFacts.serviceInfo },
        { "MagnifierEnabledState", false },
        // Capturing
        { "DisplayZoomedArea", qint64(0) },
        { "ZoomBttnDefaultValue", qint64(2) },
        { "CopyCaptureToClipBoard", qint64(0) },
        { "ShowKeyBoardTips", qint64(1) },
        { "PlayClickSound", qint64(1) },
        { "ShowFlashLight", qint64(1) },
        { "CaptureMousePointer", qint64(1) },
        { "CountDowntimer", qint64(5) },
        { "Background", qint64(1) },
        { "ShowKelvanoAfterCapture", qint64(1) },
        { "CaptureShadow", qint64(1) },
        { "RememberLastSelection", qint64(0) },
        { "ScaleDownImage", qint64(0) }, // the offscreen screen has one pixel per point
        { "PrefixFormat", QStringLiteral("Pixmosa_Capture ") },
        { "DocumentNameType", qint64(1) },
        // Shortcut
        { "EnableAssistiveDeviceState", qint64(0) },
        // Record, with the bundle's VideoRecordData.plist
        { "kRecordFPS", qint64(30) },
        { "RecordingCodecForLion", qint64(0) },
        { "CompressionType", qint64(0) },
        { "RecordQuality", qint64(1) },
        { "FrameRate", qint64(30) },
        { "ScaleDownVideoRecording", false },
        { "CountDowntimerForRecording", qint64(3) },
        { "RecordAfterTimeState", qint64(1) },
        { "CustomRecording", false },
        // Export
        { "FileFormat", qint64(0) },
        { "DefaultDragOutFormat", qint64(0) },
        { "DefaultIPhotoExportFormat", qint64(0) },
        { "DefaultClipboardExportFormat", qint64(0) },
        { "MailClient", qint64(0) },
        { "DefaultMailingFormat", qint64(0) },
        { "FileFormatForSaveToLocation", qint64(0) },
        // The rest
        { "SmartCollectionIsExpanded", true },
        { "NewCollectionIsExpanded", true },
        { "topbar", QStringLiteral("ShowText") },
        { "kObjectCapture", QStringLiteral("NO") },
        { "VideoSubClipAspectRatioResize", true },
        { "PixmosaDeviceInstalled", true },
        { "LaunchHelperUsingWorkspace", true },
    };
    for (const auto &c : cases) {
        // Read through the facade, as the program reads its settings, so this also shows that a
        // registered value is found when nothing is stored.
        const QVariant value = KLUserDefaults::objectForKey(QString::fromLatin1(c.key));
        EXPECT_EQ(value, c.value) << c.key;
        // The comparison above accepts an int 1 for a qint64 1, so the type needs a check of its
        // own.
        EXPECT_EQ(value.typeId(), c.value.typeId()) << c.key;
    }
    // Registered, not stored.
    EXPECT_FALSE(thisStore().persistentDomain().contains(QStringLiteral("CountDowntimer")));
}

TEST_F(RegisteredDefaults, TheDesktopIsTheSessionsAndTheOtherFoldersTheAccounts)
{
    // If both homes were the same folder, the expectations below could not tell which of the two a
    // path was taken from.
    ASSERT_NE(accountHome(), testsupport::currentHome().path());
    // Save to "Desktop" writes to the desktop the session shows, in $HOME.
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("SendToLocation")),
              testsupport::currentHome().path() + QStringLiteral("/Desktop"));
    // This folder follows the account's home even though HOME points elsewhere.
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("DownloadLocation")),
              accountHome() + QStringLiteral("/Pictures/Pixmosa"));
}

TEST_F(RegisteredDefaults, StoredValuesHideRegisteredOnes)
{
    KLUserDefaults::setInteger(10, QStringLiteral("CountDowntimer"));
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimer")), 10);
    // Only the key that was written is hidden; its neighbour still answers with the registered 30.
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("kRecordFPS")), 30);
}

TEST(KLUserPreferences, TheCameraChoiceIsStoredOnlyWhenMissing)
{
    // The returned map is ignored on purpose: the call itself stores -1 for the camera. Looking at
    // the persistent domain shows that the value is stored and not merely registered.
    KLUserPreferences::defaultPreferenceValues(kFacts);
    EXPECT_EQ(thisStore().persistentDomain().value(QStringLiteral("SelectedWebCamDeviceId")), QVariant(qint64(-1)));

    KLUserDefaults::setInteger(4, QStringLiteral("SelectedWebCamDeviceId"));
    // The second call finds the 4 and leaves it alone, so building the defaults at every start
    // does not undo the user's choice.
    KLUserPreferences::defaultPreferenceValues(kFacts);
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("SelectedWebCamDeviceId")), 4);
}

TEST(KLUserPreferences, WithoutTheRecordingResourceItsFiveKeysAreNotRegistered)
{
    const QString emptyBundle = testsupport::currentHome().path() + QStringLiteral("/EmptyBundle");
    QDir().mkpath(emptyBundle);
    // The path must be changed before recordPreferences is called, since the resource is looked up
    // in the main bundle during that call.
    platform::Bundle::setMainBundlePath(emptyBundle);
    const QVariantMap values = KLUserPreferences::recordPreferences();
    // Set back before the expectations, because the path is shared by the whole process and later
    // tests need the real bundle.
    platform::Bundle::setMainBundlePath(QString());
    for (const char *key :
         { "CompressionType", "RecordQuality", "FrameRate", "ScaleDownVideoRecording", "CustomRecording" })
        EXPECT_FALSE(values.contains(QString::fromLatin1(key))) << key;
    // The frame rate under "kRecordFPS" does not come from the resource and must be there without
    // it.
    EXPECT_EQ(values.value(QStringLiteral("kRecordFPS")), QVariant(qint64(30)));
}

TEST(KLUserPreferences, ANewLibraryLocationIsStoredAndMirroredAnEqualOneWritesNothing)
{
    const LinkedProgram helper;
    ASSERT_TRUE(thisStore().setObject(QStringLiteral("/data/Library"), kPackageLocationKey).isNull());
    // The two stores start with different paths. A needless write of the equal location would be
    // mirrored and replace "/helper/own", which makes it visible.
    ASSERT_TRUE(helper.store().setObject(QStringLiteral("/helper/own"), kPackageLocationKey).isNull());

    KLUserPreferences::setPathString(QStringLiteral("/data/Library"));
    // The new path equals the one stored here, so nothing was written and the helper kept its own
    // value.
    EXPECT_EQ(helper.store().stringForKey(kPackageLocationKey), QStringLiteral("/helper/own"));

    // A location that differs is stored here and, as the key is a mirrored one, in the helper too.
    KLUserPreferences::setPathString(QStringLiteral("/data/Other Library"));
    EXPECT_EQ(KLUserDefaults::stringForKey(kPackageLocationKey), QStringLiteral("/data/Other Library"));
    EXPECT_EQ(helper.store().stringForKey(kPackageLocationKey), QStringLiteral("/data/Other Library"));
}

TEST(KLUserPreferences, AnUnusableSaveLocationShowsItsAlertAsASheet)
{
    // The recorder takes the place of the shared presenter, so the alert is kept for inspection
    // and nothing waits for a click.
    const auto alerts = AlertRecorder::install();
    KLUserPreferences::selectedLocationNotValidMsg();
    // The presenter is removed before the first ASSERT, which would leave the test early on
    // failure and keep the recorder installed.
    KLAlertPresenter::setSharedPresenter(nullptr);
    ASSERT_EQ(alerts->alerts.size(), 1);
    const KLAlertRequest &alert = alerts->alerts.first();
    EXPECT_EQ(alert.messageText, QStringLiteral("The selected location cannot be used"));
    EXPECT_EQ(alert.informativeText,
              QStringLiteral("Pixmosa cannot save in the selected folder. Please choose a folder you may write to."));
    EXPECT_EQ(alert.defaultButton, QStringLiteral("OK"));
    // An empty alternate button means that OK is the only choice.
    EXPECT_TRUE(alert.alternateButton.isEmpty());
    EXPECT_TRUE(alert.asSheetOnMainWindow);
}
