#include "app/defaults/KLLibrarySwitch.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceStrings.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/ui/NSAlertExtension.h"

#include <QMessageBox>

namespace {

bool askModally(const KLAlertRequest &request)
{
    auto alert = NSAlertExtension::klAlertWithMessageText(request.messageText, request.defaultButton,
                                                          request.alternateButton, request.otherButton,
                                                          request.informativeText);
    return NSAlertExtension::runModal(*alert) == NSAlertExtension::kAlertFirstButtonReturn;
}

} // namespace

KLLibrarySwitch::KLLibrarySwitch()
    : KLLibrarySwitch(&askModally, &KLUserPreferences::restartApplication)
{
}

KLLibrarySwitch::KLLibrarySwitch(Question ask, Relaunch relaunch)
    : mAsk(std::move(ask))
    , mRelaunch(std::move(relaunch))
{
}

bool KLLibrarySwitch::restartWithLibrary(const QString &packagePath, const std::function<void()> &beforeRestart) const
{
    const QString app = KLAppInfo::appName();
    const KLAlertRequest question =
        preferenceQuestion(formattedPreferenceString(QStringLiteral("Restart_App_Title"), {app}),
                           formattedPreferenceString(QStringLiteral("Restart_App_Message"), {app}),
                           localizedPreferenceString(QStringLiteral("Restart_Now")),
                           localizedPreferenceString(QStringLiteral("Cancel")));
    if (!mAsk(question))
        return false;
    KLAppInfo::updatePackageLocation(packagePath);
    if (beforeRestart)
        beforeRestart();
    mRelaunch();
    return true;
}
