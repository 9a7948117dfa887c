#include "app/shell/KLHelperLaunchTask.h"

#include "KLShellLogging.h"

#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLHelperLaunchTask, "KLHelperLaunchTask");

void KLHelperLaunchTask::didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion)
{
    if (KLAudioDriverHandler::isDriverInstalled())
        KLAudioDriverHandler::prepare();
    mCompletionHandler = std::move(completion);
    qCInfo(lcShell).noquote() << "the helper application is not started: the link to it is not yet available";
    kl_markCompletion();
}

void KLHelperLaunchTask::kl_markCompletion()
{
    if (Completion completion = std::exchange(mCompletionHandler, {}))
        completion();
}
