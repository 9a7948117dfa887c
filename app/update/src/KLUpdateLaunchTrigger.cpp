#include "app/update/KLUpdateHandler.h"

#include "shared/appservices/KLLaunchTriggerInterface.h"

#include "platform/foundation/ClassRegistry.h"

namespace {

// The launch step of the update handler: it makes and registers the handler,
// which starts its schedule when the user lets it; the launch does not wait
// for any check.
class KLUpdateLaunchTrigger : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        KLUpdateHandler::sharedHandler()->didTriggerAppLaunch();
        completion();
    }
    bool shouldDisableToolbar() const override { return true; }
};

} // namespace

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLUpdateLaunchTrigger, "KLUpdateHandler");
