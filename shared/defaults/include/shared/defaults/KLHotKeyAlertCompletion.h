#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"
#include "shared/appservices/KLService.h"

// Waits, registered under "HotKeyAlertService", for the helper's hot-key
// alert to be done, and then completes the launch trigger that asked for it.
class KLHotKeyAlertCompletion : public KLService
{
public:
    explicit KLHotKeyAlertCompletion(KLLaunchTriggerInterface::Completion completion)
        : mCompletionHandler(std::move(completion))
    {
    }

    // Has the helper register the hot keys, calls the kept completion (once,
    // however often the alert reports), and 0.1 s later on the main thread
    // leaves the registry.
    void didCompleteHotKeyAlert();

private:
    KLLaunchTriggerInterface::Completion mCompletionHandler;
};
