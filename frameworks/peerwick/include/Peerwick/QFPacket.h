#pragma once

#include "Peerwick/PeerwickExport.h"

#include <QByteArray>

// One message of the pairing protocol: its type and its payload, which may
// be empty. Immutable.
class PEERWICK_EXPORT QFPacket
{
public:
    QFPacket(quint32 packetType, QByteArray packetInformation)
        : mPacketType(packetType), mPacketInformation(std::move(packetInformation))
    {
    }

    quint32 packetType() const { return mPacketType; }
    const QByteArray &packetInformation() const { return mPacketInformation; }

private:
    quint32 mPacketType;
    QByteArray mPacketInformation;
};
