/*
 * Asks whether to restart with another library and, on a yes, stores the new package location,
 * runs the caller's last step and relaunches, in that order.
 */
#include "app/defaults/KLLibrarySwitch.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceStrings.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserPreferences.h"

// The default pair is the modal alert and the application's own restart; the other constructor
// takes replacements for both.
KLLibrarySwitch::KLLibrarySwitch()
    : KLLibrarySwitch([](const KLAlertRequest &request) { return askPreferenceQuestion(request); }, &KLUserPreferences::restartApplication)
{
}

KLLibrarySwitch::KLLibrarySwitch(Question ask, Relaunch relaunch)
    : mAsk(std::move(ask)), mRelaunch(std::move(relaunch))
{
}

bool KLLibrarySwitch::restartWithLibrary(const QString &packagePath, const std::function<void()> &beforeRestart) const
{
    const QString app = KLAppInfo::appName();
    const KLAlertRequest question = preferenceQuestion(formattedPreferenceString(QStringLiteral("Restart_App_Title"), { app }),
                                                       formattedPreferenceString(QStringLiteral("Restart_App_Message"), { app }),
                                                       localizedPreferenceString(QStringLiteral("Restart_Now")),
                                                       localizedPreferenceString(QStringLiteral("Cancel")));
    // On a refusal nothing has been stored or run yet, so the present library stays in use.
    if (!mAsk(question))
        return false;
    // Written before the two calls below, so that both the caller's step and the relaunch come
    // after the new location is set.
    KLAppInfo::updatePackageLocation(packagePath);
    if (beforeRestart)
        beforeRestart();
    mRelaunch();
    return true;
}
