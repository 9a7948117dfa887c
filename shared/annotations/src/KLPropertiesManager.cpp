/*
 * Forwards static calls to one exchangeable, process-wide manager; with none set, reading gives an
 * empty map and saving does nothing.
 */
#include "shared/annotations/KLPropertiesManager.h"

namespace {

std::shared_ptr<KLPropertiesManager> &sharedManager()
{
    // Created on the first call, so it is ready even during static initialization.
    static std::shared_ptr<KLPropertiesManager> manager;
    return manager;
}

} // namespace

void KLPropertiesManager::setSharedPropertiesManager(std::shared_ptr<KLPropertiesManager> manager)
{
    sharedManager() = std::move(manager);
}

QVariantMap KLPropertiesManager::sharedPropertiesForKeyPath(const QString &keyPath)
{
    // The copy keeps the manager alive throughout the call.
    const std::shared_ptr<KLPropertiesManager> manager = sharedManager();
    return manager ? manager->propertiesForKeyPath(keyPath) : QVariantMap();
}

void KLPropertiesManager::sharedSaveProperties(const QVariantMap &properties, const QString &keyPath)
{
    if (const std::shared_ptr<KLPropertiesManager> manager = sharedManager())
        manager->saveProperties(properties, keyPath);
}
