#include "shared/defaults/KLHotKeyAlertCompletion.h"

#include "shared/defaults/KLHelperHotKeyLink.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/Dispatch.h"

using namespace std::chrono_literals;

void KLHotKeyAlertCompletion::didCompleteHotKeyAlert()
{
    KLAppServices &services = KLAppServices::appServices();
    if (const auto link = services.serviceForKey<KLHelperHotKeyLink>(kCaptureProcessService))
        link->registerHotkeysInHelper();
    if (const auto completion = std::exchange(mCompletionHandler, nullptr))
        completion();
    // The registry holds this object until then, so an entry that is still this
    // one is this one.
    platform::dispatchAfter(100ms, [self = static_cast<const KLService *>(this)] {
        KLAppServices &registry = KLAppServices::appServices();
        if (registry.serviceObjectForKey(kHotKeyAlertService).get() == self)
            registry.unregisterService(kHotKeyAlertService);
    });
}
