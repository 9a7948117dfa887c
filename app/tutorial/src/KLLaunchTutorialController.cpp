#include "app/tutorial/KLTutorialStarter.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchTriggerInterface.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Clock.h"

#include <QCoreApplication>

namespace {

constexpr std::chrono::milliseconds kLibraryShownDelay { 1000 };

// The launch step that shows the library's tutorial on the program's very
// first launch, a second after the launch, when the window shows the library.
// It completes once the tutorial has ended, or at once when none runs.
class KLLaunchTutorialController : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        if (KLAppStatus::appStatus().launchType() != KLLaunchType::FreshInstallation) {
            completion();
            return;
        }
        platform::Clock::steady().after(kLibraryShownDelay, QCoreApplication::instance(),
                                        [completion = std::move(completion)] {
                                            const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(
                                                kMainLayoutService);
                                            const bool library = layout
                                                && layout->activeLayout() == KLMainLayout::kOrganizerLayout;
                                            if (!library || !KLTutorialStarter::startTutorial(0, 6, completion))
                                                completion();
                                        });
    }
    bool shouldDisableToolbar() const override { return true; }
};

} // namespace

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLLaunchTutorialController, "KLLaunchTutorialController");
