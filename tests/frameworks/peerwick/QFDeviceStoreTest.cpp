/*
 * Checks that devices compare by peer id and that QFDeviceStore keeps its list of paired peers in
 * user defaults, newest first. The store saves peer ids only, so devices read back get a fixed
 * version in place of their own. Each add or remove is also posted as a notification, and two
 * observers write these into one list to show their order. Stores made without a suite share the
 * standard defaults, while a named suite has a list of its own.
 */
#include "Peerwick/QFDeviceStore.h"
#include "Peerwick/QFPeerwickConstants.h"
#include "Peerwick/QFRemoteDevice.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// The version passed here does not survive the store, as the check on deviceAtIndex shows.
std::shared_ptr<QFDevice> device(const QString &peerID)
{
    return QFDevice::deviceWithDisplayName(peerID, QStringLiteral("2.0"));
}

} // namespace

TEST(QFDevice, DevicesAreEqualByTheirPeerIdsWhateverTheirKindOrVersion)
{
    const QFRemoteDevice remote(QStringLiteral("Phone"), QStringLiteral("1.0"));
    // Both the class and the version differ here, so only the equal peer id can make the two
    // match.
    EXPECT_EQ(QFDevice(QStringLiteral("Phone"), QStringLiteral("3.1")), remote);
    EXPECT_FALSE(QFDevice(QStringLiteral("Phone 2"), QStringLiteral("1.0")) == remote);
    EXPECT_EQ(remote.deviceState(), QFRemoteDevice::QFRemoteDeviceStateIdle);
}

TEST(QFDeviceStore, KeepsPairedPeersMostRecentFirstAsPlainStrings)
{
    QStringList told;
    // Both tokens are declared after the list their handlers write to, so they are destroyed
    // before it.
    const platform::ObserverToken added = platform::NotificationCenter::defaultCenter().addObserver(
        kDeviceStoreDidAddDevice, [&told](const platform::Notification &n) {
            told << QStringLiteral("add ") + n.userInfo.value(kDeviceStoreAddedDevice).value<std::shared_ptr<QFDevice>>()->peerID();
        });
    const platform::ObserverToken removed = platform::NotificationCenter::defaultCenter().addObserver(
        kDeviceStoreDidRemoveDevice, [&told](const platform::Notification &n) {
            told << QStringLiteral("remove ") + n.userInfo.value(kDeviceStoreRemovedDevice).value<std::shared_ptr<QFDevice>>()->peerID();
        });

    QFDeviceStore store;
    store.addDevice(device(QStringLiteral("A")));
    store.addDevice(device(QStringLiteral("B")));
    store.addDevice(std::make_shared<QFRemoteDevice>(QStringLiteral("A"), QStringLiteral("9"))); // moves to the front, once
    store.removeDevice(device(QStringLiteral("nobody")));                                        // told and saved all the same
    // Adding A and then B gives B, A; adding A again moves it to the front and gives A, B, with no
    // second A.
    EXPECT_EQ(store.devices(), (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    // The repeated add is told like a first one, and so is the removal of a peer that was never in
    // the list.
    EXPECT_EQ(told, (QStringList { QStringLiteral("add A"), QStringLiteral("add B"), QStringLiteral("add A"), QStringLiteral("remove nobody") }));
    // Read past the store to fix the saved form: a plain list of strings, in the same order as in
    // memory.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().objectForKey(kConnectedDevices),
              QVariant(QVariantList { QStringLiteral("A"), QStringLiteral("B") }));
    ASSERT_EQ(store.storedDevices().size(), 2);
    EXPECT_EQ(store.deviceAtIndex(1)->peerID(), QStringLiteral("B"));
    EXPECT_EQ(store.deviceAtIndex(1)->version(), kCompatibilityVersion);
    EXPECT_EQ(store.indexOfDevice(*device(QStringLiteral("B"))), 1);
    // A peer that is not in the list gives kNotFound, so check for it before using the index.
    EXPECT_EQ(store.indexOfDevice(*device(QStringLiteral("C"))), QFDeviceStore::kNotFound);

    // Another store on the same settings sees the list; one of a suite does not.
    EXPECT_EQ(QFDeviceStore().devices(), store.devices());
    QFDeviceStore suite(QStringLiteral("com.example.pairing"));
    EXPECT_TRUE(suite.devices().isEmpty());
    suite.addDevice(device(QStringLiteral("S")));
    EXPECT_EQ(platform::UserDefaults::forDomain(QStringLiteral("com.example.pairing")).stringArrayForKey(kConnectedDevices),
              QStringList { QStringLiteral("S") });
    // Reads the settings again, so S would turn up here if the suite had written to the standard
    // defaults.
    store.reloadDeviceStore();
    EXPECT_FALSE(store.containsDevice(*device(QStringLiteral("S"))));

    store.cleanupAllDevices();
    EXPECT_TRUE(store.storedDevices().isEmpty());
    // Cleaning up saves an empty list; a removed key would give an invalid QVariant and fail this
    // comparison.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().objectForKey(kConnectedDevices), QVariant(QVariantList()));
}
