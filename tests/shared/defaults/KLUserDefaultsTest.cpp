/*
 * Tests the KLUserDefaults facade, which writes to this program's store and, for the keys of a
 * fixed list, to the other program's store as well. LinkedProgram plays the other program, and its
 * protocol decides whether this one acts as the main application or as the helper, which changes
 * what a removal does. The tests look into both stores past the facade, so a value found there has
 * really arrived. Later tests cover stored defaults, flags and the parsing of a size.
 */
#include "shared/defaults/KLUserDefaults.h"

#include "DefaultsTestSupport.h"

#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <thread>

using namespace defaultstest;

namespace {

// One write through the facade with its expected result. The write is a closure so that it runs
// only when the test reaches it, after the link has been set up.
struct MirroredWrite
{
    const char *name;
    QString key;
    std::function<void()> write;
    QVariant stored; // with its type, as both stores must hold it
};

// Every setter of the facade on a mirrored key, and what both stores hold after it.
std::vector<MirroredWrite> mirroredWrites()
{
    const QUrl folder = QUrl::fromLocalFile(QStringLiteral("/home/user/Movies/Recording 1"));
    const QVariantMap assistant { { QStringLiteral("Area"), QStringLiteral("Screen") } };
    // The expected values show the stored forms: an integer becomes a qint64, a float a double,
    // and a URL its text. The blank at the end of "PackageLoaction " is part of the key.
    return {
        { "setObject", QStringLiteral("KelvanoRecordingAssistantValues"),
          [=] { KLUserDefaults::setObject(assistant, QStringLiteral("KelvanoRecordingAssistantValues")); },
          assistant },
        { "setValue", QStringLiteral("PrefixFormat"),
          [] { KLUserDefaults::setValue(QStringLiteral("Shot "), QStringLiteral("PrefixFormat")); },
          QStringLiteral("Shot ") },
        { "setInteger", QStringLiteral("CountDowntimer"),
          [] { KLUserDefaults::setInteger(7, QStringLiteral("CountDowntimer")); }, qint64(7) },
        { "setBool", QStringLiteral("CaptureShadow"),
          [] { KLUserDefaults::setBool(false, QStringLiteral("CaptureShadow")); }, false },
        { "setDouble", QStringLiteral("kRecordFPS"),
          [] { KLUserDefaults::setDouble(29.97, QStringLiteral("kRecordFPS")); }, 29.97 },
        { "setFloat", QStringLiteral("ScaleDownImage"),
          [] { KLUserDefaults::setFloat(0.1f, QStringLiteral("ScaleDownImage")); }, double(0.1f) },
        { "setURL", QStringLiteral("RecordDocumentPath"),
          [=] { KLUserDefaults::setURL(folder, QStringLiteral("RecordDocumentPath")); }, folder.toString() },
        { "trailing blank", QStringLiteral("PackageLoaction "),
          [] { KLUserDefaults::setObject(QStringLiteral("/data/Lib"), QStringLiteral("PackageLoaction ")); },
          QStringLiteral("/data/Lib") },
    };
}

void expectSameTypedValue(const QVariant &actual, const QVariant &expected, const char *name)
{
    EXPECT_EQ(actual, expected) << name;
    EXPECT_EQ(actual.typeId(), expected.typeId()) << name;
}

} // namespace

TEST(KLUserDefaultsMirroring, EachSetterOfAMirroredKeyWritesBothStores)
{
    const LinkedProgram helper;
    for (const MirroredWrite &write : mirroredWrites()) {
        // The mirrored value is read right after the write without running the event loop: from
        // the main thread a write has reached the other store when the setter returns.
        write.write();
        expectSameTypedValue(thisStore().objectForKey(write.key), write.stored, write.name);
        expectSameTypedValue(helper.store().objectForKey(write.key), write.stored, write.name);
    }
    // The float 0.1f widens to about 0.1000000015 as a double, so a comparison with plain 0.1
    // would fail.
    EXPECT_EQ(KLUserDefaults::doubleForKey(QStringLiteral("ScaleDownImage")), double(0.1f));
    // The store holds text, and reading has to turn it back into the same file URL, including the
    // blank in "Recording 1".
    EXPECT_EQ(KLUserDefaults::URLForKey(QStringLiteral("RecordDocumentPath")),
              QUrl::fromLocalFile(QStringLiteral("/home/user/Movies/Recording 1")));
}

