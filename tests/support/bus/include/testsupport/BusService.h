#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

// Serves an object on a bus under a well-known name, on a connection and a
// thread of its own, so that blocking calls a test makes on the main thread
// travel through the daemon and get their answers. A QDBusVirtualObject serves
// the whole tree below its path.
class BusService
{
public:
    BusService(const QString &address, const QString &serviceName, const QString &objectPath,
               std::unique_ptr<QObject> object);
    ~BusService();
    BusService(const BusService &) = delete;
    BusService &operator=(const BusService &) = delete;

    // Whether the name and the object were registered.
    bool isServing() const { return mServing; }

private:
    QString mConnectionName;
    QThread mThread;
    std::unique_ptr<QObject> mObject;
    bool mServing = false;
};
