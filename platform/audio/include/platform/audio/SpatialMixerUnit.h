#pragma once

#include "platform/audio/AudioUnit.h"
#include "platform/audio/FeedbackDelayNetwork.h"

#include <array>
#include <memory>

namespace platform {

class BinauralConvolver;
class HrtfSet;
template<typename T>
class PublishedValue;

// Places each input bus as a source around the listener and mixes them to
// two ears. Per bus (input scope, the bus as element): azimuth (degrees
// clockwise from ahead), elevation, distance (metres: the level falls as 1/d
// beyond 1 m and the air takes the highs), gain (dB), reverb blend (0–100,
// the share sent into the room), occlusion and obstruction (dB, ≤ 0: the
// source behind a wall is quieter and duller, its room sound too for
// occlusion, its direct sound only for obstruction). A bus's input is taken
// as mono (its channels averaged). With the head-related algorithm a source
// is convolved with the ears' measured responses (HrtfSet, interpolated
// between measured directions, the change faded over one block); any other
// algorithm is an equal-power panner. Both paths come out
// BinauralConvolver::kBlock frames late. The room is a feedback-delay network
// of the room type's size, switched by the internal-reverb property.
class SpatialMixerUnit : public AudioUnit
{
public:
    static constexpr int kMaximumBuses = 8;
    // Parameters, input scope.
    static constexpr quint32 kAzimuth = 0;
    static constexpr quint32 kElevation = 1;
    static constexpr quint32 kDistance = 2;
    static constexpr quint32 kGain = 3;
    static constexpr quint32 kReverbBlend = 5;
    static constexpr quint32 kOcclusion = 7;
    static constexpr quint32 kObstruction = 8;
    // Parameter, output scope: the mix's volume (linear).
    static constexpr quint32 kOutputVolume = 0;
    // Properties.
    static constexpr quint32 kReverbRoomTypeProperty = 10;            // global: 0 small, 1 medium, 2 large room
    static constexpr quint32 kElementCountProperty = 11;              // input scope: the buses mixed
    static constexpr quint32 kSpatializationAlgorithmProperty = 3000; // input scope, per bus
    static constexpr quint32 kUsesInternalReverbProperty = 3005;      // global: 0 or 1
    enum Algorithm : quint32 {
        EqualPowerPanning = 0,
        SphericalHead = 1,
        HeadRelated = 2,
    };

    SpatialMixerUnit();
    ~SpatialMixerUnit() override;

    AudioStatus setIntegerProperty(quint32 id, AudioScope scope, quint32 element, quint32 value) override;
    std::optional<quint32> integerProperty(quint32 id, AudioScope scope, quint32 element) const override;
    // How late the mix comes, in frames.
    static qsizetype latencyFrames();

protected:
    bool acceptsFormat(AudioScope scope, int bus, const AudioFormat &format) const override;
    void parameterDidChange(quint32 id, AudioScope scope, quint32 element) override;
    AudioStatus prepare() override;
    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;

private:
    struct BusSettings
    {
        float direct = 1;    // linear gain of the direct sound
        float send = 0;      // linear gain into the room
        float smoothing = 1; // one-pole low-pass coefficient; 1 passes everything
        float panLeft = 0.70710678f;
        float panRight = 0.70710678f;
        bool headRelated = true;
    };
    struct Settings
    {
        std::array<BusSettings, kMaximumBuses> buses;
        FeedbackDelayNetwork::Settings room;
        bool reverb = true;
        int activeBuses = kMaximumBuses;
    };
    struct Filters;
    struct Render;

    void makeSettings(Settings &settings) const;
    void updateFilter(int bus);
    void publish();
    void stageInputs(qsizetype frames, qint64 sampleTime, const Settings &settings);
    void renderBlock(const Settings &settings);

    std::array<std::atomic<quint32>, kMaximumBuses> mAlgorithms;
    std::atomic<quint32> mReverbOn = 1;
    std::atomic<quint32> mRoomType = 1;
    std::atomic<int> mActiveBuses = kMaximumBuses;
    std::shared_ptr<HrtfSet> mHrtf;
    std::unique_ptr<PublishedValue<Settings>> mSettings;
    std::unique_ptr<Filters> mFilters;
    std::unique_ptr<Render> mRender;
};

} // namespace platform
