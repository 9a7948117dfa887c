#include "shared/defaults/KLHotkeyConfigHandler.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/defaults/KLDefaultsStrings.h"
#include "shared/defaults/KLHelperHotKeyLink.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyAlertCompletion.h"
#include "shared/defaults/KLHotKeyLaunchChecks.h"
#include "shared/defaults/KLUserDefaults.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLHotkeyConfigHandler, "KLHotkeyConfigHandler");

void KLHotkeyConfigHandler::didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion)
{
    Q_UNUSED(info);
    const bool firstLaunchOfBuild = KLHotKeyLaunchChecks::isFirstLaunchOfBuild();
    if (firstLaunchOfBuild)
        checkStringtoObjectCaptureHotKey();
    KLAppServices &registry = KLAppServices::appServices();
    const auto link = registry.serviceForKey<KLHelperHotKeyLink>(kCaptureProcessService);
    if (KLAppInfo::supportsHotKeyOverriding() && firstLaunchOfBuild && link) {
        // Registered before asking, since the answer may come during the request.
        registry.registerServiceObject(std::make_shared<KLHotKeyAlertCompletion>(completion), kHotKeyAlertService);
        if (link->showHotKeyAlert())
            return;
        registry.unregisterService(kHotKeyAlertService);
    }
    if (link)
        link->registerHotkeysInHelper();
    completion();
}

void KLHotkeyConfigHandler::checkStringtoObjectCaptureHotKey()
{
    KLUserDefaults::setBool(true, KLHotKeyLaunchChecks::kHotKeyAlteredKey);
    const std::optional<KLHotKeyTable> table = KLHotKeyTable::stored();
    if (table && !table->isEmpty()
        && table->checkWhetherSameHotKeyExists(KLHotKeyLaunchChecks::kObjectCaptureKeyCode, KLHotKeyLaunchChecks::kControlCommand, KLHotKeyActions::kObjectCapture))
        putUpHotKeyExistsAlert();
}

void KLHotkeyConfigHandler::putUpHotKeyExistsAlert()
{
    KLAlertRequest alert;
    alert.messageText = localizedDefaultsString(QStringLiteral("Unable to set Ctrl+Cmd+5 as Hotkey"));
    alert.defaultButton = localizedDefaultsString(QStringLiteral("OK"));
    alert.informativeText = localizedDefaultsString(
        QStringLiteral("We couldn\u2019t set Ctrl+Cmd+5 as Hotkey to perform window capture as you have already used "
                       "it for some other case. Please set some other option as hotkey."));
    KLAlertPresenter::show(alert);
}
