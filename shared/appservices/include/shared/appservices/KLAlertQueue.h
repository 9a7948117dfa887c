#pragma once

#include "shared/appservices/KLQueueableAlertProtocol.h"

#include "platform/foundation/NotificationCenter.h"

#include <QList>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

// Shows alerts one at a time, in the order they were added, and only while
// the program is idle: no capture, recording being prepared, recording or
// recording session (status bits 0x02, 0x20, 0x40, 0x80), and user actions
// allowed (KLActionItemValidator). An alert that is shown is polled every
// second until it has ended; the next one follows at that poll. When the
// status changes or actions become allowed again, the queue looks again 5
// seconds later.
//
// An alert the same as one waiting or shown (KLQueueableAlertProtocol::
// sameness()) is dropped when it is added: the user never sees one alert
// twice at a time.
//
// Alerts may be added from any thread; every decision, and every alert, runs
// on the main thread. One queue per program (sharedAlertQueue()); tests make
// their own with a scheduler they drive.
class KLAlertQueue
{
public:
    using AlertPtr = std::shared_ptr<KLQueueableAlertProtocol>;
    // Runs the block on the main thread once the delay has passed.
    using Scheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> block)>;

    static constexpr std::chrono::milliseconds kPollInterval { 1000 };
    static constexpr std::chrono::milliseconds kWakeUpDelay { 5000 };

    static KLAlertQueue &sharedAlertQueue();

    explicit KLAlertQueue(Scheduler scheduler);
    KLAlertQueue(const KLAlertQueue &) = delete;
    KLAlertQueue &operator=(const KLAlertQueue &) = delete;

    // Queues the alert unless the same one waits or is shown.
    void addAlert(const AlertPtr &alert);
    // Alerts waiting to be shown (the one being shown does not count).
    bool hasPendingAlerts() const;
    // Looks, on the main thread, whether the next alert may be shown.
    void requestProcessing();

    // The alert being shown; null when none is.
    AlertPtr processingAlert() const;
    // Whether the program is busy, so that no alert may be shown now.
    bool shouldWaitForStateChange() const;

private:
    // Runs the step later, unless the queue has gone by then.
    void schedule(std::chrono::milliseconds delay, void (KLAlertQueue::*step)());
    // Under mMutex.
    bool holdsSameAs(const KLQueueableAlertProtocol &alert) const;
    void processIfAllowed();
    void processQueuedAlert();
    void processNextQueuedAlert();

    Scheduler mScheduler;
    mutable std::mutex mMutex;
    QList<AlertPtr> mQueuedAlerts;
    AlertPtr mProcessingAlert;
    platform::ObserverToken mStatusObserver;
    platform::ObserverToken mValidatorObserver;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
