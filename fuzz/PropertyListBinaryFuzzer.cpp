// Binary property lists: a list that reads writes again in binary form, and,
// read for XML, in XML.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"

using platform::PropertyList;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (!input.startsWith("bplist"))
        return 0; // XML lists have a target of their own
    const auto value = PropertyList::read(input);
    if (!value)
        return 0;
    fuzz::expect(PropertyList::write(*value, PropertyList::Format::Binary).ok(), "a binary list read writes as binary");
    const auto forXml = PropertyList::read(input, PropertyList::Format::Xml);
    fuzz::expect(forXml.ok(), "a binary list that reads also reads for XML");
    fuzz::expect(PropertyList::write(*forXml, PropertyList::Format::Xml).ok(), "a binary list read for XML writes as XML");
    return 0;
}
