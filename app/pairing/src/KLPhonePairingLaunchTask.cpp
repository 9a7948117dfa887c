/*
 * Registers a launch step that creates the phone pairing service and hands it to the app services
 * under its key, then reports completion.
 */
#include "app/pairing/KLPhonePairingService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLLaunchTriggerInterface.h"

#include "platform/foundation/ClassRegistry.h"

namespace {

// The launch step that starts following the pairing setting, once the
// library is open.
class KLPhonePairingLaunchTask : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        KLAppServices &services = KLAppServices::appServices();
        // A repeated trigger finds the service registered and makes no second one, which would
        // follow the setting and publish alongside the first.
        if (!services.serviceObjectForKey(kPhonePairingService))
            services.registerServiceObject(std::make_shared<KLPhonePairingService>(), kPhonePairingService);
        completion();
    }
    bool shouldDisableToolbar() const override { return false; }
};

} // namespace

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLPhonePairingLaunchTask, "KLPhonePairingLaunchTask");
