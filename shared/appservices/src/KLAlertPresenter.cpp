#include "shared/appservices/KLAlertPresenter.h"

#include "KLAppServicesLogging.h"

#include <mutex>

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

void KLAlertPresenter::show(const KLAlertRequest &alert)
{
    if (const auto presenter = sharedPresenter()) {
        presenter->presentAlert(alert);
        return;
    }
    qCWarning(lcAppServices).noquote() << "no alert presenter; not shown:" << alert.messageText << "-"
                                       << alert.informativeText;
}

int KLAlertPresenter::askAlert(const KLAlertRequest &alert)
{
    presentAlert(alert);
    return 0;
}

int KLAlertPresenter::ask(const KLAlertRequest &alert)
{
    if (const auto presenter = sharedPresenter())
        return presenter->askAlert(alert);
    show(alert);
    return 0;
}
