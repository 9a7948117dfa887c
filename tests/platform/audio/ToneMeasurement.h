#pragma once

#include "ToneSource.h"
#include "platform/audio/AudioUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Plays a tone into a unit on its own and measures what comes out: the
// unit is set up, fed by the tone and initialised here, then rendered in
// 512-frame slices on the test's thread.
class ToneMeasurement
{
public:
    explicit ToneMeasurement(platform::AudioUnit &unit, platform::AudioFormat format = { 48000, 2 }) : mUnit(unit), mFormat(format)
    {
        tone.sampleRate = format.sampleRate;
        tone.amplitude = 0.25f;
        EXPECT_EQ(unit.setInputFormat(0, format), platform::audiostatus::kNoError);
        EXPECT_EQ(unit.setInputCallback(0, tone.callback()), platform::audiostatus::kNoError);
        EXPECT_EQ(unit.initialize(), platform::audiostatus::kNoError);
    }

    // The next `frames` frames of channel 0.
    std::vector<float> render(qsizetype frames)
    {
        std::vector<float> samples;
        platform::AudioBuffers buffers(mFormat.channels, platform::kMaximumFramesPerSlice);
        for (qsizetype done = 0; done < frames; done += 512) {
            buffers.setFrames(std::min<qsizetype>(512, frames - done));
            EXPECT_EQ(mUnit.render(0, buffers, mTime), platform::audiostatus::kNoError);
            mTime += buffers.frames();
            samples.insert(samples.end(), buffers.channel(0), buffers.channel(0) + buffers.frames());
        }
        return samples;
    }

    // The unit's gain in dB for a steady tone of `frequency`, after a
    // quarter of a second to settle.
    double gainDecibelsAt(double frequency)
    {
        tone.frequency = frequency;
        render(qsizetype(mFormat.sampleRate / 4));
        const std::vector<float> samples = render(qsizetype(mFormat.sampleRate / 2));
        double sum = 0;
        for (const float sample : samples)
            sum += double(sample) * sample;
        const double rms = std::sqrt(sum / double(samples.size()));
        return 20 * std::log10(rms / (tone.amplitude / std::sqrt(2.0)));
    }

    ToneSource tone;

private:
    platform::AudioUnit &mUnit;
    platform::AudioFormat mFormat;
    qint64 mTime = 0;
};
