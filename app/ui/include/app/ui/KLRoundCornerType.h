#pragma once

#include <optional>

// The corners a visual-effect background rounds, by their stored numbers.
enum class KLRoundCornerType {
    none = 0,
    rectangle = 1,
    topLeft = 2,
    topRight = 4,
    bottomLeft = 8,
    all = 16,
};

// The case of a stored number; nothing for any other number.
std::optional<KLRoundCornerType> roundCornerTypeFromRawValue(int value);
