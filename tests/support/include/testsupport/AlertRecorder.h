#pragma once

#include "shared/appservices/KLAlertPresenter.h"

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

} // namespace testsupport
