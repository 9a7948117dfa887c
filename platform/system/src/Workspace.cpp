/*
 * Opens addresses and the sound settings with the desktop's own programs. Callers reach it through
 * Workspace::shared(), which makes a DesktopWorkspace at first use unless setShared() has put in
 * another; a mutex guards the pointer. Failures come back as errors of the workspace's domain.
 */
#include "platform/system/Workspace.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

#include <mutex>

namespace platform {

namespace {

std::mutex gWorkspaceMutex;
std::unique_ptr<Workspace> gWorkspace;

struct SettingsProgram
{
    QString program;
    QStringList arguments;
};

// The first settings program of the sound settings that is installed.
std::optional<SettingsProgram> soundSettingsProgram()
{
    const SettingsProgram candidates[] = {
        { QStringLiteral("gnome-control-center"), { QStringLiteral("sound") } },
        { QStringLiteral("systemsettings"), { QStringLiteral("kcm_pulseaudio") } },
        { QStringLiteral("pavucontrol"), {} },
    };
    // The order is the preference. Without gnome-control-center but with systemsettings installed,
    // the result is the full path of systemsettings with the argument kcm_pulseaudio.
    for (const SettingsProgram &candidate : candidates) {
        const QString path = QStandardPaths::findExecutable(candidate.program);
        if (!path.isEmpty())
            return SettingsProgram { path, candidate.arguments };
    }
    return std::nullopt;
}

} // namespace

Workspace &Workspace::shared()
{
    const std::lock_guard lock(gWorkspaceMutex);
    if (!gWorkspace)
        gWorkspace = std::make_unique<DesktopWorkspace>();
    return *gWorkspace;
}

// The workspace held before is destroyed, so references from shared() must be out of use by then.
// Null brings the default back at the next shared().
void Workspace::setShared(std::unique_ptr<Workspace> workspace)
{
    const std::lock_guard lock(gWorkspaceMutex);
    gWorkspace = std::move(workspace);
}

Error DesktopWorkspace::openURL(const QUrl &url)
{
    if (url.isValid() && QDesktopServices::openUrl(url))
        return {};
    return Error::make(kWorkspaceErrorDomain, kWorkspaceCannotOpen,
                       QStringLiteral("No program opened %1").arg(url.toString()));
}

bool DesktopWorkspace::canOpenSettings(SettingsPanel) const
{
    // The panel is not looked at: the answer is about the sound settings.
    return soundSettingsProgram().has_value();
}

Error DesktopWorkspace::openSettings(SettingsPanel)
{
    const std::optional<SettingsProgram> settings = soundSettingsProgram();
    // Searched for again rather than remembered from canOpenSettings(), so a program removed in
    // between gives an error. Success means that the program started, as it is not waited for.
    if (settings && QProcess::startDetached(settings->program, settings->arguments))
        return {};
    return Error::make(kWorkspaceErrorDomain, kWorkspaceNoSettingsProgram,
                       QStringLiteral("The desktop has no sound settings program"));
}

} // namespace platform
