// Archived dashes (a property list): the phase read is a number within the
// dash, and reads back the same.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"
#include "shared/geometry/DKLineDash.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto archive = platform::PropertyList::read(fuzz::bytes(data, size));
    if (!archive)
        return 0;
    const DKLineDash dash = DKLineDash::initWithCoder(archive->toMap());
    fuzz::expect(!std::isnan(dash.phase()) && dash.phase() >= 0, "a phase read is a number, not below 0");
    fuzz::expect(!(dash.phase() > dash.length()) || dash.phase() == 0, "a phase read lies within the dash");
    const DKLineDash again = DKLineDash::initWithCoder(dash.encodeWithCoder());
    fuzz::expect(again.phase() == dash.phase() && again.count() == dash.count(), "a dash read reads back the same");
    return 0;
}
