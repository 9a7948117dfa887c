#pragma once

#include <QDBusVariant>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification server of the desktop's notification interface for a test's
// private bus: it keeps what it was asked to show and answers the
// capabilities it was given. Served on a thread of its own (BusService), read
// from the test's.
class TestNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown
    {
        QString applicationName;
        QString summary;
        QString body;
        QVariantMap hints;
    };

    explicit TestNotificationServer(QStringList capabilities) : mCapabilities(std::move(capabilities)) {}

    QList<Shown> shown() const
    {
        QMutexLocker lock(&mMutex);
        return mShown;
    }

public Q_SLOTS:
    QStringList GetCapabilities() const { return mCapabilities; }
    uint Notify(const QString &applicationName, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &hints, int)
    {
        QMutexLocker lock(&mMutex);
        mShown.append({ applicationName, summary, body, hints });
        return uint(mShown.size());
    }

private:
    const QStringList mCapabilities;
    mutable QMutex mMutex;
    QList<Shown> mShown;
};
