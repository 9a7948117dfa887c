// Every allocation of this test program is counted when it happens inside
// a unit's render(), so that a unit that allocates while rendering fails.
#include "ToneMeasurement.h"
#include "platform/audio/AudioUnitFactory.h"
#include "platform/audio/GraphicEqualizerUnit.h"
#include "platform/audio/MultibandCompressorUnit.h"
#include "platform/audio/NBandEqualizerUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gRenderAllocations = 0;
}

void *operator new(std::size_t size)
{
    if (platform::AudioUnit::isRenderThread())
        gRenderAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void *block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

using namespace platform;

// Each effect unit renders, and takes parameter changes from the render
// thread itself (as a fade makes them), without allocating.
TEST(RenderAllocation, EffectUnitsRenderAndTakeChangesWithoutAllocating)
{
    using namespace audiocodes;
    struct Case
    {
        AudioComponentDescription description;
        quint32 changed; // a parameter set while rendering
        float value;
    };
    const Case cases[] = {
        { { kTypeEffect, kSubTypeNBandEqualizer, kManufacturerSystem, 0, 2 }, NBandEqualizerUnit::kGain + 2, 6 },
        { { kTypeEffect, kSubTypeGraphicEqualizer, kManufacturerSystem, 0, 2 }, 4, -6 },
        { { kTypeEffect, kSubTypeLowPassFilter, kManufacturerSystem, 0, 2 }, 0, 2000 },
        { { kTypeEffect, kSubTypeHighPassFilter, kManufacturerSystem, 0, 2 }, 1, 3 },
        { { kTypeEffect, kSubTypeMultibandCompressor, kManufacturerSystem, 0, 2 }, MultibandCompressorUnit::kCrossover1, 200 },
        { { kTypeEffect, kSubTypePeakLimiter, kManufacturerSystem, 0, 2 }, 2, 6 },
        { { kTypeEffect, kSubTypeDynamicsProcessor, kManufacturerSystem, 0, 2 }, 0, -30 },
        { { kTypeEffect, kSubTypeVolumeBooster, kManufacturerOwn, 0, 2 }, 0, 6 },
        { { kTypeEffect, kSubTypePhaseInverter, kManufacturerOwn, 0, 2 }, 0, 1 },
        { { kTypeEffect, kSubTypeMatrixReverb, kManufacturerSystem, 0, 2 }, 3, 4 },
        { { kTypeEffect, kSubTypeTimePitch, kManufacturerSystem, 0, 2 }, 1, 700 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description.toString().toStdString());
        Result<std::unique_ptr<AudioUnit>> made = AudioUnitFactory::make(c.description);
        ASSERT_TRUE(made);
        AudioUnit &unit = *made.value();
        int slices = 0;
        unit.setRenderNotification([&](RenderPhase phase, AudioBuffers &, qint64) {
            if (phase == RenderPhase::PreRender && ++slices % 4 == 0)
                unit.setParameter(c.changed, AudioScope::Global, 0, slices % 8 ? c.value : 0.0f);
        });
        ToneMeasurement measurement(unit);
        gRenderAllocations = 0;
        measurement.render(48000);
        EXPECT_GT(slices, 80);
        EXPECT_EQ(gRenderAllocations.load(), 0);
    }
}
