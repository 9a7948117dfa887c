#include "shared/defaults/KLDefaultHotKeys.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyAlertCompletion.h"
#include "shared/defaults/KLHotKeyClient.h"
#include "shared/defaults/KLHotkeyConfigHandler.h"
#include "shared/defaults/KLUserDefaults.h"

#include "DefaultsTestSupport.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchType.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Dispatch.h"

#include <QDeadlineTimer>

using namespace defaultstest;

namespace {

using Actions = KLHotKeyActions;

enum class Launch { SameBuild,
                    Update,
                    Installation };

// Starts a new launch of this program and records its relation to the last
// one, as the application status reads it.
void prepareLaunch(Launch launch)
{
    KLAppStatus::appStatus().resetForTesting();
    if (launch == Launch::SameBuild) {
        EXPECT_TRUE(thisStore().setObject(QStringLiteral(PIXMOSA_BUILD_NUMBER), kLastActiveVersionKey).isNull());
    } else if (launch == Launch::Update) {
        EXPECT_TRUE(thisStore().setObject(QStringLiteral("0.9"), kLastActiveVersionKey).isNull());
    }
}

KLHotKeyTable tableWith(const QList<std::pair<QString, KLHotKeyRecord>> &changes)
{
    KLHotKeyTable table = KLDefaultHotKeys::defaultTable();
    for (const auto &[action, record] : changes)
        table.setRecord(action, record);
    return table;
}

KLHotKeyRecord recordWith(const QString &action, const QString &shown, int keyCode, quint32 modifier)
{
    KLHotKeyRecord record = KLDefaultHotKeys::defaultRecord(action);
    record.setCombination(shown, keyCode, modifier);
    return record;
}

// Runs a trigger made by its registered name; answers how often it completed.
int runTrigger(const QString &className)
{
    auto trigger = platform::ClassRegistry<KLLaunchTriggerInterface>::shared().create(className);
    EXPECT_TRUE(trigger.ok()) << className.toStdString();
    if (!trigger)
        return 0;
    EXPECT_TRUE(trigger.value()->shouldDisableToolbar());
    int completions = 0;
    trigger.value()->didTriggerAppLaunchWithInfo({}, [&completions] { ++completions; });
    return completions;
}

} // namespace

TEST(KLHotKeyClient, TheCaptureKeysMoveOnlyOffKeysTheDesktopKeepsForItself)
{
    // Shift+Ctrl+3 and Shift+Ctrl+4 are free on most desktops: the factory
    // keys stay, and the keys of the first start are those of every start.
    const struct
    {
        const char *desktop;
        QList<QPair<int, quint32>> shortcuts;
        bool isSetting;
        QString fullscreen;
        QString selection;
    } cases[] = {
        { "uses neither", {}, true, QStringLiteral("Shift+Ctrl+3"), QStringLiteral("Shift+Ctrl+4") },
        { "binds Shift+Ctrl+3", { { 20, 0x120000 } }, true, QStringLiteral("Super+Ctrl+3"), QStringLiteral("Shift+Ctrl+4") },
        { "binds both", { { 20, 0x120000 }, { 21, 0x120000 } }, true, QStringLiteral("Super+Ctrl+3"), QStringLiteral("Super+Ctrl+4") },
        { "binds them with other modifiers", { { 20, 0x140000 }, { 21, 0x100000 } }, true, QStringLiteral("Shift+Ctrl+3"), QStringLiteral("Shift+Ctrl+4") },
        // A key held live may be the helper's own grab of the hot key.
        { "holds both live", { { 20, 0x120000 }, { 21, 0x120000 } }, false, QStringLiteral("Shift+Ctrl+3"), QStringLiteral("Shift+Ctrl+4") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.desktop);
        const DesktopShortcuts desktop(c.shortcuts, c.isSetting);
        prepareLaunch(Launch::Update);
        KLHotKeyRecord fullscreenOff = KLDefaultHotKeys::defaultRecord(Actions::kFullscreenCapture);
        fullscreenOff.setHotkeyEnabledState(QStringLiteral("NO"));
        const KLHotKeyTable table = tableWith({ { Actions::kFullscreenCapture, fullscreenOff } });
        table.store();

        KLHotKeyClient::setAlternativeHotkeysIfFirstRunOrUpdate();
        const KLHotKeyRecord fullscreen = storedTable().record(Actions::kFullscreenCapture);
        const KLHotKeyRecord selection = storedTable().record(Actions::kSelectionCapture);
        EXPECT_EQ(fullscreen.shortcutString(), c.fullscreen);
        EXPECT_EQ(selection.shortcutString(), c.selection);
        EXPECT_EQ(fullscreen.shortCut(), 20);
        EXPECT_EQ(selection.shortCut(), 21);
        if (fullscreen.shortcutString() == QStringLiteral("Super+Ctrl+3")) {
            // Moved as its switch says.
            EXPECT_EQ(fullscreen.modifier(), 0x140000u);
            EXPECT_EQ(fullscreen.hotKeyControlState(), QStringLiteral("Unregister"));
        } else {
            EXPECT_EQ(fullscreen, table.record(Actions::kFullscreenCapture));
        }
        if (selection.shortcutString() == QStringLiteral("Super+Ctrl+4")) {
            EXPECT_EQ(selection.hotKeyControlState(), QStringLiteral("Register"));
        }
        EXPECT_TRUE(KLUserDefaults::boolForKey(QStringLiteral("HotKeyAltered")));
    }
}

