/*
 * Keeps the registered service names in order, duplicates included, under one mutex for the
 * serving and reading threads.
 */
#include "testsupport/StatusNotifierWatcher.h"

#include <QMutexLocker>

QStringList StatusNotifierWatcher::registeredStatusNotifierItems() const
{
    const QMutexLocker lock(&mMutex);
    return mItems;
}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString &service)
{
    const QMutexLocker lock(&mMutex);
    mItems.append(service);
}
