/*
 * Decides which range of tutorial steps suits a layout and runs at most one tutorial at a time. A
 * request goes from the layout and media type through the seen flags to a step range, then to
 * startTutorial(), which refuses while the application is busy. The running controller is owned by
 * one shared pointer in this file, and that pointer is released on a later turn of the main loop
 * after the tutorial has completed.
 */
#include "app/tutorial/KLTutorialStarter.h"

#include "app/tutorial/KLAppTutorialController.h"
#include "app/tutorial/KLTutorialFlags.h"
#include "app/tutorial/KLTutorialWindowParts.h"

#include "app/mainwindow/KLMainWindowLayoutHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"

#include <optional>

namespace {

std::shared_ptr<KLAppTutorialController> &running()
{
    static std::shared_ptr<KLAppTutorialController> controller;
    return controller;
}

// Any one of these bits in the status is enough to refuse a tutorial.
constexpr qint32 kBusyBits = KLAppStatus::Capture | KLAppStatus::PrepareRecording | KLAppStatus::Recording
    | KLAppStatus::RecordingSession | KLAppStatus::Publishing | KLAppStatus::PublishingContinues
    | KLAppStatus::ExternalDeviceRecording;

} // namespace

bool KLTutorialStarter::mayStartTutorial()
{
    const KLAppStatus &status = KLAppStatus::appStatus();
    return !running() && !status.tutorialMode() && !(status.getAppStatus() & kBusyBits)
        && !KLAppStatus::hasOwnModalWindow() && !KLAppStatus::hasOwnAttachedSheet();
}

bool KLTutorialStarter::startTutorial(int startStep, int endStep, Completion completion)
{
    return startTutorial(startStep, endStep, std::move(completion), std::make_unique<KLMainWindowTutorialParts>(),
                         platform::Clock::steady());
}

bool KLTutorialStarter::startTutorial(int startStep, int endStep, Completion completion,
                                      std::unique_ptr<KLTutorialWindowParts> parts, platform::Clock &clock)
{
    // On either false return the completion is not called, and running() stays as it was.
    if (!mayStartTutorial())
        return false;
    auto controller = std::make_shared<KLAppTutorialController>(std::move(parts), clock);
    controller->setSteps(startStep, endStep);
    if (!controller->configureAppTutorialController())
        return false;
    // Stored before execution begins, so the controller has an owner even if the handler is called
    // at once.
    running() = controller;
    // The handler is given to the controller itself, so a strong reference in it could form a
    // cycle that keeps the controller alive.
    const std::weak_ptr<KLAppTutorialController> weak = controller;
    controller->executeWithCompletionHandler([weak, completion = std::move(completion)] {
        if (completion)
            completion();
        // Stopping and releasing wait for the main queue, so the controller is not destroyed
        // inside its own call to the handler. Until then running() is still set, and a completion
        // that tries to start another tutorial at once gets false.
        platform::dispatchMain([weak] {
            const auto ended = weak.lock();
            if (!ended)
                return;
            ended->stopTutorial();
            // Clears the slot only if it still holds this controller, so a different one stored
            // there is kept.
            if (running() == ended)
                running().reset();
        });
    });
    return true;
}

std::shared_ptr<KLAppTutorialController> KLTutorialStarter::runningTutorial()
{
    return running();
}

std::optional<KLTutorialStarter::StepRange> KLTutorialStarter::tutorialForLayout(qint32 layout, bool force,
                                                                                 qint32 mediaType)
{
    const auto unseen = [force](KLTutorialFlags::Flag flag) { return force || !KLTutorialFlags::isSet(flag); };
    if (layout == KLMainLayout::kWebCaptureLayout)
        return unseen(KLTutorialFlags::WebBrowser) ? std::optional(StepRange { 11, 13 }) : std::nullopt;
    if (layout != KLMainLayout::kEditLayout)
        return unseen(KLTutorialFlags::Organizer) ? std::optional(StepRange { 0, 6 }) : std::nullopt;
    if (mediaType == 0)
        return unseen(KLTutorialFlags::ImageEdit) ? std::optional(StepRange { 7, 10 }) : std::nullopt;
    if (mediaType != 1)
        return std::nullopt;
    // A forced request is always answered here with 14 to 23. The shorter range 20 to 23 is
    // therefore only for an unforced request where VideoEdit is set but VideoEditAudio is not.
    if (unseen(KLTutorialFlags::VideoEdit))
        return StepRange { 14, 23 };
    if (!KLTutorialFlags::isSet(KLTutorialFlags::VideoEditAudio))
        return StepRange { 20, 23 };
    return std::nullopt;
}

void KLTutorialStarter::invokeTutorial()
{
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainWindowLayoutHandler>(kMainLayoutService);
    executeTutorialForLayout(layout ? layout->activeLayout() : KLMainLayout::kOrganizerLayout, true);
}

void KLTutorialStarter::executeTutorialForLayout(qint32 layout, bool force)
{
    const auto main = KLAppServices::appServices().serviceForKey<KLMainWindowLayoutHandler>(kMainLayoutService);
    // Without a layout service the media type is -1, which matches no tutorial in the edit layout.
    const qint32 mediaType = main ? main->activeDocumentMediaType() : -1;
    if (const std::optional<StepRange> range = tutorialForLayout(layout, force, mediaType))
        startTutorial(range->start, range->end);
}
