/*
 * Gathers the autostart entries that bear the helper's name, apart from the program's own two, and
 * removes them on request.
 */
#include "app/defaults/SVLaunchAtLoginController.h"

#include "KLPreferencesLogging.h"

#include "app/defaults/KLLoginItemClient.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/system/AutostartEntry.h"

#include <QCoreApplication>

SVLaunchAtLoginController::SVLaunchAtLoginController()
{
    const QStringList own { KLLoginItemClient::helperEntryIdentifier(), KLLoginItemClient::launcherEntryIdentifier() };
    for (const QString &identifier : platform::AutostartEntry::identifiersWithName(KLAppInfo::helperAppNameWithoutExtension())) {
        if (!own.contains(identifier))
            mLoginItems << identifier;
    }
}

void SVLaunchAtLoginController::removeAllAppItemsFromLogin()
{
    // The list is emptied before the loop, so a second call finds nothing to do. An entry that
    // fails to go is logged and the rest are still tried.
    for (const QString &identifier : std::exchange(mLoginItems, {})) {
        const platform::Error error = platform::AutostartEntry(identifier).remove();
        if (!error.isNull())
            qCWarning(lcPreferences).noquote() << error.localizedDescription();
    }
}

QString SVLaunchAtLoginController::appURL()
{
    // Names the helper beside the running program, without checking that it exists.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + KLAppInfo::helperAppNameWithoutExtension();
}
