#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"

// The launch trigger that offers the virtual audio device (when it is
// installed), starts the helper application and connects to it through the
// link's handler registered under "CaptureProcessService", completing once
// the link is up (or the attempts ran out); at once without a handler.
// Registered as "KLHelperLaunchTask" with the launch triggers.
class KLHelperLaunchTask : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return true; }

    // Runs the kept completion once; later calls do nothing.
    void kl_markCompletion();

private:
    Completion mCompletionHandler;
};
