#pragma once

#include "QFOfferKit/QFOfferKitExport.h"

#include "platform/foundation/Error.h"

#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

class QFCommunicationManager;

inline const QString kEmailSubscribed = QStringLiteral("kEmailSubscribed");
inline const QString kQFEmail_AppVersion = QStringLiteral("ApplicationVersion");
inline const QString kQFEmail_AppIdentifier = QStringLiteral("AppIdentifier");
inline const QString kQFEmail_AppName = QStringLiteral("AppName");
inline const QString kQFAppCreatorCode = QStringLiteral("ApplicationId");
inline const QString kEmailIdFlag = QStringLiteral("EmailFlag");
inline const QString kEmailId = QStringLiteral("EmailId");
inline const QString kEmailIdAvailable = QStringLiteral("EmailAvailable");
constexpr quint64 kEmailTaskIdentifieir = 123;

// The subscribed flag: nothing confirmed yet, or the service took the address.
enum QFEmailSubscriptionState : qint64 {
    kQFEmailNotSubscribed = 0,
    kQFEmailSubscribed = 2,
};

// Sends the user's e-mail address to the maker's newsletter service and
// remembers that the service took it. One per process; main thread only.
class QFOFFERKIT_EXPORT QFEmailSubscriptionManager
{
public:
    // status 2 when the service took the address, 1 otherwise.
    using Completion = std::function<void(qint64 status, const QVariantMap &info, const platform::Error &error)>;

    // The manager of the process, made with the address of the first call;
    // later calls answer the same manager and ignore theirs.
    static QFEmailSubscriptionManager &subscriptionManagerWithRequestURL(const QUrl &url);
    static QFEmailSubscriptionManager &subscriptionManager();

    explicit QFEmailSubscriptionManager(QUrl requestURL);
    ~QFEmailSubscriptionManager();

    const QUrl &requestURL() const { return mURL; }
    QString appName;
    QString appBundleIdentifier;
    QString appVersion;
    QString appCreatorCode;
    QVariantMap additionalInfo;
    bool shouldAppendDefaultParameters = false;
    bool shouldEnryptRequest = false;
    bool enableLogs = false;

    static qint64 emailSubscribed();
    static void setEmailSubscribed(qint64 state);

    void sendEmail(const QString &address, Completion completion);

private:
    QVariantMap parameters(const QString &address) const;

    QUrl mURL;
    std::unique_ptr<QFCommunicationManager> mManager;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
