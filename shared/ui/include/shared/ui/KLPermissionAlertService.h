#pragma once

#include "shared/appservices/KLService.h"
#include "shared/ui/KLPermissionUI.h"

#include <functional>
#include <memory>

// The entry point of the permission guidance: recording, capture and device
// code ask it to explain an access the desktop did not give. It shows one
// guidance window at a time and calls the newest caller back, once, with true
// when the window has closed. Registered under kPermissonAlertService.
class KLPermissionAlertService : public KLService, public KLPermissionUIDelegate
{
public:
    using Completion = std::function<void(bool closed)>;

    // The registered service; a new one, registered, when there is none.
    static std::shared_ptr<KLPermissionAlertService> permissionAlertServiceHandler();

    // Shows the window of the session; while one is shown, brings it forward
    // with its content and keeps only the newest completion. A session type
    // that has no window shows nothing and is answered at once with false.
    void startAlertSession(qint32 sessionType, qint32 mediaType, qint32 trigger, Completion completion);
    // Takes the window down; the completion, if any, is called with true.
    void stopAlertSession();
    void windowDidClose() override;

    KLPermissionUI *permissionUIController() const { return mPermissionUIController.get(); }

private:
    std::unique_ptr<KLPermissionUI> mPermissionUIController;
    Completion mCompletionHandler;
};
