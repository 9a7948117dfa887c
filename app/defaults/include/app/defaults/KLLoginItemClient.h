#pragma once

#include <QString>

inline const QString kLaunchKelvanoLogin = QStringLiteral("LaunchKelvanoHelperAtLogin");

// Starting the helper at login, as the user set it ("LaunchKelvanoHelperAtLogin"
// 1): an autostart entry of the helper, or of the launcher that starts it
// when the helper is started through the workspace.
//
// Turning it on writes the entry of the one chosen; turning it off removes
// both, so that no entry written under the other choice stays behind.
void addToLoginItems();
void removeFromLoginItems();

class KLLoginItemClient
{
public:
    KLLoginItemClient() = delete;

    // After a fresh installation or an update: the launcher's entry goes and,
    // when the setting asks for it, the chosen entry is written again. Every
    // start then removes the entries earlier versions left.
    static void synchronizeHelperLaunchState();
    static void synchronizeLoginItemState();

    // The autostart identifiers of the helper's and the launcher's entries.
    static QString helperEntryIdentifier();
    static QString launcherEntryIdentifier();
};
