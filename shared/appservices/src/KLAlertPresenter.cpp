#include "shared/appservices/KLAlertPresenter.h"

#include "KLAppServicesLogging.h"

#include "shared/appservices/KLAlertQueue.h"

#include <mutex>

namespace {

std::mutex gPresenterMutex;
std::shared_ptr<KLAlertPresenter> gPresenter;

// A request waiting in the alert queue; shown through the shared presenter.
class QueuedRequest : public KLQueueableAlertProtocol
{
public:
    explicit QueuedRequest(KLAlertRequest alert) : mAlert(std::move(alert)) {}

    // Returns once the user has answered (a sheet at once).
    void showAlert() override { KLAlertPresenter::show(mAlert); }
    QString sameness() const override { return mAlert.messageText + QLatin1Char('\n') + mAlert.informativeText; }

private:
    KLAlertRequest mAlert;
};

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

void KLAlertPresenter::post(const KLAlertRequest &alert)
{
    KLAlertQueue::sharedAlertQueue().addAlert(std::make_shared<QueuedRequest>(alert));
}
