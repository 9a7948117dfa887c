#pragma once

#include "Peerwick/QFDevice.h"

// The peer of a connection, with the state of its pairing.
class PEERWICK_EXPORT QFRemoteDevice : public QFDevice
{
public:
    enum State : quint32 {
        QFRemoteDeviceStateIdle = 0,      // nothing under way
        QFRemoteDeviceStateInvited = 1,   // an invitation is pending (sent, or waiting for this side's answer)
        QFRemoteDeviceStateDeclined = 2,  // the invitation was declined, or the peer was turned away
        QFRemoteDeviceStateConnected = 3, // connected
    };

    QFRemoteDevice(QString peerID, QString version) : QFDevice(std::move(peerID), std::move(version)) {}

    State deviceState() const { return mDeviceState; }
    void setDeviceState(State state) { mDeviceState = state; }
    // The second field of the device's service name, when a browser found it.
    const QString &supportedVersion() const { return mSupportedVersion; }
    void setSupportedVersion(const QString &version) { mSupportedVersion = version; }
    // Not filled by the framework.
    const QString &ipAddress() const { return mIpAddress; }
    void setIpAddress(const QString &address) { mIpAddress = address; }

private:
    State mDeviceState = QFRemoteDeviceStateIdle;
    QString mSupportedVersion;
    QString mIpAddress;
};

Q_DECLARE_METATYPE(std::shared_ptr<QFRemoteDevice>)
