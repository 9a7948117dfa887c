/*
 * Keeps one presenter for the whole process behind a mutex and hands alerts to it; with none set,
 * an alert ends as a log warning.
 */
#include "shared/defaults/KLAlertPresenter.h"

#include <QLoggingCategory>
#include <mutex>

Q_LOGGING_CATEGORY(lcAlerts, "pixmosa.shared.defaults.alerts")

namespace {

std::mutex gPresenterMutex;
std::shared_ptr<KLAlertPresenter> gPresenter;

} // namespace

void KLAlertPresenter::setSharedPresenter(std::shared_ptr<KLAlertPresenter> presenter)
{
    const std::lock_guard lock(gPresenterMutex);
    gPresenter = std::move(presenter);
}

std::shared_ptr<KLAlertPresenter> KLAlertPresenter::sharedPresenter()
{
    const std::lock_guard lock(gPresenterMutex);
    return gPresenter;
}

void KLAlertPresenter::show(const KLAlert &alert)
{
    // This local reference keeps the presenter alive if another is set meanwhile, and the lock is
    // already released while presentAlert runs.
    if (const auto presenter = sharedPresenter()) {
        presenter->presentAlert(alert);
        return;
    }
    qCWarning(lcAlerts).noquote() << "no alert presenter; not shown:" << alert.messageText << "-"
                                  << alert.informativeText;
}
