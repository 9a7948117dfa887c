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

#include <array>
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

// A tone through some effects into a generic output, rendered by the test:
// the audio system of a player, offline.
class OfflineChain
{
public:
    explicit OfflineChain(const QList<QFDefaultAudioSystem::Unit> &effects, double rate = 48000, int channels = 2)
        : source(std::make_shared<ToneSourceUnit>(rate)), destination(SonvexAudioFactory::genericOutput()), system(source, destination)
    {
        system.setInputFormatDescription({ rate, channels });
        system.setOutputFormatDescription({ rate, channels });
        std::optional<bool> prepared;
        system.prepareSystemWithEffects(effects, [&](bool answer) { prepared = answer; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return prepared.has_value(); }));
        EXPECT_EQ(prepared, true);
        output = dynamic_cast<platform::GenericOutputUnit *>(destination->engineNode().unit());
        EXPECT_NE(output, nullptr);
    }

    // The next `frames` frames of channel 0, in 512-frame slices.
    std::vector<float> render(qsizetype frames) { return renderChannels(frames)[0]; }
    std::array<std::vector<float>, 2> renderChannels(qsizetype frames)
    {
        std::array<std::vector<float>, 2> samples;
        platform::AudioBuffers slice(2, 512);
        for (qsizetype done = 0; done < frames; done += 512) {
            slice.setFrames(512);
            EXPECT_EQ(output->renderSlice(slice), 0);
            for (int channel = 0; channel < 2; ++channel)
                samples[size_t(channel)].insert(samples[size_t(channel)].end(), slice.channel(channel), slice.channel(channel) + 512);
        }
        return samples;
    }

    std::shared_ptr<ToneSourceUnit> source;
    std::shared_ptr<QFDestinationUnit> destination;
    QFDefaultAudioSystem system;
    platform::GenericOutputUnit *output = nullptr;
};