TEST(KLUserDefaultsMirroring, KeysOutsideTheListStayHere)
{
    const LinkedProgram helper;
    // Two of these are near misses of the mirrored key "PackageLoaction ": one lacks the trailing
    // blank and the other differs in case. Keys match only character by character.
    for (const QString &key : { QStringLiteral("RunHelperAfterKelvanoQuit"), QStringLiteral("PackageLoaction"),
                                QStringLiteral("packageloaction "), QStringLiteral("LaunchMode"), QStringLiteral("LastSelectedView") }) {
        KLUserDefaults::setObject(QStringLiteral("x"), key);
        EXPECT_EQ(thisStore().objectForKey(key), QVariant(QStringLiteral("x"))) << key.toStdString();
        EXPECT_FALSE(helper.store().objectForKey(key).isValid()) << key.toStdString();
        EXPECT_FALSE(KLUserDefaults::supportsBothApps(key)) << key.toStdString();
    }
}

TEST(KLUserDefaultsMirroring, KeysWithOddSpellingsAreMirrored)
{
    // The spelling is part of each key. Correcting one in the code would cut it off from the
    // values already stored under it, and from the mirroring.
    for (const char *key : { "ShowKeyBoardTips", "HotKeysValues", "PackageLoaction ", "kRecordFPS",
                             "RunHelperDaemonAfterKelvanoQuit_v2", "HideDriverOnQuit_v3", "ShowKelvanoAfterCapture",
                             "LaunchKelvanoHelperAtLogin", "EnableAssistiveDeviceState", "PreviousSelectedShape" })
        EXPECT_TRUE(KLUserDefaults::supportsBothApps(QString::fromLatin1(key))) << key;
}

TEST(KLUserDefaultsMirroring, RemovingAMirroredKeyInTheMainApplicationRemovesItInBothStores)
{
    const LinkedProgram helper(kHelperProtocol);
    KLUserDefaults::setObject(
        QVariantMap { { QStringLiteral("Show Kelvano"), QVariantMap {} } }, QStringLiteral("HotKeysValues"));
    // Proves that the value did arrive; otherwise its absence after the removal would mean
    // nothing.
    ASSERT_TRUE(helper.store().objectForKey(QStringLiteral("HotKeysValues")).isValid());

    KLUserDefaults::removeObjectForKey(QStringLiteral("HotKeysValues"));
    EXPECT_FALSE(thisStore().objectForKey(QStringLiteral("HotKeysValues")).isValid());
    EXPECT_FALSE(helper.store().objectForKey(QStringLiteral("HotKeysValues")).isValid());
}

TEST(KLUserDefaultsMirroring, TheHelperRemovesOnlyItsOwnValue)
{
    // This program is the helper: the other serves the main application's protocol.
    const LinkedProgram mainApplication(kMainAppProtocol);
    // As the helper, this program still mirrors its writes, so the 3 reaches the main application.
    KLUserDefaults::setInteger(3, QStringLiteral("CountDowntimer"));
    KLUserDefaults::removeObjectForKey(QStringLiteral("CountDowntimer"));
    EXPECT_FALSE(thisStore().objectForKey(QStringLiteral("CountDowntimer")).isValid());
    // The removal, unlike the write, stays local: the main application keeps the 3.
    EXPECT_EQ(mainApplication.store().objectForKey(QStringLiteral("CountDowntimer")), QVariant(qint64(3)));
}

TEST(KLUserDefaultsMirroring, WithoutTheOtherProgramWritesStayHere)
{
    KLUserDefaults::setInteger(9, QStringLiteral("CountDowntimer"));
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimer")), 9);
    // With no LinkedProgram to ask, the other store is opened by its domain to show that nothing
    // was written there.
    EXPECT_FALSE(
        platform::UserDefaults::forDomain(kOtherDomain).objectForKey(QStringLiteral("CountDowntimer")).isValid());
    // Without a linked program there is no proxy at all, in contrast to a dropped link, where one
    // remains.
    EXPECT_EQ(KLUserDefaults::helperProxy(), nullptr);
}

TEST(KLUserDefaultsMirroring, AWriteOverADeadLinkStaysHereAndReturnsAtOnce)
{
    const LinkedProgram helper;
    helper.dropLink();
    // The proxy outlives its link, so a proxy that is not null is no proof that the other program
    // can be reached.
    ASSERT_NE(KLUserDefaults::helperProxy(), nullptr);

    QElapsedTimer timer;
    timer.start();
    KLUserDefaults::setInteger(4, QStringLiteral("CountDowntimer"));
    KLUserDefaults::setBool(true, QStringLiteral("CaptureShadow"));
    KLUserDefaults::removeObjectForKey(QStringLiteral("ShowFlashLight"));
    // Two writes and a removal together must stay under two seconds, so none of them may block on
    // the dead link.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimer")), 4);
    EXPECT_TRUE(KLUserDefaults::boolForKey(QStringLiteral("CaptureShadow")));
    EXPECT_FALSE(helper.store().objectForKey(QStringLiteral("CountDowntimer")).isValid());
}

