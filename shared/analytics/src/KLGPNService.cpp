/*
 * Sends a request to a notification endpoint whenever the opt state is reported, and ignores the
 * response. The communication manager is created on first use and then kept for later calls.
 */
#include "shared/analytics/KLGPNService.h"

#include "QFCommunicator/QFCommunicationManager.h"
#include "QFCommunicator/QFCommunicationRequest.h"
#include "QFCommunicator/QFCommunicationTask.h"
#include "shared/values/KLValue.h"

QUrl KLGPNService::defaultEndpoint() { return QUrl(QStringLiteral(PIXMOSA_NOTIFICATION_OPT_URL)); }

KLGPNService::KLGPNService(QUrl endpoint) : mEndpoint(std::move(endpoint)) {}

KLGPNService::~KLGPNService() = default;

// The state itself is not part of the request: the service reads the
// install from the default parameters.
void KLGPNService::optState(bool)
{
    // Without an endpoint nothing is created, logged or sent.
    if (!hasEndpoint())
        return;
    if (!mManager)
        mManager = std::make_unique<QFCommunicationManager>();
    QFCommunicationManager::enableLogs(KLValue::shouldEnableLogs());
    QFCommunicationRequest request(mEndpoint);
    // Needed for the request to identify the install, as the URL alone carries nothing about it.
    request.setShouldAppendDefaultParameters(true);
    mManager->addCommunicationTask(std::make_shared<QFCommunicationTask>(std::move(request)),
                                   [](const QFCommunicationResponse &) {});
}
