// Stored paths of annotation documents (a property list): whatever loads
// stores and loads again alike.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"
#include "shared/geometry/BezierPathConvertor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto archive = platform::PropertyList::read(fuzz::bytes(data, size));
    if (!archive)
        return 0;
    platform::BezierPath path;
    geometry::loadPathWithDictionary(path, archive->toMap());
    platform::BezierPath again;
    geometry::loadPathWithDictionary(again, geometry::getPathInDictionary(path));
    fuzz::expect(again.elementCount() == path.elementCount(), "a stored path loads again with its elements");
    return 0;
}
