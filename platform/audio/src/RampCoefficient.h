#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

// The share of the way to its target a level moves per frame to get most of
// the way there (1 - 1/e) within `seconds`.
inline float rampCoefficient(float seconds, double sampleRate)
{
    return 1.0f - float(std::exp(-1.0 / (std::max(1e-4, double(seconds)) * sampleRate)));
}

} // namespace platform
