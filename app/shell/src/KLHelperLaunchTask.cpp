#include "app/shell/KLHelperLaunchTask.h"

#include "KLShellLogging.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLHelperLaunchTask, "KLHelperLaunchTask");

void KLHelperLaunchTask::didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion)
{
    if (KLAudioDriverHandler::isDriverInstalled())
        KLAudioDriverHandler::prepare();
    mCompletionHandler = std::move(completion);
    const auto link = KLAppServices::appServices().serviceForKey<KLCaptureAndRecordProcessHandler>(kCaptureProcessService);
    if (!link) {
        kl_markCompletion();
        return;
    }
    // The trigger may be gone when the link is made: the completion is carried, not the trigger.
    link->launchProcessWithCompletion([completion = std::exchange(mCompletionHandler, {})] { completion(); });
}

void KLHelperLaunchTask::kl_markCompletion()
{
    if (Completion completion = std::exchange(mCompletionHandler, {}))
        completion();
}
