#include "app/shell/KLHelperLaunchTask.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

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
    // The virtual audio device is loaded by the recording that needs it, so
    // nothing is offered again here and the helper needs no second start.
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
