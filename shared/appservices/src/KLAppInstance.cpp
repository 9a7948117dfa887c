#include "shared/appservices/KLAppInstance.h"

const platform::ServedProtocol<KLAppInstance> &KLAppInstance::servedProtocol()
{
    static const auto protocol = platform::ServedProtocol<KLAppInstance>(QStringLiteral("KLAppInstance"))
                                     .add(QStringLiteral("setEnabled:"), &KLAppInstance::setEnabled)
                                     .add(QStringLiteral("setEnabledToolbar:"), &KLAppInstance::setEnabledToolbar)
                                     .add(QStringLiteral("activateIgnoringOtherApps"),
                                          &KLAppInstance::activateIgnoringOtherApps);
    return protocol;
}
