#pragma once

#include "shared/defaults/KLHotKeyBindings.h"
#include "shared/defaults/KLHotKeyRecord.h"

#include "platform/foundation/Error.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class KLHotKeyTable;

namespace platform {
class GlobalHotKeys;
}

// The helper's global hot keys: a list of hot-key records in the fixed order
// of KLHotKeyActions::listOrder(), whose positions are the action indexes 0
// to 12. Registered, each record that is set, marked "Register" and not used
// by the desktop is held system-wide through platform::GlobalHotKeys, under
// the id index + 1; a press of it reaches the action handler with its index,
// on the main thread. One handler holds the keys at a time: it takes the
// back-end's press handler, and lets every key go when it is switched off or
// goes.
//
// Editing mode (the main application's shortcut field records a key): the
// keys are let go, so the combination reaches the field, and no press is
// acted on. It ends by itself after kEditingTimeLimit, and the keys come back;
// keys typed meanwhile are never seen here.
class KLHelperHotkeyHandler : public QObject
{
public:
    static constexpr std::chrono::seconds kEditingTimeLimit { 60 };

    using ActionHandler = std::function<void(int index)>;

    KLHelperHotkeyHandler(QList<KLHotKeyRecord> hotKeys, platform::GlobalHotKeys &hotKeysBackend);
    ~KLHelperHotkeyHandler() override;

    // The records of the table in action order; an action the table lacks
    // keeps its place as an empty record, which is never registered. Empty
    // without a table.
    static QList<KLHotKeyRecord> hotKeysList(const std::optional<KLHotKeyTable> &table);

    const QList<KLHotKeyRecord> &hotKeys() const { return mHotKeys; }
    void setActionHandler(ActionHandler handler) { mActionHandler = std::move(handler); }

    // On: holds the keys (anew, each over what its id held, so that a key
    // held before and now is never let go in between; the ids held before
    // and not now are let go); off: lets every key go.
    void registerHotKeys(bool on);
    // Holds the keys as registerHotKeys does, over those the earlier handler
    // holds, which then lets nothing go when it goes.
    void takeOverFrom(KLHelperHotkeyHandler &earlier);
    bool isRegistered() const { return mRegistered; }
    // The indexes held now, and those the desktop or another program holds already.
    QList<int> registeredIndexes() const { return mRegisteredIndexes; }
    QList<int> conflictingIndexes() const { return mConflictingIndexes; }
    // The error of the last registration that failed for another reason than
    // a conflict (no hot keys in this session); null when none did.
    const platform::Error &registrationError() const { return mRegistrationError; }
    // What holds the keys and what the desktop bound for them, by action name.
    KLHotKeyBindings bindings() const;

    bool inHotkeyEditingMode() const { return mInHotkeyEditingMode; }
    // Told when editing mode ends by its time limit.
    void setEditingTimeLimitHandler(std::function<void()> handler) { mEditingEnded = std::move(handler); }
    void setInHotkeyEditingMode(bool editing);

    // A press of the combination held under id: the action index, or -1 in
    // editing mode and for an id that names no record.
    int actionForId(int id) const;
    // Hands the index to the action handler when the record is marked "Register".
    void handleAction(int index);

private:
    // The records whose keys this handler holds now.
    QList<KLHotKeyRecord> heldRecords() const;
    // The keys held, those of heldAlready's combinations without asking
    // whether the desktop binds them (this program's own grabs look taken).
    void holdKeys(const QList<KLHotKeyRecord> &heldAlready);
    // Holds the key of the record at index; whether it is held.
    bool holdKey(int index, const QList<KLHotKeyRecord> &heldAlready);
    void releaseKeys();

    QList<KLHotKeyRecord> mHotKeys;
    platform::GlobalHotKeys &mBackend;
    ActionHandler mActionHandler;
    bool mRegistered = false;
    bool mInHotkeyEditingMode = false;
    bool mRegisteredBeforeEditing = false;
    QList<int> mRegisteredIndexes;
    QList<int> mConflictingIndexes;
    platform::Error mRegistrationError;
    QTimer mEditingTimer;
    std::function<void()> mEditingEnded;
};