TEST(KLHotKeyClient, HotKeysTheUserMovedOrClearedStayWhereTheyAre)
{
    const LinkedProgram helper;
    KLHotKeyRecord cleared = KLDefaultHotKeys::defaultRecord(Actions::kFullscreenCapture);
    cleared.unset();
    const KLHotKeyTable table = tableWith({ { Actions::kFullscreenCapture, cleared },
                                            { Actions::kSelectionCapture, recordWith(Actions::kSelectionCapture, QStringLiteral("Super+Ctrl+4"), 21, 0x140000) } });
    ASSERT_TRUE(thisStore().setObject(table.toVariant(), KLHotKeyTable::kHotKeysValuesKey).isNull());

    KLHotKeyClient::setAlternativeHotKeys();
    EXPECT_EQ(storedTable(), table);
    // Nothing changed, so nothing was stored (the helper would have received it).
    EXPECT_FALSE(helper.store().objectForKey(KLHotKeyTable::kHotKeysValuesKey).isValid());
}

TEST(KLHotKeyClient, EarlierOnOffStatesAreCarriedIntoRecordsThatHaveNone)
{
    KLHotKeyTable table = KLDefaultHotKeys::defaultTable();
    QVariantMap records = table.records();
    for (const QString &action : records.keys()) {
        QVariantMap record = records.value(action).toMap();
        record.remove(KLHotKeyRecord::kHotkeyEnabledStateKey);
        records.insert(action, record);
    }
    KLHotKeyRecord selection = KLHotKeyRecord::fromVariant(records.value(Actions::kSelectionCapture));
    selection.setHotkeyEnabledState(QStringLiteral("YES"));
    records.insert(Actions::kSelectionCapture, selection.toVariant());
    // Shift+Ctrl+5, the window capture hot key of earlier versions.
    KLHotKeyRecord object = KLHotKeyRecord::fromVariant(records.value(Actions::kObjectCapture));
    object.setCombination(QStringLiteral("Shift+Ctrl+5"), 23, 0x120000);
    records.insert(Actions::kObjectCapture, object.toVariant());
    records.remove(Actions::kPauseVideoRecording);
    KLHotKeyTable(records).store();
    // Show, full screen, selection: the first three actions of the earlier order.
    KLUserDefaults::setObject(
        QVariantList { QStringLiteral("NO"), false, QStringLiteral("NO") }, QStringLiteral("HotKeyOnState"));

    KLHotKeyClient::migrateHotKeyStates();
    const KLHotKeyTable migrated = storedTable();
    EXPECT_EQ(migrated.record(Actions::kShowKelvano).hotkeyEnabledState(), QStringLiteral("NO"));
    EXPECT_EQ(migrated.record(Actions::kFullscreenCapture).hotkeyEnabledState(), QStringLiteral("NO"));
    EXPECT_EQ(migrated.record(Actions::kSelectionCapture).hotkeyEnabledState(), QStringLiteral("YES"));
    EXPECT_EQ(migrated.record(Actions::kMenuCapture).hotkeyEnabledState(), QStringLiteral("YES"));
    // Not in the earlier order: left without a state.
    EXPECT_FALSE(migrated.record(Actions::kTimedFullscreenCapture).hasHotkeyEnabledState());
    // A state alone would read as key code 0, the A key: a missing record stays missing.
    EXPECT_FALSE(migrated.contains(Actions::kPauseVideoRecording));
    const KLHotKeyRecord repaired = migrated.record(Actions::kObjectCapture);
    EXPECT_EQ(repaired.shortCut(), 23);
    EXPECT_EQ(repaired.modifier(), 0x140000u);
    EXPECT_EQ(repaired.shortcutString(), QStringLiteral("Super+Ctrl+5"));
}

