#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"

// The launch trigger that has the helper register the hot keys. On the first
// launch of a build it warns when another action already uses ⌃⌘5, the new
// window-capture hot key, and, since this build lets hot keys override the
// system's shortcuts, first has the helper show its hot-key alert: the
// trigger completes when the helper reports the alert done
// (KLHotKeyAlertCompletion), or at once when the request cannot reach the
// helper. Registered as "KLHotkeyConfigHandler" with the launch triggers.
class KLHotkeyConfigHandler : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return true; }

    // Marks "HotKeyAltered" and shows the collision alert when an action other
    // than "Object Capture" uses ⌃⌘5; the table is not changed.
    void checkStringtoObjectCaptureHotKey();
    // The collision alert, modal; it only informs.
    void putUpHotKeyExistsAlert();
};
