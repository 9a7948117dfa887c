/*
 * Calls a process-wide callback once kDelay has passed after a request, provided the requested
 * layout is still the active one by then.
 */
#include "app/mainwindow/KLLayoutTutorialScheduler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"

namespace {

KLLayoutTutorialScheduler::Scheduler &installedScheduler()
{
    static KLLayoutTutorialScheduler::Scheduler scheduler;
    return scheduler;
}

} // namespace

KLLayoutTutorialScheduler::KLLayoutTutorialScheduler(platform::Clock &clock) : mTicker(clock)
{
}

void KLLayoutTutorialScheduler::setScheduler(Scheduler scheduler)
{
    installedScheduler() = std::move(scheduler);
}

void KLLayoutTutorialScheduler::request(qint32 layout, bool force)
{
    if (!installedScheduler())
        return;
    mTicker.start(kDelay, [this, layout, force] {
        // Stopped on the first tick, so one request leads to one call at most.
        mTicker.stop();
        const auto main = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
        // The callback is tested again because setScheduler may have emptied it during the delay.
        if (main && main->activeLayout() == layout && installedScheduler())
            installedScheduler()(layout, force);
    });
}
