#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The desktop's notification server for tests, served on a private bus as
// "org.freedesktop.Notifications" (BusService): every notification a program
// sends is kept, its summary and body.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    inline static const QString kServiceName = QStringLiteral("org.freedesktop.Notifications");
    inline static const QString kObjectPath = QStringLiteral("/org/freedesktop/Notifications");

    struct Shown
    {
        QString application;
        QString summary;
        QString body;
    };
    QList<Shown> shown() const;

public Q_SLOTS:
    uint Notify(const QString &application, uint replaces, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int timeout);
    QStringList GetCapabilities() const { return { QStringLiteral("body") }; }

private:
    mutable QMutex mMutex;
    QList<Shown> mShown;
};
