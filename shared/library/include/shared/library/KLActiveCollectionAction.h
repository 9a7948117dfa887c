#pragma once

#include <QString>

// Posted (object: the sender, no user info) when another collection became the active one.
inline const QString kKLActiveCollectionChangedNotification = QStringLiteral("KLActiveCollectionChangedNotification");

// Makes a collection the one the library shows: the document engine's active
// collection, kept across launches in the setting "CollectionKey". Main thread.
class KLActiveCollectionAction
{
public:
    // Nothing when the collection is the active one already.
    static void executeActivateCollection(const QString &collectionKey, const void *sender);
};
