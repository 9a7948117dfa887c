#pragma once

#include "shared/analytics/GDPRObserver.h"
#include "shared/analytics/GDPRServices.h"

#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class KLService;
class QFCommunicationManager;

inline const QString kDownloadDataDate = QStringLiteral("DownloadDataDate");
inline const QString kEraseDataDate = QStringLiteral("EraseDataDate");
inline const QString kdeleteDataDate = QStringLiteral("DeleteDataDate");

// The view model of the data-privacy pane: which consent actions it may
// offer, the consent switch over the registry's service lists, and the
// requests to download or erase the data collected about the user. A request
// counts as done only when the server answered 2xx with JSON; only then is its
// date stored, which holds the action back for 30 days. Main thread only.
class GDPRVM
{
public:
    using DateSource = std::function<QDateTime()>;

    static constexpr qint64 kRequestInterval = 2592000; // 30 days, in seconds

    // The model of our server's privacy requests.
    static std::unique_ptr<GDPRVM> forOurServer();
    GDPRVM(QUrl queryURL, QUrl deleteURL, DateSource now = &QDateTime::currentDateTimeUtc);
    ~GDPRVM();

    bool shouldEnableAnalyticOptIn() const;
    bool shouldEnableNotificationOptIn() const;
    bool shouldEnableAnalyticOptOut() const;
    bool shouldEnableNotificationOptOut() const;
    bool shouldEnableOptIn() const;
    bool shouldEnableOptOut() const;
    bool shouldEnableDownload() const;
    bool shouldEnableErase() const;
    bool shouldEnableDelete() const;

    // The body of a request: "mac_serial" names this install (never the
    // machine's serial number), "contact_email" the address the user typed.
    static QVariantMap requestParameters(const QString &contactEmail);
    void handleDownloadRequest(const QVariantMap &parameters);
    void handleEraseRequest(const QVariantMap &parameters);
    void handleDeleteRequest(const QVariantMap &parameters);
    // The alert of a request that could not reach the server.
    static void showNetWorkError();

    // optIn or optOut to each member, in order.
    static void optServices(const QList<std::shared_ptr<KLService>> &services, bool state);

    // Observers are not owned; they remove themselves before they go.
    void addObserver(GDPRObserver *observer);
    void removeObserver(GDPRObserver *observer);

private:
    bool dateRuleAllows(const QString &key) const;
    void send(GDPRRequestKind kind, const QUrl &endpoint, const QString &dateKey, const QVariantMap &parameters);
    template<typename Call>
    void tellObservers(Call call) const;

    QUrl mQueryURL;
    QUrl mDeleteURL;
    DateSource mNow;
    std::vector<GDPRObserver *> mObservers;
    std::unique_ptr<QFCommunicationManager> mManager;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
