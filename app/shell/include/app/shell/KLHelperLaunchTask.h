#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"

#include <memory>

// The launch trigger that offers the virtual audio device (when it is
// installed), starts the helper application and connects to it through the
// link's handler registered under "CaptureProcessService", completing once
// the link is up (or the attempts ran out); at once without a handler. The
// completion runs once however often the link calls back, also after the
// trigger is gone. Registered as "KLHelperLaunchTask" with the launch
// triggers.
class KLHelperLaunchTask : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return true; }

    // Runs the kept completion once; later calls do nothing.
    void kl_markCompletion();

protected:
    // Starts and connects the helper; linked runs when the link is up.
    virtual void launchHelper(std::function<void()> linked);

private:
    // Shared with the callback handed to the link, which may outlive the trigger.
    std::shared_ptr<Completion> mCompletionHandler = std::make_shared<Completion>();
};
