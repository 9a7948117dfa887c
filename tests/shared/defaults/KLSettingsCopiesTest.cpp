/*
 * Tests the copying of settings between this program's store and that of a second program, which
 * LinkedProgram stands in for. The copy tests fill one or both stores directly, call a copy
 * function of KLUserDefaults and then read the receiving store. The LinkedProgram is created
 * before the copy is called. With kMainAppProtocol it turns the roles round, so that this program
 * is the helper. The last test needs no second store: it only asks whether an update calls for the
 * copy.
 */
#include "shared/defaults/KLDefaultHotKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "DefaultsTestSupport.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLLaunchType.h"

#include "platform/foundation/Bundle.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QElapsedTimer>

using namespace defaultstest;

namespace {

void expectTyped(const QVariant &actual, const QVariant &expected, const QString &key)
{
    EXPECT_EQ(actual, expected) << key.toStdString();
    // QVariant compares numbers by value, so qint64(1) equals an int 1 or a double 1.0. Only the
    // type id shows that a value arrived in the form it was stored in.
    EXPECT_EQ(actual.typeId(), expected.typeId()) << key.toStdString();
}

// The keys of the wholesale copy, as the main application's store holds them
// before the copy, with the form the helper must get them in.
const QList<std::pair<QString, QVariant>> kMainSettings = {
    { QStringLiteral("ShowKeyBoardTips"), qint64(0) },
    { QStringLiteral("MagnifierEnabledState"), true },
    { QStringLiteral("CountDowntimer"), qint64(7) },
    { QStringLiteral("CaptureShadow"), false },
    { QStringLiteral("HotKeysValues"), KLDefaultHotKeys::defaultTable().toVariant() },
    { QStringLiteral("KelvanoRecordingAssistantValues"), QVariantMap { { QStringLiteral("Audio"), true } } },
    { QStringLiteral("PackageLoaction "), QStringLiteral("/data/Pixmosa Library") },
    { QStringLiteral("PrefixFormat"), QStringLiteral("Shot ") },
    { QStringLiteral("kRecordFPS"), qint64(60) },
    { QStringLiteral("PreviousSelectedShape"), qint64(2) },
};

} // namespace

