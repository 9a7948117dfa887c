#include "shared/appservices/KLAlertQueue.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAppStatus.h"

#include "platform/foundation/Dispatch.h"

#include <algorithm>

namespace {

// The status bits that hold alerts back: capture, preparing a recording,
// recording and recording session. Publishing and device recording do not.
constexpr qint32 kBusyBits = KLAppStatus::Capture | KLAppStatus::PrepareRecording | KLAppStatus::Recording
    | KLAppStatus::RecordingSession;

} // namespace

KLAlertQueue &KLAlertQueue::sharedAlertQueue()
{
    static KLAlertQueue queue([](std::chrono::milliseconds delay, std::function<void()> block) {
        platform::dispatchAfter(delay, std::move(block));
    });
    return queue;
}

KLAlertQueue::KLAlertQueue(Scheduler scheduler) : mScheduler(std::move(scheduler))
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const auto wakeUp = [this](const platform::Notification &) { schedule(kWakeUpDelay, &KLAlertQueue::requestProcessing); };
    mStatusObserver = center.addObserver(kAppStatusChangeNotification, wakeUp);
    mValidatorObserver = center.addObserver(kActionItemValidateONNotification, wakeUp);
}

void KLAlertQueue::schedule(std::chrono::milliseconds delay, void (KLAlertQueue::*step)())
{
    mScheduler(delay, [this, alive = std::weak_ptr<bool>(mAlive), step] {
        if (alive.lock())
            (this->*step)();
    });
}

void KLAlertQueue::addAlert(const AlertPtr &alert)
{
    if (!alert)
        return;
    {
        const std::lock_guard lock(mMutex);
        if (holdsSameAs(*alert))
            return;
        mQueuedAlerts.append(alert);
    }
    requestProcessing();
}

bool KLAlertQueue::holdsSameAs(const KLQueueableAlertProtocol &alert) const
{
    const QString sameness = alert.sameness();
    if (sameness.isEmpty())
        return false;
    if (mProcessingAlert && mProcessingAlert->sameness() == sameness)
        return true;
    return std::any_of(mQueuedAlerts.cbegin(), mQueuedAlerts.cend(),
                       [&](const AlertPtr &queued) { return queued->sameness() == sameness; });
}

bool KLAlertQueue::hasPendingAlerts() const
{
    const std::lock_guard lock(mMutex);
    return !mQueuedAlerts.isEmpty();
}

KLAlertQueue::AlertPtr KLAlertQueue::processingAlert() const
{
    const std::lock_guard lock(mMutex);
    return mProcessingAlert;
}

void KLAlertQueue::requestProcessing()
{
    // The status and the validator read windows and the link: only the main
    // thread looks at them.
    schedule(std::chrono::milliseconds(0), &KLAlertQueue::processIfAllowed);
}

bool KLAlertQueue::shouldWaitForStateChange() const
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (KLAppStatus::appStatus().getAppStatus() & 0xff & kBusyBits)
        return true;
    return !KLActionItemValidator::actionItemValidator()->shouldValidateActionItems();
}

void KLAlertQueue::processIfAllowed()
{
    {
        const std::lock_guard lock(mMutex);
        if (mQueuedAlerts.isEmpty() || mProcessingAlert)
            return;
    }
    if (shouldWaitForStateChange())
        return;
    processQueuedAlert();
}

void KLAlertQueue::processQueuedAlert()
{
    AlertPtr alert;
    {
        const std::lock_guard lock(mMutex);
        alert = mQueuedAlerts.first();
        mQueuedAlerts.removeAll(alert);
        mProcessingAlert = alert;
    }
    alert->showAlert();
    schedule(kPollInterval, &KLAlertQueue::processNextQueuedAlert);
}

void KLAlertQueue::processNextQueuedAlert()
{
    AlertPtr alert = processingAlert();
    if (alert && !alert->isComplete()) {
        schedule(kPollInterval, &KLAlertQueue::processNextQueuedAlert);
        return;
    }
    {
        const std::lock_guard lock(mMutex);
        mProcessingAlert.reset();
    }
    requestProcessing();
}
