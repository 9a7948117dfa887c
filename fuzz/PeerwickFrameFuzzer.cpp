// The pairing protocol's framing as a phone sends it: the stream, split
// where its first byte says, parses into messages whose payloads add up to
// their lengths, in pieces of at most 2048 bytes (file data taken past the
// parser, as much as has come, as the receiver takes it), and the messages
// read encode to exactly the bytes they were read from.
#include "FuzzSupport.h"

#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFPeerwickConstants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype split = qsizetype(data[0]) + 1;
    const QByteArray stream = fuzz::bytes(data + 1, size - 1);
    QFFrameParser parser;
    QByteArray encoded;
    QByteArray payload;
    quint32 type = 0;
    quint64 length = 0;
    bool inMessage = false;
    for (qsizetype offset = 0; offset < stream.size(); offset += split) {
        QByteArrayView input = QByteArrayView(stream).sliced(offset, std::min(split, stream.size() - offset));
        for (;;) {
            if (type == QFPacketTypeFileData && parser.payloadRemaining() > 0 && !input.isEmpty()) {
                const qsizetype taken = qsizetype(std::min<quint64>(parser.payloadRemaining(), quint64(input.size())));
                payload.append(input.first(taken));
                input = input.sliced(taken);
                parser.consumePayload(quint64(taken));
                continue;
            }
            const QFFrameParser::Event event = parser.next(input);
            if (event.kind == QFFrameParser::Event::Kind::None)
                break;
            switch (event.kind) {
            case QFFrameParser::Event::Kind::Header:
                fuzz::expect(!inMessage, "a message begins only after the last one ended");
                inMessage = true;
                type = event.type;
                length = event.length;
                payload.clear();
                break;
            case QFFrameParser::Event::Kind::Payload:
                fuzz::expect(inMessage && event.type == type, "payload comes within its message");
                fuzz::expect(event.bytes.size() > 0 && quint64(event.bytes.size()) <= kPacketSize, "a piece holds 1 to 2048 bytes");
                payload.append(event.bytes);
                fuzz::expect(quint64(payload.size()) + event.length == length, "what came and what is to come make the length");
                break;
            case QFFrameParser::Event::Kind::End:
                fuzz::expect(inMessage && quint64(payload.size()) == length, "a message ends with all its payload");
                inMessage = false;
                encoded += QFFrameParser::encode(type, payload);
                break;
            case QFFrameParser::Event::Kind::None:
                break;
            }
        }
        fuzz::expect(input.isEmpty(), "the parser takes every byte it is given");
    }
    fuzz::expect(stream.startsWith(encoded), "the messages read encode to the bytes they came from");
    return 0;
}
