/*
 * Silences one side of each channel pair in place and leaves the other as it is; a flag fixed at
 * construction says which side stays.
 */
#include "platform/audio/ChannelDataFilterUnit.h"

#include <algorithm>

namespace platform {

ChannelDataFilterUnit::ChannelDataFilterUnit(bool keepsLeft)
    : EffectUnit({ audiocodes::kTypeEffect, keepsLeft ? audiocodes::kSubTypeLeftDataFilter : audiocodes::kSubTypeRightDataFilter,
                   audiocodes::kManufacturerOwn, 0, 2 }),
      mKeepsLeft(keepsLeft)
{
}

std::unique_ptr<ChannelDataFilterUnit> ChannelDataFilterUnit::left()
{
    return std::unique_ptr<ChannelDataFilterUnit>(new ChannelDataFilterUnit(true));
}

std::unique_ptr<ChannelDataFilterUnit> ChannelDataFilterUnit::right()
{
    return std::unique_ptr<ChannelDataFilterUnit>(new ChannelDataFilterUnit(false));
}

void ChannelDataFilterUnit::processInPlace(AudioBuffers &buffers)
{
    // A single channel has no partner and passes unchanged, whichever side is kept.
    if (buffers.channels() < 2)
        return;
    // Even channels count as left. Keeping left in a four-channel buffer clears channels 1 and 3.
    for (int channel = mKeepsLeft ? 1 : 0; channel < buffers.channels(); channel += 2)
        std::fill_n(buffers.channel(channel), buffers.frames(), 0.0f);
}

} // namespace platform
