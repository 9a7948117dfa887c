/*
 * Cuts a byte stream into messages of a little-endian type, a length and a payload, and builds the
 * same header for sending. next() takes bytes off the front of input and returns one event a call,
 * so it is called until the event is empty. mState, mHeader and mRemaining carry an unfinished
 * message over from one input to the next.
 */
#include "Peerwick/QFFrameParser.h"

#include "Peerwick/QFPeerwickConstants.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

QByteArray QFFrameParser::encodeHeader(quint32 type, quint32 length)
{
    QByteArray header(kHeaderSize, Qt::Uninitialized);
    qToLittleEndian(type, header.data());
    qToLittleEndian(length, header.data() + 4);
    return header;
}

QByteArray QFFrameParser::encode(quint32 type, const QByteArray &payload)
{
    return encodeHeader(type, quint32(payload.size())) + payload;
}

QFFrameParser::Event QFFrameParser::next(QByteArrayView &input)
{
    switch (mState) {
    // Needs no input, so a message of length 0 still gives Header and then End.
    case State::End:
        mState = State::Header;
        return { Event::Kind::End, mType, 0, {} };
    case State::Header: {
        // A header may come split: after 3 bytes mHeaderFill is 3, and the next call copies on
        // from there.
        const qsizetype taken = std::min(kHeaderSize - mHeaderFill, input.size());
        if (taken > 0)
            std::memcpy(mHeader + mHeaderFill, input.data(), size_t(taken));
        mHeaderFill += taken;
        input = input.sliced(taken);
        if (mHeaderFill < kHeaderSize)
            return {};
        mHeaderFill = 0;
        mType = qFromLittleEndian<quint32>(mHeader);
        mRemaining = qFromLittleEndian<quint32>(mHeader + 4);
        mState = mRemaining == 0 ? State::End : State::Payload;
        return { Event::Kind::Header, mType, mRemaining, {} };
    }
    case State::Payload: {
        const qsizetype taken = qsizetype(std::min<quint64>({ mRemaining, quint64(input.size()), kPacketSize }));
        if (taken == 0)
            return {};
        const QByteArrayView piece = input.first(taken);
        input = input.sliced(taken);
        mRemaining -= quint64(taken);
        if (mRemaining == 0)
            mState = State::End;
        return { Event::Kind::Payload, mType, mRemaining, piece };
    }
    }
    return {};
}

// For payload the caller took from the connection itself, past next(); when nothing remains, the
// following next() gives End.
void QFFrameParser::consumePayload(quint64 size)
{
    Q_ASSERT(size <= payloadRemaining());
    mRemaining -= size;
    if (mRemaining == 0)
        mState = State::End;
}
