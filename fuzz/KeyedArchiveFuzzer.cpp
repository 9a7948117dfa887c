// Keyed archives from the paired phone: what reads is a tree of plain values
// only (dictionaries, arrays, strings, numbers, data, dates), which can be
// written as a property list.
#include "FuzzSupport.h"

#include "platform/foundation/KeyedArchiveReader.h"
#include "platform/foundation/PropertyList.h"

using platform::PropertyList;

namespace {

bool isPlain(const QVariant &value, int depth)
{
    if (depth > platform::KeyedArchiveReader::kMaxDepth)
        return false;
    switch (PropertyList::kindOf(value)) {
    case PropertyList::Kind::Array:
        for (const QVariant &item : value.toList()) {
            if (!isPlain(item, depth + 1))
                return false;
        }
        return true;
    case PropertyList::Kind::Dictionary: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!isPlain(it.value(), depth + 1))
                return false;
        }
        return true;
    }
    case PropertyList::Kind::None:
    case PropertyList::Kind::Unsupported:
        return false;
    default:
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto value = platform::KeyedArchiveReader::read(fuzz::bytes(data, size));
    if (!value) {
        fuzz::expect(value.error().domain() == platform::kKeyedArchiveErrorDomain, "a refusal is an archive error");
        return 0;
    }
    fuzz::expect(isPlain(*value, 0), "an archive read holds plain values only");
    fuzz::expect(PropertyList::write(*value, PropertyList::Format::Binary).ok(), "an archive read writes as a property list");
    return 0;
}
