// XML property lists: a list that reads writes again, in either form.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"

using platform::PropertyList;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (input.startsWith("bplist"))
        return 0; // binary lists have a target of their own
    const auto value = PropertyList::read(input);
    if (!value)
        return 0;
    fuzz::expect(PropertyList::write(*value, PropertyList::Format::Xml).ok(), "an XML list read writes as XML");
    fuzz::expect(PropertyList::write(*value, PropertyList::Format::Binary).ok(), "an XML list read writes as binary");
    return 0;
}
