#include "shared/appservices/KLAppInstance.h"

#include "shared/appservices/KLAppStatus.h"

const platform::ServedProtocol<KLAppInstance> &KLAppInstance::servedProtocol()
{
    static const auto protocol = platform::ServedProtocol<KLAppInstance>(QStringLiteral("KLAppInstance"))
                                     .add(QStringLiteral("setEnabled:"), &KLAppInstance::setEnabled)
                                     .add(QStringLiteral("setEnabledToolbar:"), &KLAppInstance::setEnabledToolbar)
                                     .add(QStringLiteral("activateIgnoringOtherApps"),
                                          &KLAppInstance::activateIgnoringOtherApps)
                                     .add(QStringLiteral("hasModalWindow"), &KLAppInstance::hasModalWindow)
                                     .add(QStringLiteral("hasAttachedSheet"), &KLAppInstance::hasAttachedSheet)
                                     .add(QStringLiteral("tutorialMode"), &KLAppInstance::tutorialMode);
    return protocol;
}

bool KLAppInstance::hasModalWindow() const
{
    return KLAppStatus::hasOwnModalWindow();
}

bool KLAppInstance::hasAttachedSheet() const
{
    return KLAppStatus::hasOwnAttachedSheet();
}

bool KLAppInstance::tutorialMode() const
{
    return KLAppStatus::appStatus().tutorialMode();
}
