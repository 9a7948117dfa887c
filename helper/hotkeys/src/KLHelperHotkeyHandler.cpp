/*
 * Holds a list of hot keys at the back-end and turns their presses into calls of the action
 * handler. Registering and taking over both run holdKeys, which tries each index in turn and frees
 * the ids that end up without a key. A press comes back as an id, passes through actionForId and
 * reaches handleAction, where -1 is dropped. Editing mode releases the keys and remembers whether
 * they were held, so that leaving it can register them again.
 */
#include "helper/hotkeys/KLHelperHotkeyHandler.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLSymbolicHotkeysValidator.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/GlobalHotKeys.h"
#include "platform/foundation/Bundle.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcHotKeys, "pixmosa.helper.hotkeys")

bool isUsedByTheDesktop(const KLHotKeyRecord &record)
{
    bool present = false;
    KLSymbolicHotkeysValidator::iterateThroughSymbolicHotkeysPilstForKeycode(
        record.shortCut(), int(record.modifier()), present);
    return present;
}

// What the action at index does, as its status-menu item says it, for the
// desktop's shortcut settings where the desktop binds the keys.
QString actionDescription(int index)
{
    // A title's position is its action index, so this list must keep the order of
    // KLHotKeyActions::listOrder(); an entry put in between would shift the descriptions after it.
    static const QStringList kMenuTitles {
        QStringLiteral("ShowApp"),
        QStringLiteral("Capture Fullscreen"),
        QStringLiteral("Capture Fullscreen with Delay (%d sec)"),
        QStringLiteral("Capture Selection"),
        QStringLiteral("Capture Window"),
        QStringLiteral("Capture Menu"),
        QStringLiteral("Record Fullscreen"),
        QStringLiteral("Record Selection"),
        QStringLiteral("Snap active browser URL"),
        QStringLiteral("Open current URL in Kelvano"),
        QStringLiteral("Stop Recording"),
        QStringLiteral("PAUSE RECORDING TITLE"),
        QStringLiteral("Capture Floating Panels"),
    };
    if (index < 0 || index >= kMenuTitles.size())
        return {};
    QString title = platform::Bundle::mainBundle().localizedString(kMenuTitles.at(index), QString(), QStringLiteral("StatusMenu"));
    // Replaced after the lookup, because the placeholder stands in the localized text.
    title.replace(QStringLiteral("%@"), KLAppInfo::appName());
    // The delay is the user's setting; the desktop's settings name the action only.
    return title.remove(QStringLiteral(" (%d sec)"));
}

} // namespace

KLHelperHotkeyHandler::KLHelperHotkeyHandler(QList<KLHotKeyRecord> hotKeys, platform::GlobalHotKeys &hotKeysBackend)
    : mHotKeys(std::move(hotKeys)), mBackend(hotKeysBackend)
{
    mEditingTimer.setSingleShot(true);
    mEditingTimer.setInterval(kEditingTimeLimit);
    connect(&mEditingTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcHotKeys).noquote() << "hot-key editing ended by its time limit";
        // Editing ends before the listener is told, so the listener finds the keys registered
        // again.
        setInHotkeyEditingMode(false);
        if (mEditingEnded)
            mEditingEnded();
    });
}

KLHelperHotkeyHandler::~KLHelperHotkeyHandler()
{
    releaseKeys();
}

QList<KLHotKeyRecord> KLHelperHotkeyHandler::hotKeysList(const std::optional<KLHotKeyTable> &table)
{
    QList<KLHotKeyRecord> list;
    if (!table)
        return list;
    for (const QString &action : KLHotKeyActions::listOrder())
        list.append(table->record(action));
    return list;
}

void KLHelperHotkeyHandler::registerHotKeys(bool on)
{
    // heldRecords() hands over a copy, which is needed because holdKeys clears the index list it
    // was built from.
    if (on)
        holdKeys(heldRecords());
    else
        releaseKeys();
}

void KLHelperHotkeyHandler::takeOverFrom(KLHelperHotkeyHandler &earlier)
{
    // The records are read while the earlier handler still counts as registered; once its flag is
    // cleared, heldRecords() is empty.
    holdKeys(earlier.heldRecords());
    // What it held is this handler's now: it lets nothing go when it goes.
    earlier.mRegistered = false;
}

QList<KLHotKeyRecord> KLHelperHotkeyHandler::heldRecords() const
{
    QList<KLHotKeyRecord> held;
    if (mRegistered) {
        for (const int index : mRegisteredIndexes)
            held.append(mHotKeys.at(index));
    }
    return held;
}

