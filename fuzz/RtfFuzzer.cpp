// Rich text (the RTF of a document's text elements): read as text or
// refused; what is read writes again, reads back to the same characters,
// and writes again to the same bytes.
#include "FuzzSupport.h"

#include "platform/graphics/RtfReader.h"
#include "platform/graphics/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using platform::RtfReader;
    using platform::RtfWriter;
    const platform::Result<platform::AttributedString> text = RtfReader::attributedStringFromRtf(fuzz::bytes(data, size));
    if (!text) {
        fuzz::expect(text.error().domain() == platform::kRtfReaderErrorDomain, "a refusal is an RTF error");
        return 0;
    }
    const QByteArray first = RtfWriter::rtfFromAttributedString(*text);
    const platform::Result<platform::AttributedString> again = RtfReader::attributedStringFromRtf(first);
    fuzz::expect(again.ok(), "what is written reads again");
    fuzz::expect(again->string() == text->string(), "what is written keeps every character");
    fuzz::expect(RtfWriter::rtfFromAttributedString(*again) == first, "what is written reads back to the same");
    return 0;
}