TEST(KLSettingsCopies, HelperDefaultsFillOnlyWhatTheHelperLacks)
{
    const LinkedProgram helper;
    // Both values differ from the factory ones, 5 and "Pixmosa_Capture ", so an overwrite would be
    // seen. They go straight into the helper's store, as if the helper had set them itself.
    helper.store().setInteger(10, QStringLiteral("CountDowntimer"));
    ASSERT_TRUE(helper.store().setObject(QStringLiteral("Mine "), QStringLiteral("PrefixFormat")).isNull());
    // The helper has no hot keys at this point while this program holds a full table; the list
    // below expects an equal table on the helper's side.
    ASSERT_TRUE(
        thisStore().setObject(KLDefaultHotKeys::defaultTable().toVariant(), KLHotKeyTable::kHotKeysValuesKey).isNull());

    KLUserDefaults::registerHelperDeafults();
    const platform::UserDefaults &store = helper.store();
    // The 10 and the trailing blank of "Mine " have to survive: registering fills gaps and
    // replaces nothing.
    expectTyped(store.objectForKey(QStringLiteral("CountDowntimer")), qint64(10), QStringLiteral("CountDowntimer"));
    expectTyped(
        store.objectForKey(QStringLiteral("PrefixFormat")), QStringLiteral("Mine "), QStringLiteral("PrefixFormat"));
    const QList<std::pair<QString, QVariant>> filled = {
        { QStringLiteral("NotificationServiceOptState"), true },
        { QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2"), true },
        { QStringLiteral("HideDriverOnQuit_v3"), true },
        { QStringLiteral("ZoomBttnDefaultValue"), qint64(2) },
        { QStringLiteral("Background"), qint64(1) },
        { QStringLiteral("ScaleDownImage"), qint64(0) },
        { QStringLiteral("DocumentNameType"), qint64(1) },
        { QStringLiteral("PreviousSelectedShape"), qint64(1) },
        { QStringLiteral("kRecordFPS"), qint64(30) },
        { QStringLiteral("FrameRate"), qint64(30) },
        { QStringLiteral("CustomRecording"), false },
        { QStringLiteral("CountDowntimerForRecording"), qint64(3) },
        { QStringLiteral("StatusMenuRequiredAfterRecording"), true },
        { QStringLiteral("HotKeysValues"), KLDefaultHotKeys::defaultTable().toVariant() },
    };
    for (const auto &[key, value] : filled)
        expectTyped(store.objectForKey(key), value, key);
    // Written through the facade: this store holds it too.
    EXPECT_EQ(thisStore().objectForKey(QStringLiteral("StatusMenuRequiredAfterRecording")), QVariant(true));
}

TEST(KLSettingsCopies, AHelperWithItsOwnHotKeysKeepsThem)
{
    const LinkedProgram helper;
    // A table with one action and the key code -1 cannot be mistaken for the full default table
    // that this program stores below.
    const QVariantMap own { { QStringLiteral("Show Kelvano"),
                              QVariantMap { { QStringLiteral("ShortCut"), qint64(-1) } } } };
    ASSERT_TRUE(helper.store().setObject(own, KLHotKeyTable::kHotKeysValuesKey).isNull());
    ASSERT_TRUE(
        thisStore().setObject(KLDefaultHotKeys::defaultTable().toVariant(), KLHotKeyTable::kHotKeysValuesKey).isNull());
    KLUserDefaults::loadDefaultShortCutPreferencesForHelper();
    // Comparing the whole map rules out merging as well as replacing, since a single added action
    // would make the two maps unequal.
    EXPECT_EQ(helper.store().objectForKey(KLHotKeyTable::kHotKeysValuesKey), QVariant(own));
}

TEST(KLSettingsCopies, WithoutTheRecordingResourceItsKeysAreLeftOut)
{
    const LinkedProgram helper;
    const QString emptyBundle = testsupport::currentHome().path() + QStringLiteral("/EmptyBundle");
    QDir().mkpath(emptyBundle);
    // With an existing but empty folder as the main bundle, the lookup of the recording resource
    // finds nothing, which is the case under test.
    platform::Bundle::setMainBundlePath(emptyBundle);
    KLUserDefaults::loadRecordingDeafultsForHelper();
    // The bundle path is static state that would outlast this test, so it is set back before the
    // results are looked at.
    platform::Bundle::setMainBundlePath(QString());
    EXPECT_FALSE(helper.store().objectForKey(QStringLiteral("CompressionType")).isValid());
    // The frame rate does not depend on the resource: 30 still reaches the helper while
    // CompressionType is left out.
    EXPECT_EQ(helper.store().objectForKey(QStringLiteral("kRecordFPS")), QVariant(qint64(30)));
}

TEST(KLSettingsCopies, TheWholesaleCopyMakesTheHelperEqualForEveryCopiedKey)
{
    const LinkedProgram helper;
    // Written past the facade on purpose. KLUserDefaults would mirror these keys to the helper at
    // once, and the copy below would have nothing left to prove.
    for (const auto &[key, value] : kMainSettings)
        ASSERT_TRUE(thisStore().setObject(value, key).isNull());
    // The helper gets a value for two keys that this store lacks, one an object and one a number,
    // because the copy treats the two kinds differently when they are missing.
    ASSERT_TRUE(helper.store().setObject(QStringLiteral("/helper/old"), QStringLiteral("RecordFilePath")).isNull());
    helper.store().setInteger(1, QStringLiteral("ShowFlashLight"));

    KLUserDefaults::syncHelperAppToMainApp_1_2_4_Update();
    for (const auto &[key, value] : kMainSettings)
        expectTyped(helper.store().objectForKey(key), value, key);
    // A missing object is removed there; a missing number is copied as 0.
    EXPECT_FALSE(helper.store().objectForKey(QStringLiteral("RecordFilePath")).isValid());
    expectTyped(
        helper.store().objectForKey(QStringLiteral("ShowFlashLight")), qint64(0), QStringLiteral("ShowFlashLight"));
    // This key is not part of the update copy. It belongs to syncHelperAppToMainApp, which is
    // tried next.
    EXPECT_FALSE(helper.store().objectForKey(QStringLiteral("StatusMenuRequiredAfterRecording")).isValid());

    KLUserDefaults::setBool(false, QStringLiteral("StatusMenuRequiredAfterRecording"));
    // The facade call above has already mirrored false to the helper. Setting true directly makes
    // the stores differ again, so that only the copy can bring the false back.
    helper.store().setBool(true, QStringLiteral("StatusMenuRequiredAfterRecording"));
    KLUserDefaults::syncHelperAppToMainApp();
    EXPECT_EQ(helper.store().objectForKey(QStringLiteral("StatusMenuRequiredAfterRecording")), QVariant(false));
}

TEST(KLSettingsCopies, TheHelperCopiesBackWhatItChangesItself)
{
    // This program is the helper; the other the main application.
    const LinkedProgram mainApplication(kMainAppProtocol);
    const QVariantMap assistant { { QStringLiteral("Area"), QStringLiteral("Window") } };
    ASSERT_TRUE(thisStore().setObject(assistant, QStringLiteral("KelvanoRecordingAssistantValues")).isNull());
    // Set in this store directly, not through the facade, so nothing reaches the main application
    // before syncMainAppToHelper runs.
    thisStore().setInteger(24, QStringLiteral("kRecordFPS"));
    thisStore().setInteger(3, QStringLiteral("CountDowntimer"));

    KLUserDefaults::syncMainAppToHelper();
    EXPECT_EQ(
        mainApplication.store().objectForKey(QStringLiteral("KelvanoRecordingAssistantValues")), QVariant(assistant));
    EXPECT_EQ(mainApplication.store().objectForKey(QStringLiteral("kRecordFPS")), QVariant(qint64(24)));
    // This flag was never set here, yet the main application receives false: a missing flag is
    // sent as false and not left out.
    EXPECT_EQ(mainApplication.store().objectForKey(QStringLiteral("MagnifierEnabledState")), QVariant(false));
    // The countdown is set to 3 above but is not among the keys the helper hands back, so the main
    // application must not get it.
    EXPECT_FALSE(mainApplication.store().objectForKey(QStringLiteral("CountDowntimer")).isValid());
}

TEST(KLSettingsCopies, TheHelperLearnsTheFirstLaunchDate)
{
    const LinkedProgram helper;
    // A fixed moment in UTC keeps the comparison independent of the time zone of the machine.
    const QDateTime firstLaunch(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);
    ASSERT_TRUE(thisStore().setObject(firstLaunch, kFirstLaunchedOnKey).isNull());
    KLUserDefaults::syncHelperAppLaunchDateToMainApp();
    EXPECT_EQ(helper.store().objectForKey(kFirstLaunchedOnKey), QVariant(firstLaunch));
}

TEST(KLSettingsCopies, CopiesOverADeadLinkEndQuietly)
{
    const LinkedProgram helper;
    // The link is cut after it was set up, so the copies still find a proxy but nobody answers at
    // the other end.
    helper.dropLink();
    for (const auto &[key, value] : kMainSettings)
        ASSERT_TRUE(thisStore().setObject(value, key).isNull());
    QElapsedTimer timer;
    timer.start();
    KLUserDefaults::registerHelperDeafults();
    KLUserDefaults::syncHelperAppToMainApp_1_2_4_Update();
    KLUserDefaults::syncHelperAppLaunchDateToMainApp();
    // The limit covers all three calls together. A copy that waited for an answer to each of its
    // many values would soon exceed two seconds.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(helper.store().objectForKey(QStringLiteral("CountDowntimer")).isValid());
    EXPECT_FALSE(helper.store().objectForKey(QStringLiteral("StatusMenuRequiredAfterRecording")).isValid());
}

TEST(KLSettingsCopies, TheUpdateCopyRunsAfterUpdatesFromOldVersionsOnly)
{
    const struct
    {
        quint64 launchType;
        const char *previousVersion;
        bool copies;
    } cases[] = {
        { KLLaunchType::Update, "1.2.4", true },
        { KLLaunchType::Update, "1.2.6.003", true },
        { KLLaunchType::Update, "1.2.6.004", false },
        { KLLaunchType::Update, "1.2.7", false },
        { KLLaunchType::Update, "2.0", false }, // its digits in a row, 20, are not a version
        { KLLaunchType::Update, "12.0", false },
        { KLLaunchType::Update, "", true },
        { KLLaunchType::SameVersion, "1.2.4", false },
        { KLLaunchType::FreshInstallation, "1.2.4", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLUserDefaults::shouldSyncAfterUpdate(c.launchType, QString::fromLatin1(c.previousVersion)), c.copies)
            << c.launchType << " " << c.previousVersion;
}
