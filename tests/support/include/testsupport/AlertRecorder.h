#pragma once

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAlertQueue.h"

#include "testsupport/EventLoopWait.h"

#include <QList>
#include <memory>

namespace testsupport {

// Records the alerts instead of showing them, for tests of code that alerts
// through KLAlertPresenter (the test links shared_appservices).
class AlertRecorder : public KLAlertPresenter
{
public:
    static std::shared_ptr<AlertRecorder> install()
    {
        auto recorder = std::make_shared<AlertRecorder>();
        KLAlertPresenter::setSharedPresenter(recorder);
        return recorder;
    }
    void presentAlert(const KLAlertRequest &alert) override { alerts.append(alert); }
    // Answers with the next of `answers`, the default button when none is left.
    int askAlert(const KLAlertRequest &alert) override
    {
        alerts.append(alert);
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }

    QList<KLAlertRequest> alerts;
    QList<int> answers;
};

// Handles events until the program's alert queue has shown every alert
// posted to it (KLAlertPresenter::post) and each has ended; false when it
// did not come to rest.
inline bool waitForPostedAlerts()
{
    const KLAlertQueue &queue = KLAlertQueue::sharedAlertQueue();
    return processEventsUntil([&] { return !queue.hasPendingAlerts() && !queue.processingAlert(); });
}

} // namespace testsupport
