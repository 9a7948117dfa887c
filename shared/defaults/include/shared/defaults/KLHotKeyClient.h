#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"

#include <functional>

// The launch trigger that looks after the hot-key table on the first launch
// of a new build (launch types 2 and 3): it moves the full-screen and
// selection capture hot keys off keys the desktop keeps for itself (unless the
// hot keys override the system's shortcuts), carries the on/off states of earlier
// versions into the records, repairs the window-capture hot key of earlier
// versions and unsets new default hot keys that another action already uses.
// Registered as "KLHotKeyClient" with the launch triggers.
class KLHotKeyClient : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return true; }

    // setAlternativeHotKeys() on the first launch of a build.
    static void setAlternativeHotkeysIfFirstRunOrUpdate();
    // Moves "Fullscreen Capture" from Shift+Ctrl+3 to Super+Ctrl+3 and
    // "Selection Capture" from Shift+Ctrl+4 to Super+Ctrl+4, registered as
    // their switches say, each only when the desktop's own shortcuts
    // (KLSymbolicHotkeysValidator::isInDesktopSettings) use the key it is on;
    // a free key stays, so the factory keys are the keys of every start. A
    // hot key the user set elsewhere, or cleared, stays. Marks
    // "HotKeyAltered"; stores the table only when it changed.
    static void setAlternativeHotKeys();
    // Gives records without an on/off state the one of "HotKeyOnState" (earlier
    // versions' list of states), or "YES"; moves "Object Capture" from ⇧⌘5 to ⌃⌘5.
    static void migrateHotKeyStates();

    // Unsets "Capture Floating Panels" when another action uses ⌃⌘7.
    void setNullStringtoNewHotKey();
    // Unsets "Object Capture" when another action uses ⌃⌘5, then completes.
    void setNullStringtoObjectCaptureHotKey(const std::function<void()> &completion);
};
