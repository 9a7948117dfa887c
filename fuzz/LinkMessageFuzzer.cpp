// Link messages from the other program: a payload that decodes encodes and
// decodes again, and reads the same with the names a connection keeps from the
// messages before it.
#include "FuzzSupport.h"

#include "platform/ipc/LinkMessage.h"
#include "platform/ipc/WireNames.h"

using platform::LinkMessage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto message = LinkMessage::decode(QByteArrayView(data, qsizetype(size)));
    if (!message)
        return 0;
    const auto frame = message->encodeFrame();
    fuzz::expect(frame.ok(), "a message decoded encodes");
    const auto again = LinkMessage::decode(QByteArrayView(*frame).sliced(LinkMessage::kFrameHeaderSize));
    fuzz::expect(again.ok() && again->kind == message->kind && again->serial == message->serial,
                 "a message encoded decodes again");
    static platform::WireNames names;
    const auto named = LinkMessage::decode(QByteArrayView(data, qsizetype(size)), &names);
    fuzz::expect(named.ok() && named->encodeFrame().valueOr(QByteArray()) == *frame,
                 "a message reads the same with kept names");
    return 0;
}
