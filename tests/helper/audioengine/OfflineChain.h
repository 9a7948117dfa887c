#pragma once

#include "../../platform/audio/ToneSource.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "helper/audioengine/QFSourceUnit.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "platform/audio/GenericOutputUnit.h"
#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

// A source that converts a tone it makes itself.
class ToneSourceUnit : public QFSourceUnit
{
public:
    explicit ToneSourceUnit(double rate) : QFSourceUnit(QFAudioComponentDescription::getFormatConverterComponentDescription())
    {
        tone.sampleRate = rate;
    }
    qint32 applySettings() override
    {
        const qint32 status = QFSourceUnit::applySettings();
        return status ? status : nodeUnit()->setInputCallback(0, tone.callback());
    }
    ToneSource tone;
};

// A parameter of the audio unit an effect is loaded on.
inline float unitParameterOf(const SonvexEffect &effect, quint32 id)
{
    return effect.engineNode().unit()->parameter(id).value_or(NAN);
}

// A tone of some channels through some effects into a generic output of as
// many (or as the effects make), rendered by the test:
// the audio system of a player, offline.
class OfflineChain
{
public:
    // `deviceChannels`: the output device's, when it is not the default stereo one.
    explicit OfflineChain(const QList<QFDefaultAudioSystem::Unit> &effects, double rate = 48000, int channels = 2, int deviceChannels = 0)
        : source(std::make_shared<ToneSourceUnit>(rate)), destination(SonvexAudioFactory::genericOutput()), system(source, destination)
    {
        system.setInputFormatDescription({ rate, channels });
        system.setOutputFormatDescription({ rate, channels });
        if (deviceChannels)
            system.setOutputDeviceChannelCount(deviceChannels);
        std::optional<bool> prepared;
        system.prepareSystemWithEffects(effects, [&](bool answer) { prepared = answer; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return prepared.has_value(); }));
        EXPECT_EQ(prepared, true);
        output = dynamic_cast<platform::GenericOutputUnit *>(destination->engineNode().unit());
        EXPECT_NE(output, nullptr);
    }

    // The next `frames` frames of channel 0, in 512-frame slices.
    std::vector<float> render(qsizetype frames) { return renderChannels(frames)[0]; }
    // Every channel the chain ends in.
    std::vector<std::vector<float>> renderChannels(qsizetype frames)
    {
        const int channels = output->outputFormat(0).channels;
        std::vector<std::vector<float>> samples(static_cast<size_t>(channels));
        platform::AudioBuffers slice(channels, 512);
        for (qsizetype done = 0; done < frames; done += 512) {
            slice.setFrames(512);
            EXPECT_EQ(output->renderSlice(slice), 0);
            for (int channel = 0; channel < channels; ++channel)
                samples[size_t(channel)].insert(samples[size_t(channel)].end(), slice.channel(channel), slice.channel(channel) + 512);
        }
        return samples;
    }

    std::shared_ptr<ToneSourceUnit> source;
    std::shared_ptr<QFDestinationUnit> destination;
    QFDefaultAudioSystem system;
    platform::GenericOutputUnit *output = nullptr;
};
