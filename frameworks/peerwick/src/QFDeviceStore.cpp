#include "Peerwick/QFDeviceStore.h"

#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

QFDeviceStore::QFDeviceStore(const QString &suiteName)
    : mDefaults(suiteName.isEmpty() ? platform::UserDefaults::standardUserDefaults() : platform::UserDefaults::forDomain(suiteName))
{
    reloadDeviceStore();
}

void QFDeviceStore::addDevice(const std::shared_ptr<QFDevice> &device)
{
    mDevices.removeAll(device->peerID());
    mDevices.prepend(device->peerID());
    platform::NotificationCenter::defaultCenter().post(kDeviceStoreDidAddDevice, this,
                                                       { { kDeviceStoreAddedDevice, QVariant::fromValue(device) } });
    save();
}

void QFDeviceStore::removeDevice(const std::shared_ptr<QFDevice> &device)
{
    mDevices.removeAll(device->peerID());
    platform::NotificationCenter::defaultCenter().post(kDeviceStoreDidRemoveDevice, this,
                                                       { { kDeviceStoreRemovedDevice, QVariant::fromValue(device) } });
    save();
}

void QFDeviceStore::cleanupAllDevices()
{
    mDevices.clear();
    save();
}

void QFDeviceStore::reloadDeviceStore()
{
    mDevices.clear();
    for (const QString &peerID : mDefaults.stringArrayForKey(kConnectedDevices)) {
        if (!mDevices.contains(peerID))
            mDevices.append(peerID);
    }
    rebuild();
}

bool QFDeviceStore::containsDevice(const QFDevice &device) const
{
    return mDevices.contains(device.peerID());
}

qsizetype QFDeviceStore::indexOfDevice(const QFDevice &device) const
{
    const qsizetype index = mDevices.indexOf(device.peerID());
    return index < 0 ? kNotFound : index;
}

std::shared_ptr<QFDevice> QFDeviceStore::deviceAtIndex(qsizetype index) const
{
    return mStoredDevices.at(index);
}

void QFDeviceStore::save()
{
    mDefaults.setObject(mDevices, kConnectedDevices).ignore("a list of strings always has a settings form");
    mDefaults.synchronize().ignore("the settings keep the change and save it again at their next save");
    rebuild();
}

void QFDeviceStore::rebuild()
{
    mStoredDevices.clear();
    for (const QString &peerID : mDevices)
        mStoredDevices.append(QFDevice::deviceWithDisplayName(peerID, kCompatibilityVersion));
}
