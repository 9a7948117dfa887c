#include "shared/defaults/KLHotKeyClient.h"

#include "UserDefaultsKeys.h"

#include "shared/defaults/KLDefaultsStrings.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyLaunchChecks.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLKeyNames.h"
#include "shared/defaults/KLSymbolicHotkeysValidator.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLHotKeyClient, "KLHotKeyClient");

namespace {

using Actions = KLHotKeyActions;

const QString kHotKeyOnStateKey = QStringLiteral("HotKeyOnState");

// The order of the states in "HotKeyOnState".
const QStringList &hotKeyOnStateOrder()
{
    static const QStringList order = { Actions::kShowKelvano, Actions::kFullscreenCapture, Actions::kSelectionCapture,
                                       Actions::kObjectCapture, Actions::kMenuCapture, Actions::kFullscreenRecording, Actions::kSelectionRecording,
                                       Actions::kSnapActiveBrowserURL, Actions::kOpenCurrentURL, Actions::kStopVideoRecording,
                                       Actions::kPauseVideoRecording };
    return order;
}

// An earlier version's state as the record keeps it: "YES" or "NO" (text is
// kept as it was).
QString enabledStateText(const QVariant &state)
{
    if (state.typeId() == QMetaType::QString)
        return state.toString();
    return state.toBool() ? KLHotKeyRecord::kYes : KLHotKeyRecord::kNo;
}

// Moves the action's hot key from Shift+Ctrl to Super+Ctrl on the same key
// when the desktop uses it there; whether it moved. The desktop's settings
// alone tell: the keys held live include this hot key, held by the helper.
bool moveToControlCommand(KLHotKeyTable &table, const QString &action, int keyCode, const QString &keyName)
{
    if (!table.contains(action))
        return false;
    KLHotKeyRecord record = table.record(action);
    if (!record.hasCombination(keyCode, KLHotKeyLaunchChecks::kShiftCommand)
        || !KLSymbolicHotkeysValidator::isInDesktopSettings(keyCode, int(KLHotKeyLaunchChecks::kShiftCommand)))
        return false;
    record.setHotKeyControlState(
        record.hotkeyEnabledState() == KLHotKeyRecord::kYes ? KLHotKeyRecord::kRegister : KLHotKeyRecord::kUnregister);
    record.setCombination(stringForModifiers(KLHotKeyLaunchChecks::kControlCommand) + keyName, keyCode, KLHotKeyLaunchChecks::kControlCommand);
    table.setRecord(action, record);
    return true;
}

} // namespace

void KLHotKeyClient::didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion)
{
    Q_UNUSED(info);
    if (!KLUserDefaults::boolForKey(kEnableAssistiveDeviceStateKey))
        setAlternativeHotkeysIfFirstRunOrUpdate();
    if (!KLHotKeyLaunchChecks::isFirstLaunchOfBuild()) {
        completion();
        return;
    }
    migrateHotKeyStates();
    setNullStringtoNewHotKey();
    setNullStringtoObjectCaptureHotKey(completion);
}

void KLHotKeyClient::setAlternativeHotkeysIfFirstRunOrUpdate()
{
    if (KLHotKeyLaunchChecks::isFirstLaunchOfBuild())
        setAlternativeHotKeys();
}

void KLHotKeyClient::setAlternativeHotKeys()
{
    KLUserDefaults::setBool(true, KLHotKeyLaunchChecks::kHotKeyAlteredKey);
    std::optional<KLHotKeyTable> table = KLHotKeyTable::stored();
    if (!table)
        return;
    const bool movedFullscreen = moveToControlCommand(*table, Actions::kFullscreenCapture, 20, QStringLiteral("3"));
    const bool movedSelection = moveToControlCommand(*table, Actions::kSelectionCapture, 21, QStringLiteral("4"));
    if (movedFullscreen || movedSelection)
        table->store();
}

void KLHotKeyClient::migrateHotKeyStates()
{
    const QVariantList states = KLUserDefaults::objectForKey(kHotKeyOnStateKey).toList();
    std::optional<KLHotKeyTable> table = KLHotKeyTable::stored();
    if (!table)
        return;
    for (qsizetype i = 0; i < hotKeyOnStateOrder().size(); ++i) {
        const QString &action = hotKeyOnStateOrder().at(i);
        // The table was completed at start; an action it lacks gets no record
        // of a state alone, which would read as the A key.
        if (!table->contains(action))
            continue;
        KLHotKeyRecord record = table->record(action);
        if (!record.hasHotkeyEnabledState())
            record.setHotkeyEnabledState(i < states.size() ? enabledStateText(states.at(i)) : KLHotKeyRecord::kYes);
        if (action == Actions::kObjectCapture && record.hasCombination(KLHotKeyLaunchChecks::kObjectCaptureKeyCode, KLHotKeyLaunchChecks::kShiftCommand))
            record.setCombination(
                stringForModifiers(KLHotKeyLaunchChecks::kControlCommand) + localizedDefaultsString(QStringLiteral("Default_Object_HK")),
                KLHotKeyLaunchChecks::kObjectCaptureKeyCode, KLHotKeyLaunchChecks::kControlCommand);
        table->setRecord(action, record);
    }
    table->store();
}

void KLHotKeyClient::setNullStringtoNewHotKey()
{
    KLHotKeyLaunchChecks::unsetIfUsedElsewhere(Actions::kCaptureFloatingPanels, KLHotKeyLaunchChecks::kFloatingPanelsKeyCode, KLHotKeyLaunchChecks::kControlCommand);
}

void KLHotKeyClient::setNullStringtoObjectCaptureHotKey(const std::function<void()> &completion)
{
    KLHotKeyLaunchChecks::unsetIfUsedElsewhere(Actions::kObjectCapture, KLHotKeyLaunchChecks::kObjectCaptureKeyCode, KLHotKeyLaunchChecks::kControlCommand);
    completion();
}
