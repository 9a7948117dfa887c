#include "app/publishing/KLSendToListTask.h"

#include "app/publishing/KLSendToAppList.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/system/InstalledApplications.h"

#include <QThreadPool>

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLSendToListTask, "KLSendToListTask");

void KLSendToListTask::didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion)
{
    KLAppServices &services = KLAppServices::appServices();
    // The launch lets go of this trigger once it has completed; the work
    // goes on in a task of its own, which the registry holds meanwhile.
    const auto self = std::make_shared<KLSendToListTask>();
    services.registerServiceObject(self, kSendToListTaskService);
    self->mImageAppList = KLImageSendToAppList::sendToAppList();
    self->mVideoAppList = KLVideoSendToAppList::sendToAppList();
    self->mMixedAppList = KLMixedSendToList::sendToAppList();
    // The desktop entries are read on a thread of the pool; the lists are
    // built from them back on the main thread, each at once.
    QThreadPool::globalInstance()->start([self] {
        QList<platform::InstalledApplication> installed = platform::InstalledApplications::applications();
        platform::dispatchMain([self, installed = std::move(installed)] { self->generateSendtoAppList(installed); });
    });
    completion();
}

void KLSendToListTask::generateSendtoAppList(const QList<platform::InstalledApplication> &installed)
{
    mImageAppList->generateList(installed);
    mVideoAppList->generateList(installed);
    mMixedAppList->generateList(installed);
    KLAppServices::appServices().unregisterService(kSendToListTaskService);
}
