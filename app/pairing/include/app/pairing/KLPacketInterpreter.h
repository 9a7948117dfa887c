#pragma once

#include "app/pairing/KLPacketInterpreterDelegate.h"

#include <QByteArray>
#include <QVariantMap>
#include <optional>

class QFPacket;

// Turns the phone's application packets into records: a packet of type 0 is
// an image record, a keyed archive of plain values (dictionaries, arrays,
// strings, numbers, data, dates) whose root is a dictionary. Anything else,
// or an archive that holds another class, is dropped.
class KLPacketInterpreter
{
public:
    static constexpr quint32 kImageRecordPacketType = 0;

    explicit KLPacketInterpreter(KLPacketInterpreterDelegate *delegate) : mDelegate(delegate) {}

    void interpretPacket(const QFPacket &packet);
    // The dictionary the payload archives; none when it does not decode to one.
    static std::optional<QVariantMap> objectForData(const QByteArray &data);

private:
    KLPacketInterpreterDelegate *mDelegate;
};
