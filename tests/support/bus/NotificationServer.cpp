/*
 * Keeps notifications in a list that the serving thread fills and a test's thread copies out, both
 * under one mutex.
 */
#include "testsupport/NotificationServer.h"

#include <QMutexLocker>

QList<NotificationServer::Shown> NotificationServer::shown() const
{
    const QMutexLocker lock(&mMutex);
    return mShown;
}

uint NotificationServer::Notify(const QString &application, uint, const QString &, const QString &summary, const QString &body,
                                const QStringList &, const QVariantMap &, int)
{
    const QMutexLocker lock(&mMutex);
    mShown.append({ application, summary, body });
    // The new count is the id, so ids start at 1.
    return uint(mShown.size());
}
