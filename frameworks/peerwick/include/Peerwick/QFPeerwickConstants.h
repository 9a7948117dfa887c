#pragma once

#include <QString>
#include <QtGlobal>

// The pairing protocol's constants, the same on both devices.

// Largest piece written to or read from a connection at one time.
inline constexpr quint64 kPacketSize = 2048;
// Entries of one framed message in a sender's queue (type, length, payload);
// also the queue length of the drop rule.
inline constexpr int kNumberOfMessageComponents = 3;
// Separates the fields of service names and of the context line.
inline const QString kServiceNameSeperator = QStringLiteral("-");
// Ends the context line.
inline constexpr char kContextInfoDelimeter = '\n';
// Second field of every service name published here; the default supported
// version of a browser.
inline const QString kSupportedVersion = QStringLiteral("sup");
// Version of devices rebuilt from a bare peer id (stored devices, lost services).
inline const QString kCompatibilityVersion = QStringLiteral("1.5");
inline const QString kConnectionAccepted = QStringLiteral("Accepted");
inline const QString kConnectionRejected = QStringLiteral("Rejected");
inline const QString kConnectionDisconnect = QStringLiteral("Disconnect");
// Seconds a browser waits for the answer to an invitation.
inline constexpr double kDefaultInviteTimeOut = 60.0;
// For clients; the framework does not use them.
inline const QString kArchivedPeerID = QStringLiteral("kArchivedPeerIDString");
inline const QString kDeviceVersion = QStringLiteral("v");
inline const QString kRemoteCaptureVersion = QStringLiteral("RemoteCaptureVersion");
inline const QString kDeviceID = QStringLiteral("DeviceID");

// The packet types the framework gives meaning to; every other value is an
// application packet.
enum QFPacketType : quint32 {
    QFPacketTypeContextInfo = 3,    // the context line, never framed
    QFPacketTypeFileName = 4,       // the last path component of the file whose data follows
    QFPacketTypeFileData = 5,       // a file's bytes
    QFPacketTypeAcceptInfo = 6,     // "Accepted" or "Rejected"
    QFPacketTypeDisconnectInfo = 7, // "Disconnect"
};

// The session's notifications and their user-info keys (the device is a
// std::shared_ptr<QFRemoteDevice>).
inline const QString kDeviceSessionDidConnectDevice = QStringLiteral("DeviceSessionDidConnectDevice");
inline const QString kDeviceSessionConnectedDevice = QStringLiteral("DeviceSessionConnectedDevice");
inline const QString kDeviceSessionDidDisconnectDevice = QStringLiteral("DeviceSessionDidDisconnectDevice");
inline const QString kDeviceSessionDisconnectedDevice = QStringLiteral("DeviceSessionDisconnectedDevice");

// The paired-device store: its settings key, its notifications and their
// user-info keys (the device is a std::shared_ptr<QFDevice>).
inline const QString kConnectedDevices = QStringLiteral("ConnectedDevicesPeerId");
inline const QString kDeviceStoreDidAddDevice = QStringLiteral("DeviceStoreDidAddDevice");
inline const QString kDeviceStoreAddedDevice = QStringLiteral("DeviceStoreAddedDevice");
inline const QString kDeviceStoreDidRemoveDevice = QStringLiteral("DeviceStoreDidRemoveDevice");
inline const QString kDeviceStoreRemovedDevice = QStringLiteral("DeviceStoreRemovedDevice");

// The errors of the advertiser and the browser, with their text under "message".
inline const QString kDeviceAdvertiserErrorDomain = QStringLiteral("QFDeviceAdvertisorErrorDomain");
inline const QString kDeviceBrowserErrorDomain = QStringLiteral("QFDeviceBrowserErrorDomain");
inline const QString kPeerwickErrorMessageKey = QStringLiteral("message");
