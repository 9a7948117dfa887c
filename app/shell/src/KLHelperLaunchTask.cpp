#include "app/shell/KLHelperLaunchTask.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLHelperLaunchTask, "KLHelperLaunchTask");

namespace {

void runOnce(KLLaunchTriggerInterface::Completion &pending)
{
    if (KLLaunchTriggerInterface::Completion completion = std::exchange(pending, {}))
        completion();
}

} // namespace

void KLHelperLaunchTask::didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion)
{
    if (KLAudioDriverHandler::isDriverInstalled())
        KLAudioDriverHandler::prepare();
    *mCompletionHandler = std::move(completion);
    launchHelper([pending = mCompletionHandler] { runOnce(*pending); });
}

void KLHelperLaunchTask::launchHelper(std::function<void()> linked)
{
    const auto link = KLAppServices::appServices().serviceForKey<KLCaptureAndRecordProcessHandler>(kCaptureProcessService);
    if (!link) {
        linked();
        return;
    }
    link->launch().launchProcessWithCompletion(std::move(linked));
}

void KLHelperLaunchTask::kl_markCompletion()
{
    runOnce(*mCompletionHandler);
}