TEST(KLHotKeyClient, ANewDefaultThatAnotherActionUsesIsUnset)
{
    const KLHotKeyRecord menuOnSeven = recordWith(Actions::kMenuCapture, QStringLiteral("Super+Ctrl+7"), 26, 0x140000);
    tableWith({ { Actions::kMenuCapture, menuOnSeven } }).store();
    KLHotKeyClient().setNullStringtoNewHotKey();
    const KLHotKeyRecord panels = storedTable().record(Actions::kCaptureFloatingPanels);
    EXPECT_EQ(panels.shortCut(), -1);
    EXPECT_EQ(panels.shortcutString(), QStringLiteral("---"));
    EXPECT_EQ(panels.hotkeyEnabledState(), QStringLiteral("YES"));
    EXPECT_EQ(storedTable().record(Actions::kMenuCapture), menuOnSeven);

    // Super+Ctrl+7 under floating panels alone is no collision.
    KLDefaultHotKeys::defaultTable().store();
    int completions = 0;
    KLHotKeyClient client;
    client.setNullStringtoNewHotKey();
    client.setNullStringtoObjectCaptureHotKey([&completions] { ++completions; });
    EXPECT_EQ(storedTable(), KLDefaultHotKeys::defaultTable());
    EXPECT_EQ(completions, 1);
}

TEST(KLHotKeyClient, TheFirstLaunchOfABuildRunsEveryCheckAndCompletesOnce)
{
    prepareLaunch(Launch::Installation);
    tableWith({ { Actions::kMenuCapture, recordWith(Actions::kMenuCapture, QStringLiteral("Super+Ctrl+5"), 23, 0x140000) } })
        .store();
    const DesktopShortcuts desktop({ { 20, 0x120000 } });
    EXPECT_EQ(runTrigger(QStringLiteral("KLHotKeyClient")), 1);
    const KLHotKeyTable table = storedTable();
    EXPECT_EQ(table.record(Actions::kFullscreenCapture).shortcutString(), QStringLiteral("Super+Ctrl+3"));
    EXPECT_EQ(table.record(Actions::kObjectCapture).shortCut(), -1);
}

TEST(KLHotKeyClient, TheOverrideSwitchKeepsTheScreenshotKeys)
{
    prepareLaunch(Launch::Update);
    KLUserDefaults::setInteger(1, QStringLiteral("EnableAssistiveDeviceState"));
    KLDefaultHotKeys::defaultTable().store();
    const DesktopShortcuts desktop({ { 20, 0x120000 } });
    EXPECT_EQ(runTrigger(QStringLiteral("KLHotKeyClient")), 1);
    EXPECT_EQ(storedTable().record(Actions::kFullscreenCapture).shortcutString(), QStringLiteral("Shift+Ctrl+3"));
}

TEST(KLHotKeyLaunchChecks, ALaunchOfTheSameBuildChangesNothingAndRegistersAtOnce)
{
    prepareLaunch(Launch::SameBuild);
    const auto link = FakeHelperLink::install();
    const KLHotKeyTable table = tableWith(
        { { Actions::kMenuCapture, recordWith(Actions::kMenuCapture, QStringLiteral("Super+Ctrl+5"), 23, 0x140000) } });
    table.store();
    const auto alerts = AlertRecorder::install();

    EXPECT_EQ(runTrigger(QStringLiteral("KLHotKeyClient")), 1);
    EXPECT_EQ(runTrigger(QStringLiteral("KLHotkeyConfigHandler")), 1);
    EXPECT_EQ(storedTable(), table);
    EXPECT_EQ(link->alertRequests, 0);
    EXPECT_EQ(link->registrations, 1);
    EXPECT_TRUE(alerts->alerts.isEmpty());
    EXPECT_FALSE(KLUserDefaults::objectForKey(QStringLiteral("HotKeyAltered")).isValid());
}

