#include "testsupport/BusService.h"

#include <QDBusVirtualObject>
#include <QUuid>

BusService::BusService(const QString &address, const QString &serviceName, const QString &objectPath,
                       std::unique_ptr<QObject> object)
    : mConnectionName(QStringLiteral("test-service-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      mObject(std::move(object))
{
    QDBusConnection bus = QDBusConnection::connectToBus(address, mConnectionName);
    auto *tree = qobject_cast<QDBusVirtualObject *>(mObject.get());
    const bool registered = tree
        ? bus.registerVirtualObject(objectPath, tree, QDBusConnection::SubPath)
        : bus.registerObject(objectPath, mObject.get(),
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    // Registering may give the object helpers as children; they move with it.
    mThread.start();
    mObject->moveToThread(&mThread);
    mServing = bus.isConnected() && registered && bus.registerService(serviceName);
}

BusService::~BusService()
{
    // The object goes first, in the thread it serves from, so that the
    // connection's own thread never reaches an object that is gone.
    QMetaObject::invokeMethod(
        mObject.get(), [this] { mObject.reset(); }, Qt::BlockingQueuedConnection);
    QDBusConnection::disconnectFromBus(mConnectionName);
    mThread.quit();
    mThread.wait();
}
