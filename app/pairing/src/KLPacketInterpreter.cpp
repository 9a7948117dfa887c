/*
 * Turns a received packet into a dictionary for the delegate. Only a packet of the image record
 * type has its payload unarchived, and whatever fails to read or holds something else is logged
 * and dropped.
 */
#include "app/pairing/KLPacketInterpreter.h"

#include "KLPairingLogging.h"

#include "Peerwick/QFPacket.h"

#include "platform/foundation/KeyedArchiveReader.h"

void KLPacketInterpreter::interpretPacket(const QFPacket &packet)
{
    if (packet.packetType() != kImageRecordPacketType) {
        qCInfo(lcPairing) << "a packet of type" << packet.packetType() << "is dropped";
        return;
    }
    const std::optional<QVariantMap> record = objectForData(packet.packetInformation());
    if (record && mDelegate)
        mDelegate->handleImageData(*record);
}

std::optional<QVariantMap> KLPacketInterpreter::objectForData(const QByteArray &data)
{
    const platform::Result<QVariant> object = platform::KeyedArchiveReader::read(data);
    // The failure test comes first because a failed read has no object whose type could be asked.
    if (!object || object->typeId() != QMetaType::QVariantMap) {
        qCWarning(lcPairing).noquote() << "a record from the phone is dropped:"
                                       << (object ? QStringLiteral("it holds no dictionary") : object.error().localizedDescription());
        return std::nullopt;
    }
    return object->toMap();
}
