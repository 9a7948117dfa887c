/*
 * Submits an e-mail address to a subscription service and remembers in the user defaults that it
 * was taken. One shared manager holds the URL and the application details; sendEmail() turns these
 * into request parameters, queues a task on a communication manager made at first use, and reads
 * the reply in a callback. The stored flag changes there only when the reply confirms the address.
 */
#include "QFOfferKit/QFEmailSubscriptionManager.h"

#include "QFCommunicator/QFCommunicationManager.h"
#include "platform/foundation/UserDefaults.h"

QFEmailSubscriptionManager &QFEmailSubscriptionManager::subscriptionManagerWithRequestURL(const QUrl &url)
{
    // Built once, by the first call: a URL passed later is ignored, and a first call through
    // subscriptionManager() fixes an empty one.
    static QFEmailSubscriptionManager manager(url);
    return manager;
}

QFEmailSubscriptionManager &QFEmailSubscriptionManager::subscriptionManager()
{
    return subscriptionManagerWithRequestURL(QUrl());
}

QFEmailSubscriptionManager::QFEmailSubscriptionManager(QUrl requestURL)
    : appName(QStringLiteral("")), appBundleIdentifier(QStringLiteral("")), appVersion(QStringLiteral("")), mURL(std::move(requestURL))
{
}

QFEmailSubscriptionManager::~QFEmailSubscriptionManager() { *mAlive = false; }

qint64 QFEmailSubscriptionManager::emailSubscribed()
{
    return platform::UserDefaults::standardUserDefaults().integerForKey(kEmailSubscribed);
}

void QFEmailSubscriptionManager::setEmailSubscribed(qint64 state)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(state, kEmailSubscribed);
    defaults.synchronize().ignore("the flag is only a reminder; the service keeps the address");
}

QVariantMap QFEmailSubscriptionManager::parameters(const QString &address) const
{
    QVariantMap parameters;
    const auto insert = [&](const QString &key, const QString &value) {
        // A null value leaves its key out; an empty but non-null one is still sent.
        if (!value.isNull())
            parameters.insert(key, value);
    };
    insert(kQFEmail_AppVersion, appVersion);
    insert(kQFEmail_AppIdentifier, appBundleIdentifier);
    insert(kQFEmail_AppName, appName);
    insert(kQFAppCreatorCode, appCreatorCode);
    parameters.insert(kEmailIdFlag, 1);
    insert(kEmailId, address);
    // Inserted last, so an entry here replaces a standard parameter of the same key.
    for (auto it = additionalInfo.cbegin(); it != additionalInfo.cend(); ++it)
        parameters.insert(it.key(), it.value());
    return parameters;
}

void QFEmailSubscriptionManager::sendEmail(const QString &address, Completion completion)
{
    QFCommunicationRequest request(mURL);
    request.setRequestParameters(parameters(address));
    request.setShouldAppendDefaultParameters(shouldAppendDefaultParameters);
    request.setRequestDataFormat(shouldEnryptRequest ? kQFEncipheredJSONFormat : kQFJSONFormat);
    auto task = std::make_shared<QFCommunicationTask>(std::move(request));
    task->setTaskIdentifier(kEmailTaskIdentifieir);
    if (!mManager)
        mManager = std::make_unique<QFCommunicationManager>();
    QFCommunicationManager::enableLogs(enableLogs);
    mManager->addCommunicationTask(task, [alive = std::weak_ptr<bool>(mAlive), completion = std::move(completion)](const QFCommunicationResponse &response) {
        // Without a completion the reply is dropped here, before the flag could be stored.
        if (alive.expired() || !completion)
            return;
        if (response.responseError()) {
            completion(1, QVariantMap(), response.responseError());
            return;
        }
        const QVariantMap info = response.responseDictionary();
        // A missing or non-numeric value converts to 0 and counts as not taken: the completion
        // then gets 1, as on an error, but with the reply's dictionary.
        const bool taken = info.value(kEmailIdAvailable).toLongLong() == 1;
        if (taken)
            setEmailSubscribed(kQFEmailSubscribed);
        completion(taken ? 2 : 1, info, response.responseError());
    });
}