void KLHelperHotkeyHandler::holdKeys(const QList<KLHotKeyRecord> &heldAlready)
{
    // The callable refers to this object, so it must not stay at the back-end after the object
    // goes: releaseKeys takes it back, or a take-over replaces it.
    mBackend.setHandler([this](int id) { handleAction(actionForId(id)); });
    // Set even if no key can be held below, because the back-end already has this object's press
    // handler and releaseKeys must remove it.
    mRegistered = true;
    mRegistrationError = {};
    mRegisteredIndexes.clear();
    mConflictingIndexes.clear();
    // Covers the longer of the two lists so that old ids past the end of this one are freed as
    // well: with 10 records and 13 actions, ids 11 to 13 are let go.
    const qsizetype ids = std::max(mHotKeys.size(), KLHotKeyActions::listOrder().size());
    for (qsizetype index = 0; index < ids; ++index) {
        // Each key is held over what its id held so far; those not held now go.
        if (!holdKey(int(index), heldAlready))
            mBackend.unregisterHotKey(int(index) + 1);
    }
}

bool KLHelperHotkeyHandler::holdKey(int index, const QList<KLHotKeyRecord> &heldAlready)
{
    if (index >= mHotKeys.size())
        return false;
    const KLHotKeyRecord &record = mHotKeys.at(index);
    // Records that are not to be registered are skipped quietly; they count neither as conflicts
    // nor as errors.
    if (record.hotKeyControlState() == KLHotKeyRecord::kUnregister || record.isUnset() || record.fields().isEmpty())
        return false;
    // A combination this program holds already looks taken to the desktop's check.
    const bool held = std::any_of(heldAlready.cbegin(), heldAlready.cend(), [&record](const KLHotKeyRecord &other) {
        // Compared by key and modifier and not by index, so a combination moved to another action
        // is still known as this program's own.
        return other.shortCut() == record.shortCut() && other.modifier() == record.modifier();
    });
    if (!held && isUsedByTheDesktop(record)) {
        mConflictingIndexes.append(index);
        qCInfo(lcHotKeys).noquote() << "hot key" << index << "is used by the desktop; not registered";
        return false;
    }
    // Ids start at 1: index 3 is registered as id 4 with the "Capture Selection" title, and
    // actionForId(4) gives 3 again.
    const platform::Error error = mBackend.registerHotKey(index + 1, record.shortCut(), record.modifier(), actionDescription(index));
    if (error.isNull()) {
        mRegisteredIndexes.append(index);
        return true;
    }
    // A key held elsewhere is a conflict and leaves mRegistrationError alone. Either way the loop
    // in holdKeys goes on, so one failure does not cost the other keys.
    if (error.domain() == platform::kCaptureErrorDomain && error.code() == platform::kCaptureKeyHeldElsewhere) {
        mConflictingIndexes.append(index);
        qCInfo(lcHotKeys).noquote() << "hot key" << index << "is held by another program";
    } else {
        mRegistrationError = error;
        qCWarning(lcHotKeys).noquote() << "hot key" << index << "was not registered:" << error.localizedDescription();
    }
    return false;
}

KLHotKeyBindings KLHelperHotkeyHandler::bindings() const
{
    const platform::GlobalHotKeys::Bindings held = mBackend.bindings();
    KLHotKeyBindings bindings { held.heldBy, {}, held.problem };
    const QStringList &actions = KLHotKeyActions::listOrder();
    // Back from ids to action names: id 1 is the first action, while id 0, or id 14 with 13
    // actions, names none and is left out.
    for (auto trigger = held.triggers.cbegin(); trigger != held.triggers.cend(); ++trigger)
        if (const int index = trigger.key() - 1; index >= 0 && index < actions.size())
            bindings.triggers.insert(actions.at(index), trigger.value());
    return bindings;
}

void KLHelperHotkeyHandler::releaseKeys()
{
    // The back-end is shared, and unregisterAll would also drop the keys of a handler that has
    // taken over, so it is called only while this one holds them.
    if (mRegistered) {
        mBackend.unregisterAll();
        mBackend.setHandler({});
    }
    // mRegistrationError is left as it is, so the reason for a failure can still be read after the
    // keys are released.
    mRegistered = false;
    mRegisteredIndexes.clear();
    mConflictingIndexes.clear();
}

void KLHelperHotkeyHandler::setInHotkeyEditingMode(bool editing)
{
    // Repeating the current mode must do nothing: a second switch to editing would find the keys
    // already released, remember them as not held, and they would not come back.
    if (editing == mInHotkeyEditingMode)
        return;
    mInHotkeyEditingMode = editing;
    if (editing) {
        // Read before releaseKeys(), which clears the flag.
        mRegisteredBeforeEditing = mRegistered;
        releaseKeys();
        mEditingTimer.start();
        return;
    }
    mEditingTimer.stop();
    // Nothing counts as held at this point, so each combination is checked against the desktop
    // afresh.
    if (mRegisteredBeforeEditing)
        registerHotKeys(true);
}

int KLHelperHotkeyHandler::actionForId(int id) const
{
    // With 13 records, ids 1 to 13 give 0 to 12, and ids 0 and 14 give -1.
    if (mInHotkeyEditingMode || id < 1 || id > mHotKeys.size())
        return -1;
    return id - 1;
}

void KLHelperHotkeyHandler::handleAction(int index)
{
    if (index < 0 || index >= mHotKeys.size())
        return;
    if (mHotKeys.at(index).hotKeyControlState() != KLHotKeyRecord::kRegister)
        return;
    if (mActionHandler)
        mActionHandler(index);
}
