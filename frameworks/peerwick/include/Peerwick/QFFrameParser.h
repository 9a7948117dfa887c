#pragma once

#include "Peerwick/PeerwickExport.h"

#include <QByteArray>
#include <QByteArrayView>

// The framing of the packets on a connection: the packet type and the
// payload length, each an unsigned 32-bit little-endian number, then the
// payload. No magic number, padding, checksum or terminator.
//
// The parser reads any split of the stream: bytes come as they arrive, and
// each call of next() answers the first event they complete. A header of a
// payload of length 0 is followed by the end of its message at once, with
// no further bytes. The parser keeps only the header bytes it is collecting;
// payload bytes are handed on as they come, in pieces of at most
// kPacketSize bytes, and never held. A reader that puts payload bytes in
// their place itself tells the parser how many it took (consumePayload()).
class PEERWICK_EXPORT QFFrameParser
{
public:
    static constexpr qsizetype kHeaderSize = 8;

    struct Event
    {
        enum class Kind { None,    // the bytes given complete nothing
                          Header,  // a message begins: type and length
                          Payload, // bytes of its payload
                          End };   // its payload is complete
        Kind kind = Kind::None;
        quint32 type = 0;
        quint64 length = 0;   // Header: the payload's; Payload: what is still to come after these bytes
        QByteArrayView bytes; // Payload: within the input
    };

    // The header of a message of that type and length.
    static QByteArray encodeHeader(quint32 type, quint32 length);
    // A whole framed message.
    static QByteArray encode(quint32 type, const QByteArray &payload);

    // Takes what it needs of input (advancing it) for the next event.
    Event next(QByteArrayView &input);
    // The bytes of the current payload still to come; 0 outside a payload.
    quint64 payloadRemaining() const { return mState == State::Payload ? mRemaining : 0; }
    // Counts size bytes of the current payload (at most payloadRemaining())
    // as read past the parser; the end of the payload follows as next() would
    // have told it.
    void consumePayload(quint64 size);
    // Whether the bytes given end between two messages.
    bool isBetweenMessages() const { return mState == State::Header && mHeaderFill == 0; }

private:
    enum class State { Header,
                       Payload,
                       End };

    State mState = State::Header;
    char mHeader[kHeaderSize] = {};
    qsizetype mHeaderFill = 0;
    quint32 mType = 0;
    quint64 mRemaining = 0;
};
