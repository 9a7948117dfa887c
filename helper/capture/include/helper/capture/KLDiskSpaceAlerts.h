#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include <functional>

// How the disk-space guard shows its alerts: one at a time, modal, without
// holding up the caller; the answer (1000 for the first button, 1001, 1002)
// comes later on the main thread. dismiss() takes the alert that is up away
// without an answer. The helper's are message boxes (KLDiskSpaceMessageBoxes);
// tests answer for the user.
class KLDiskSpaceAlerts
{
public:
    using Answer = std::function<void(qint64 response)>;

    virtual ~KLDiskSpaceAlerts() = default;

    virtual void show(const KLAlertRequest &alert, Answer answer) = 0;
    virtual void dismiss() = 0;
};
