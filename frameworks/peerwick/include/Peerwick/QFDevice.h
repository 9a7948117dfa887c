#pragma once

#include "Peerwick/PeerwickExport.h"

#include "platform/network/ServiceDiscovery.h"

#include <QMetaType>
#include <QString>
#include <memory>

// A device known by its peer id and its application's version: the local
// device, a paired one. Two devices are equal when their peer ids are, a
// QFRemoteDevice included, whatever their versions.
class PEERWICK_EXPORT QFDevice
{
public:
    QFDevice(QString peerID, QString version) : mPeerID(std::move(peerID)), mVersion(std::move(version)) {}
    virtual ~QFDevice() = default;

    static std::shared_ptr<QFDevice> deviceWithDisplayName(const QString &peerID, const QString &version);

    const QString &peerID() const { return mPeerID; }
    void setPeerID(const QString &peerID) { mPeerID = peerID; }
    const QString &displayName() const { return mPeerID; }
    const QString &version() const { return mVersion; }

    // The device's service: its own published one for the local device, the
    // one resolved for a device found on the network (with its address).
    const platform::ResolvedService &netService() const { return mNetService; }
    void setNetService(const platform::ResolvedService &service) { mNetService = service; }
    qint32 port() const { return qint32(mNetService.port); }

    bool operator==(const QFDevice &other) const { return mPeerID == other.mPeerID; }
    // A text for logs, naming the device by its peer id.
    QString description() const;

private:
    QString mPeerID;
    QString mVersion;
    platform::ResolvedService mNetService;
};

Q_DECLARE_METATYPE(std::shared_ptr<QFDevice>)
