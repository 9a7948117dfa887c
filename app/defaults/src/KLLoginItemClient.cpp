/*
 * Keeps the autostart entries that start the helper at login, either directly or through a
 * launcher program. Adding installs one of the two entries, chosen by KLValue, while removing
 * clears both. After a fresh installation or an update the entry is set up anew from the stored
 * login preference.
 */
#include "app/defaults/KLLoginItemClient.h"

#include "KLPreferencesLogging.h"

#include "app/defaults/SVLaunchAtLoginController.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/system/AutostartEntry.h"

#include <QCoreApplication>

namespace {

const QString kLauncherProgramName = QStringLiteral("PixmosaDaemon");

QString programPath(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

void report(const platform::Error &error)
{
    // A null error means that the operation succeeded; a failure is logged and the caller carries
    // on.
    if (!error.isNull())
        qCWarning(lcPreferences).noquote() << error.localizedDescription();
}

void removeEntry(const QString &identifier)
{
    report(platform::AutostartEntry(identifier).remove());
}

} // namespace

void addToLoginItems()
{
    // One entry is enough: with the launcher installed, the return keeps the helper from getting
    // an entry of its own.
    if (KLValue::shouldLaunchHelperUsingWorkspace()) {
        report(platform::AutostartEntry(KLLoginItemClient::launcherEntryIdentifier())
                   .install(kLauncherProgramName, programPath(kLauncherProgramName)));
        return;
    }
    report(platform::AutostartEntry(KLLoginItemClient::helperEntryIdentifier())
               .install(KLAppInfo::helperAppNameWithoutExtension(), SVLaunchAtLoginController::appURL()));
}

void removeFromLoginItems()
{
    // Both identifiers are cleared without asking which way of launching applies now, so an entry
    // made the other way does not remain.
    removeEntry(KLLoginItemClient::launcherEntryIdentifier());
    removeEntry(KLLoginItemClient::helperEntryIdentifier());
}

QString KLLoginItemClient::helperEntryIdentifier()
{
    return KLAppInfo::helperAppBundleIdentifier();
}

QString KLLoginItemClient::launcherEntryIdentifier()
{
    return KLAppInfo::daemonAppBundleIdentifier();
}

void KLLoginItemClient::synchronizeHelperLaunchState()
{
    const quint64 launchType = KLAppStatus::appStatus().launchType();
    if (launchType == KLLaunchType::FreshInstallation || launchType == KLLaunchType::Update) {
        // Must come before addToLoginItems(), which may install an entry under this same
        // identifier; in the other order the new entry would be removed again.
        removeEntry(launcherEntryIdentifier());
        // Installing again also writes the program's present folder into the entry.
        if (KLUserDefaults::integerForKey(kLaunchKelvanoLogin) == 1)
            addToLoginItems();
    }
    if (!KLValue::isSandboxed())
        synchronizeLoginItemState();
}

void KLLoginItemClient::synchronizeLoginItemState()
{
    SVLaunchAtLoginController controller;
    if (controller.isAppItemFromLoginExist())
        controller.removeAllAppItemsFromLogin();
}
