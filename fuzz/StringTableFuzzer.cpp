// Strings files: any text gives a table or an error.
#include "FuzzSupport.h"

#include "platform/foundation/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto table = platform::StringTable::fromData(fuzz::bytes(data, size));
    if (table)
        table->lookup(QStringLiteral("key"));
    return 0;
}
