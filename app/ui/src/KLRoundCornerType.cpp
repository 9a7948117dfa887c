/*
 * Accepts 0 and the single bits 1 to 16; combinations such as 3 give nullopt.
 */
#include "app/ui/KLRoundCornerType.h"

std::optional<KLRoundCornerType> roundCornerTypeFromRawValue(int value)
{
    switch (value) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
        return KLRoundCornerType(value);
    default:
        return std::nullopt;
    }
}
