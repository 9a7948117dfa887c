#include "shared/appservices/KLAlertPresenter.h"

#include "KLAppServicesLogging.h"

#include "shared/appservices/KLAlertQueue.h"

#include "platform/ipc/LinkConnection.h"

#include <mutex>

namespace {

std::mutex gPresenterMutex;
std::shared_ptr<KLAlertPresenter> gPresenter;

void present(const KLAlertRequest &alert)
{
    if (const auto presenter = KLAlertPresenter::sharedPresenter()) {
        presenter->presentAlert(alert);
        return;
    }
    qCWarning(lcAppServices).noquote() << "no alert presenter; not shown:" << alert.messageText << "-"
                                       << alert.informativeText;
}

// A request waiting in the alert queue; shown through the shared presenter.
class QueuedRequest : public KLQueueableAlertProtocol
{
public:
    explicit QueuedRequest(KLAlertRequest alert) : mAlert(std::move(alert)) {}

    // Returns once the user has answered (a sheet at once).
    void showAlert() override { present(mAlert); }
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
    // The other program waits for this one's answer: the alert follows it.
    if (platform::LinkConnection::isServingCall()) {
        post(alert);
        return;
    }
    present(alert);
}

int KLAlertPresenter::askAlert(const KLAlertRequest &alert)
{
    presentAlert(alert);
    return 0;
}

int KLAlertPresenter::ask(const KLAlertRequest &alert)
{
    if (platform::LinkConnection::isServingCall())
        qCWarning(lcAppServices).noquote() << "asked while the other program waits for an answer:" << alert.messageText;
    if (const auto presenter = sharedPresenter())
        return presenter->askAlert(alert);
    show(alert);
    return 0;
}

void KLAlertPresenter::post(const KLAlertRequest &alert)
{
    KLAlertQueue::sharedAlertQueue().addAlert(std::make_shared<QueuedRequest>(alert));
}
