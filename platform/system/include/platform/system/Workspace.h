#pragma once

#include "platform/foundation/Error.h"

#include <QUrl>
#include <memory>

namespace platform {

inline const QString kWorkspaceErrorDomain = QStringLiteral("pixmosa.platform.Workspace");

enum WorkspaceErrorCode : qint64 {
    kWorkspaceCannotOpen = 1,        // no program of the desktop took the address
    kWorkspaceNoSettingsProgram = 2, // the desktop has no settings program for the panel
};

// The desktop's settings panels the programs send the user to.
enum class SettingsPanel {
    // Input and output devices and their levels (the sound server's).
    Sound,
};

// Hands addresses and settings over to the desktop: a web page to the browser,
// a mailto: address to the mail program (xdg-open's choice), a settings panel
// to the desktop's settings program. Tests install their own (setShared).
class Workspace
{
public:
    virtual ~Workspace() = default;

    virtual Error openURL(const QUrl &url) = 0;
    // Whether openSettings() can open the panel in this session.
    virtual bool canOpenSettings(SettingsPanel panel) const = 0;
    virtual Error openSettings(SettingsPanel panel) = 0;

    // The desktop's; replaced by setShared (nullptr puts the desktop's back).
    static Workspace &shared();
    static void setShared(std::unique_ptr<Workspace> workspace);
};

// The desktop's handlers: QDesktopServices for addresses; GNOME's, KDE's or
// the sound server's own settings program, the first found in PATH, for the
// sound settings, started with an argument vector.
class DesktopWorkspace final : public Workspace
{
public:
    Error openURL(const QUrl &url) override;
    bool canOpenSettings(SettingsPanel panel) const override;
    Error openSettings(SettingsPanel panel) override;
};

} // namespace platform
