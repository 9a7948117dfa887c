/*
 * Makes a collection the active one. The engine and the stored defaults take the key before the
 * notification goes out, so observers already find the new one; a key that is active already
 * changes nothing and posts nothing.
 */
#include "shared/library/KLActiveCollectionAction.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"

void KLActiveCollectionAction::executeActivateCollection(const QString &collectionKey, const void *sender)
{
    KLEngine &engine = KLEngine::sharedEngine();
    if (engine.activeCollectionKey() == collectionKey)
        return;
    engine.setActiveCollectionKey(collectionKey);
    KLUserDefaults::setObject(collectionKey, QStringLiteral("CollectionKey"));
    platform::NotificationCenter::defaultCenter().post(kKLActiveCollectionChangedNotification, sender, {});
}
