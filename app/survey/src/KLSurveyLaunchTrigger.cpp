#include "app/survey/KLSurveyAction.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchTriggerInterface.h"

#include "platform/foundation/ClassRegistry.h"

namespace {

// The survey's launch step: the schedule object is made and, as a member of
// the notification services, stays after the step; the launch goes on at once.
class KLSurveyLaunchTrigger : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        KLSurveyAction::make()->handleLaunch(KLAppStatus::appStatus().launchType());
        completion();
    }
    bool shouldDisableToolbar() const override { return true; }
};

} // namespace

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLSurveyLaunchTrigger, "KLSurveyAction");
