// Every allocation of this test program is counted when it happens inside
// a unit's render(), so that a unit that allocates while rendering fails.
#include "ToneMeasurement.h"
#include "platform/audio/AudioUnitFactory.h"
#include "platform/audio/GraphicEqualizerUnit.h"
#include "platform/audio/MultibandCompressorUnit.h"
#include "platform/audio/NBandEqualizerUnit.h"
#include "platform/audio/SpatialMixerUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Allocations are counted where they come to the C library (the units'
// C libraries, the resampler, allocate there too); under AddressSanitizer,
// which has those functions itself, where they come to `new`.
#if defined(__SANITIZE_ADDRESS__)
#define COUNTS_C_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COUNTS_C_ALLOCATIONS 0
#endif
#endif
#ifndef COUNTS_C_ALLOCATIONS
#define COUNTS_C_ALLOCATIONS 1
#endif

namespace {

std::atomic<long> gRenderAllocations = 0;

void countAllocation()
{
    if (platform::AudioUnit::isRenderThread())
        gRenderAllocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

#if COUNTS_C_ALLOCATIONS
extern "C" void *__libc_malloc(std::size_t size);
extern "C" void *__libc_calloc(std::size_t count, std::size_t size);
extern "C" void *__libc_realloc(void *block, std::size_t size);

extern "C" void *malloc(std::size_t size)
{
    countAllocation();
    return __libc_malloc(size);
}

extern "C" void *calloc(std::size_t count, std::size_t size)
{
    countAllocation();
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *block, std::size_t size)
{
    countAllocation();
    return __libc_realloc(block, size);
}
#endif

void *operator new(std::size_t size)
{
    if (!COUNTS_C_ALLOCATIONS)
        countAllocation();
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
        { { kTypeEffect, kSubTypeTimePitch, kManufacturerSystem, 0, 2 }, 1, 2400 },
        { { kTypeEffect, kSubTypeTimePitch, kManufacturerSystem, 0, 2 }, 1, -2400 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description.toString().toStdString() + " changed to " + std::to_string(c.value));
        Result<std::unique_ptr<AudioUnit>> made = AudioUnitFactory::make(c.description);
        ASSERT_TRUE(made);
        AudioUnit &unit = *made.value();
        int slices = 0;
        unit.setRenderNotification([&](RenderPhase phase, int, AudioBuffers &, qint64) {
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

// The 3D mixer renders its sources through the ears' responses without
// allocating, while they turn (new responses made between slices) and
// while the render thread changes a source's gain itself.
TEST(RenderAllocation, TheSpatialMixerPlacesMovingSourcesWithoutAllocating)
{
    SpatialMixerUnit mixer;
    ToneSource tones[3];
    for (int bus = 0; bus < 3; ++bus) {
        tones[bus].sampleRate = 48000;
        tones[bus].frequency = 220.0 * (bus + 1);
        ASSERT_EQ(mixer.setInputCallback(bus, tones[bus].callback()), 0);
        mixer.setParameter(SpatialMixerUnit::kReverbBlend, AudioScope::Input, quint32(bus), 30);
    }
    ASSERT_EQ(mixer.setIntegerProperty(SpatialMixerUnit::kSpatializationAlgorithmProperty, AudioScope::Input, 2, SpatialMixerUnit::EqualPowerPanning), 0);
    int slices = 0;
    mixer.setRenderNotification([&](RenderPhase phase, int, AudioBuffers &, qint64) {
        if (phase == RenderPhase::PreRender && ++slices % 4 == 0)
            mixer.setParameter(SpatialMixerUnit::kGain, AudioScope::Input, 1, slices % 8 ? -6.0f : 0.0f);
    });
    ASSERT_EQ(mixer.initialize(), 0);
    AudioBuffers slice(2, kMaximumFramesPerSlice);
    gRenderAllocations = 0;
    for (int n = 0; n < 100; ++n) {
        mixer.setParameter(SpatialMixerUnit::kAzimuth, AudioScope::Input, 0, float(n * 7 % 360 - 180));
        slice.setFrames(n % 3 ? 512 : 100);
        ASSERT_EQ(mixer.render(0, slice, n * 512), 0);
    }
    EXPECT_EQ(slices, 100);
    EXPECT_EQ(gRenderAllocations.load(), 0);
}
