#pragma once

#include "Peerwick/QFDevice.h"

#include <QList>
#include <QStringList>
#include <limits>

namespace platform {
class UserDefaults;
}

// The peer ids of the paired devices, most recently paired first, each once,
// kept as a plain list of strings under "ConnectedDevicesPeerId" in the
// program's settings (or those of a named suite), saved after every change.
// Stores on one domain see each other's changes only after
// reloadDeviceStore(). Main thread; the notifications (kDeviceStoreDidAddDevice,
// kDeviceStoreDidRemoveDevice) are posted with the store as sender.
class PEERWICK_EXPORT QFDeviceStore
{
public:
    static constexpr qsizetype kNotFound = std::numeric_limits<qint64>::max();

    // The program's standard settings, or the suite's when one is named.
    explicit QFDeviceStore(const QString &suiteName = QString());

    void addDevice(const std::shared_ptr<QFDevice> &device);
    void removeDevice(const std::shared_ptr<QFDevice> &device);
    void cleanupAllDevices();
    void reloadDeviceStore();

    bool containsDevice(const QFDevice &device) const;
    qsizetype indexOfDevice(const QFDevice &device) const;
    // The entry at that position, which must be in range.
    std::shared_ptr<QFDevice> deviceAtIndex(qsizetype index) const;

    const QStringList &devices() const { return mDevices; }
    // One device per peer id, in the same order, each of version "1.5".
    const QList<std::shared_ptr<QFDevice>> &storedDevices() const { return mStoredDevices; }

private:
    void save();
    void rebuild();

    platform::UserDefaults &mDefaults;
    QStringList mDevices;
    QList<std::shared_ptr<QFDevice>> mStoredDevices;
};
