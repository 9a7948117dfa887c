#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>

// The panel's side of status items for tests, served on a private bus as
// "org.kde.StatusNotifierWatcher" (BusService): a host is registered, and
// every item a program registers is kept, by the service name it gave.
class StatusNotifierWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)

public:
    inline static const QString kServiceName = QStringLiteral("org.kde.StatusNotifierWatcher");
    inline static const QString kObjectPath = QStringLiteral("/StatusNotifierWatcher");

    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredStatusNotifierItems() const;

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service);
    void RegisterStatusNotifierHost(const QString &) {}

private:
    mutable QMutex mMutex;
    QStringList mItems;
};
