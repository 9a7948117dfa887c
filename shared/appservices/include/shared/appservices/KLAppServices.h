#pragma once

#include "shared/appservices/KLService.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <mutex>
#include <variant>

// The registry through which the long-lived objects of a program find each other
// by key (see KLServiceKeys.h). A service registers itself when it starts its work
// and unregisters when it ends; readers look the key up and do nothing when the
// entry is empty. A few keys hold a list of services instead of one object.
//
// One registry per process: it cannot be made or copied elsewhere. Entries hold
// their services strongly, so a registered service lives until its entry is
// removed or replaced.
class KLAppServices
{
public:
    using ServicePtr = std::shared_ptr<KLService>;
    using ServiceList = QList<ServicePtr>;

    static KLAppServices &appServices();

    KLAppServices(const KLAppServices &) = delete;
    KLAppServices &operator=(const KLAppServices &) = delete;

    // Stores the service under key, replacing an earlier entry (a list too). A
    // null service is refused with a console line and changes nothing.
    void registerServiceObject(const ServicePtr &service, const QString &key);
    void unregisterService(const QString &key);

    // The single service under key; null when the entry is empty or holds a list.
    ServicePtr serviceObjectForKey(const QString &key) const;
    // The service under key as the interface T; null when absent or of another kind.
    template<class T>
    std::shared_ptr<T> serviceForKey(const QString &key) const
    {
        return std::dynamic_pointer_cast<T>(serviceObjectForKey(key));
    }

    // The list under key; empty when the key holds no list.
    ServiceList serviceListForKey(const QString &key) const;

    // Appends the service to the list under key unless it is already listed. An
    // empty entry, or one holding a single service, becomes a new list. A null
    // service is refused with a console line.
    void registerNotificationService(const ServicePtr &service, const QString &key);
    void registerAnalyticsService(const ServicePtr &service, const QString &key);
    // Removes the service from the list under key; the (possibly empty) list stays.
    // Nothing happens when the key holds no list.
    void unregisterNotificationService(const ServicePtr &service, const QString &key);
    void unregisterAnalyticsService(const ServicePtr &service, const QString &key);

private:
    using Entry = std::variant<ServicePtr, ServiceList>;

    KLAppServices() = default;

    void addToList(const ServicePtr &service, const QString &key);
    void removeFromList(const ServicePtr &service, const QString &key);

    mutable std::mutex mMutex;
    QHash<QString, Entry> mServiceObjects;
};
