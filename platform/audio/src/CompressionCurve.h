#pragma once

namespace platform {

// The level (dB) a compressor makes of a steady level: unchanged up to the
// threshold, above it rising ever slower towards threshold + head room.
inline float compressedLevel(float level, float threshold, float headRoom)
{
    if (level <= threshold)
        return level;
    const float over = level - threshold;
    return threshold + over * headRoom / (headRoom + over);
}

} // namespace platform
