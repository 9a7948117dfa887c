/*
 * Runs at most one permission window at a time for the whole application and tells the caller's
 * completion handler when it is over. The shared instance is made on first use and found again
 * through the service registry. A session ends through stopAlertSession, which the window's close
 * also reaches.
 */
#include "shared/ui/KLPermissionAlertService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/Dispatch.h"

std::shared_ptr<KLPermissionAlertService> KLPermissionAlertService::permissionAlertServiceHandler()
{
    KLAppServices &services = KLAppServices::appServices();
    if (auto service = services.serviceForKey<KLPermissionAlertService>(kPermissonAlertService))
        return service;
    auto service = std::make_shared<KLPermissionAlertService>();
    services.registerServiceObject(service, kPermissonAlertService);
    return service;
}

void KLPermissionAlertService::startAlertSession(qint32 sessionType, qint32 mediaType, qint32 trigger,
                                                 Completion completion)
{
    mCompletionHandler = std::move(completion);
    if (mPermissionUIController) {
        // The window shown stays as it is.
        if (QWidget *window = mPermissionUIController->shownWindow()) {
            window->raise();
            window->activateWindow();
        }
        return;
    }
    auto controller = std::make_unique<KLPermissionUI>();
    controller->setDelegate(this);
    controller->setSessionType(sessionType);
    controller->setMediaType(mediaType);
    controller->setPermissionTrigger(trigger);
    // A session type without a window is answered with false at once, and the local controller is
    // destroyed on return.
    if (!controller->showWindow()) {
        // No window for this session: nothing waits for one.
        if (Completion done = std::exchange(mCompletionHandler, {}))
            done(false);
        return;
    }
    mPermissionUIController = std::move(controller);
}

// Deletion is deferred because this can run inside the controller's own event filter. The handler
// is emptied before it is called, so it runs once and may start a new session.
void KLPermissionAlertService::stopAlertSession()
{
    // The window is closing now: the controller goes once that is done.
    if (KLPermissionUI *controller = mPermissionUIController.release())
        platform::dispatchMain([controller] { delete controller; });
    if (Completion done = std::exchange(mCompletionHandler, {}))
        done(true);
}

void KLPermissionAlertService::windowDidClose()
{
    stopAlertSession();
}
