#include "Peerwick/QFDevice.h"

std::shared_ptr<QFDevice> QFDevice::deviceWithDisplayName(const QString &peerID, const QString &version)
{
    return std::make_shared<QFDevice>(peerID, version);
}

QString QFDevice::description() const
{
    return QStringLiteral("<device %1>").arg(mPeerID);
}
