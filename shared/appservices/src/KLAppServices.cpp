#include "shared/appservices/KLAppServices.h"

#include "KLAppServicesLogging.h"

namespace {

void reportMissingService(const QString &key)
{
    qCWarning(lcAppServices).noquote() << QStringLiteral("Pixmosa No service object %1").arg(key);
}
} // namespace

KLAppServices &KLAppServices::appServices()
{
    static KLAppServices registry; // made once, even when first asked from two threads
    return registry;
}

void KLAppServices::registerServiceObject(const ServicePtr &service, const QString &key)
{
    if (!service) {
        reportMissingService(key);
        return;
    }
    std::lock_guard lock(mMutex);
    mServiceObjects.insert(key, service);
}

void KLAppServices::unregisterService(const QString &key)
{
    std::lock_guard lock(mMutex);
    mServiceObjects.remove(key);
}

KLAppServices::ServicePtr KLAppServices::serviceObjectForKey(const QString &key) const
{
    std::lock_guard lock(mMutex);
    const auto entry = mServiceObjects.constFind(key);
    if (entry == mServiceObjects.cend())
        return nullptr;
    const auto *service = std::get_if<ServicePtr>(&entry.value());
    return service ? *service : nullptr;
}

KLAppServices::ServiceList KLAppServices::serviceListForKey(const QString &key) const
{
    std::lock_guard lock(mMutex);
    const auto entry = mServiceObjects.constFind(key);
    if (entry == mServiceObjects.cend())
        return {};
    const auto *list = std::get_if<ServiceList>(&entry.value());
    return list ? *list : ServiceList();
}

void KLAppServices::registerNotificationService(const ServicePtr &service, const QString &key)
{
    addToList(service, key);
}

void KLAppServices::registerAnalyticsService(const ServicePtr &service, const QString &key)
{
    addToList(service, key);
}

void KLAppServices::unregisterNotificationService(const ServicePtr &service, const QString &key)
{
    removeFromList(service, key);
}

void KLAppServices::unregisterAnalyticsService(const ServicePtr &service, const QString &key)
{
    removeFromList(service, key);
}

void KLAppServices::addToList(const ServicePtr &service, const QString &key)
{
    if (!service) {
        reportMissingService(key);
        return;
    }
    std::lock_guard lock(mMutex);
    Entry &entry = mServiceObjects[key];
    if (!std::holds_alternative<ServiceList>(entry))
        entry = ServiceList();
    auto &list = std::get<ServiceList>(entry);
    if (!list.contains(service))
        list.append(service);
}

void KLAppServices::removeFromList(const ServicePtr &service, const QString &key)
{
    std::lock_guard lock(mMutex);
    const auto entry = mServiceObjects.find(key);
    if (entry == mServiceObjects.end())
        return;
    if (auto *list = std::get_if<ServiceList>(&entry.value()))
        list->removeAll(service);
}