TEST(KLHotkeyConfigHandler, TheFirstLaunchOfABuildWaitsForTheHelpersAlert)
{
    prepareLaunch(Launch::Update);
    const auto link = FakeHelperLink::install();
    KLDefaultHotKeys::defaultTable().store();

    EXPECT_EQ(runTrigger(QStringLiteral("KLHotkeyConfigHandler")), 0);
    EXPECT_EQ(link->alertRequests, 1);
    EXPECT_EQ(link->registrations, 0);
    const auto waiting = KLAppServices::appServices().serviceForKey<KLHotKeyAlertCompletion>(kHotKeyAlertService);
    ASSERT_NE(waiting, nullptr);
}

TEST(KLHotkeyConfigHandler, TheHelpersAnswerRegistersTheHotKeysAndCompletesTheLaunch)
{
    prepareLaunch(Launch::Update);
    const auto link = FakeHelperLink::install();
    KLDefaultHotKeys::defaultTable().store();
    auto trigger
        = platform::ClassRegistry<KLLaunchTriggerInterface>::shared().create(QStringLiteral("KLHotkeyConfigHandler"));
    int completions = 0;
    trigger.value()->didTriggerAppLaunchWithInfo({}, [&completions] { ++completions; });
    trigger.value().reset(); // the trigger handler may let the trigger go meanwhile

    const auto waiting = KLAppServices::appServices().serviceForKey<KLHotKeyAlertCompletion>(kHotKeyAlertService);
    ASSERT_NE(waiting, nullptr);
    waiting->didCompleteHotKeyAlert();
    waiting->didCompleteHotKeyAlert();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(link->registrations, 2);

    platform::detail::runMainEventsUntil(
        [] { return KLAppServices::appServices().serviceObjectForKey(kHotKeyAlertService) == nullptr; });
    EXPECT_EQ(KLAppServices::appServices().serviceObjectForKey(kHotKeyAlertService), nullptr);
}

TEST(KLHotkeyConfigHandler, AnAlertThatCannotReachTheHelperStillCompletesTheLaunch)
{
    prepareLaunch(Launch::Installation);
    const auto link = FakeHelperLink::install(false);
    KLDefaultHotKeys::defaultTable().store();
    EXPECT_EQ(runTrigger(QStringLiteral("KLHotkeyConfigHandler")), 1);
    EXPECT_EQ(link->alertRequests, 1);
    EXPECT_EQ(link->registrations, 1);
    EXPECT_EQ(KLAppServices::appServices().serviceObjectForKey(kHotKeyAlertService), nullptr);

    KLAppServices::appServices().unregisterService(kCaptureProcessService);
    EXPECT_EQ(runTrigger(QStringLiteral("KLHotkeyConfigHandler")), 1);
}

TEST(KLHotkeyConfigHandler, WarnsWhenAnotherActionUsesTheWindowCaptureHotKey)
{
    const auto alerts = AlertRecorder::install();
    KLDefaultHotKeys::defaultTable().store();
    KLHotkeyConfigHandler handler;
    handler.checkStringtoObjectCaptureHotKey();
    EXPECT_TRUE(alerts->alerts.isEmpty());

    const KLHotKeyTable table = tableWith(
        { { Actions::kMenuCapture, recordWith(Actions::kMenuCapture, QStringLiteral("Super+Ctrl+5"), 23, 0x140000) } });
    table.store();
    handler.checkStringtoObjectCaptureHotKey();
    KLAlertPresenter::setSharedPresenter(nullptr);
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("Unable to set Ctrl+Cmd+5 as Hotkey"));
    EXPECT_TRUE(alerts->alerts.first().informativeText.startsWith(QStringLiteral("We couldn\u2019t set Ctrl+Cmd+5")));
    EXPECT_FALSE(alerts->alerts.first().asSheetOnMainWindow);
    EXPECT_EQ(storedTable(), table);
    EXPECT_TRUE(KLUserDefaults::boolForKey(QStringLiteral("HotKeyAltered")));
}