TEST(KLUserDefaultsMirroring, AWriteFromAnotherThreadReachesTheOtherProgramFromTheMainThread)
{
    const LinkedProgram helper;
    std::thread worker([] { KLUserDefaults::setInteger(12, QStringLiteral("CountDowntimerForRecording")); });
    // Once the thread has ended its local write is complete, so the 12 can be read here without
    // waiting.
    worker.join();
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimerForRecording")), 12);
    // The mirrored half is handed to the main thread and goes out only when that thread handles
    // events. The test has to run the loop itself, or the value would not arrive.
    platform::detail::runMainEventsUntil(
        [&] { return helper.store().objectForKey(QStringLiteral("CountDowntimerForRecording")).isValid(); });
    EXPECT_EQ(helper.store().objectForKey(QStringLiteral("CountDowntimerForRecording")), QVariant(qint64(12)));
}

TEST(KLUserDefaults, ValueWithDefaultStoresTheFirstDefault)
{
    EXPECT_EQ(KLUserDefaults::valueForKey(QStringLiteral("DiscordPromptShown"), false), QVariant(false));
    EXPECT_EQ(thisStore().objectForKey(QStringLiteral("DiscordPromptShown")), QVariant(false));
    // The first call has stored its default, so the different default given now is ignored and
    // false comes back.
    EXPECT_EQ(KLUserDefaults::valueForKey(QStringLiteral("DiscordPromptShown"), true), QVariant(false));
    // An invalid default is handed back but not stored, so asking for "Nothing" leaves no trace.
    EXPECT_FALSE(KLUserDefaults::valueForKey(QStringLiteral("Nothing"), QVariant()).isValid());
    EXPECT_FALSE(thisStore().objectForKey(QStringLiteral("Nothing")).isValid());
}

TEST(KLUserDefaults, CommunityInvitationFlagsDefaultAndStore)
{
    // With nothing stored the two flags differ: the prompt counts as not yet shown, while the join
    // button is visible.
    EXPECT_FALSE(KLUserDefaults::discordPromptShown());
    EXPECT_TRUE(KLUserDefaults::showDiscordJoinButton());
    KLUserDefaults::setShowDiscordJoinButton(false);
    EXPECT_FALSE(KLUserDefaults::showDiscordJoinButton());
}

TEST(KLUserDefaults, OptInStatesAreMirroredBooleans)
{
    const LinkedProgram helper;
    KLUserDefaults::setAnalyticsServiceOptState(false);
    KLUserDefaults::setNotificationServiceOptState(true);
    EXPECT_FALSE(KLUserDefaults::isAnalyticsServiceOptSate());
    EXPECT_TRUE(KLUserDefaults::isNotificationServiceOptSate());
    // A stored false must arrive as a real bool, since a missing value would also read as false
    // through a typed getter.
    expectSameTypedValue(helper.store().objectForKey(QStringLiteral("AnalyticsServiceOptState")), false, "analytics");
}

TEST(KLUserDefaults, HighResolutionThresholdReadsTheStoredSize)
{
    // No stored value gives 3000 by 1500, but text that is not in the form "{width, height}" gives
    // 0 by 0, not that default. The blank after the comma is optional, and fractions are kept.
    const struct
    {
        QVariant stored;
        QSizeF size;
    } cases[] = {
        { QVariant(), QSizeF(3000, 1500) },
        { QStringLiteral("{1920, 1080}"), QSizeF(1920, 1080) },
        { QStringLiteral("{2560.5,1440}"), QSizeF(2560.5, 1440) },
        { QStringLiteral("1920x1080"), QSizeF(0, 0) },
        { QStringLiteral(""), QSizeF(0, 0) },
    };
    for (const auto &c : cases) {
        // An invalid variant is accepted without an error and leaves the key without a value, as
        // the first case needs.
        ASSERT_TRUE(thisStore().setObject(c.stored, QStringLiteral("KLHighResRecordDimensionThreshold")).isNull());
        EXPECT_EQ(KLUserDefaults::highResRecordDimensionThreshold(), c.size) << c.stored.toString().toStdString();
    }
}
