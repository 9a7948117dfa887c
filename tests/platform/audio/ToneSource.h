#pragma once

#include "platform/audio/AudioUnit.h"

#include <cmath>
#include <numbers>
#include <vector>

// An input callback playing a sine tone on every channel for a number of
// frames, then silence; counts the frames it was asked for.
struct ToneSource
{
    double frequency = 440;
    double sampleRate = 44100;
    qint64 soundingFrames = -1; // -1: for ever
    float amplitude = 0.5f;
    // Each channel's own amplitude, when given; channels beyond the list are silent.
    std::vector<float> channelAmplitudes {};
    qint64 asked = 0;

    float channelGain(int channel) const { return size_t(channel) < channelAmplitudes.size() ? channelAmplitudes[size_t(channel)] : 0.0f; }

    platform::AudioUnit::InputCallback callback()
    {
        return [this](platform::AudioBuffers &buffers, qint64 sampleTime) {
            for (qsizetype i = 0; i < buffers.frames(); ++i) {
                const qint64 t = sampleTime + i;
                const bool sounding = soundingFrames < 0 || t < soundingFrames;
                const float wave = sounding ? float(std::sin(2 * std::numbers::pi * frequency * double(t) / sampleRate)) : 0.0f;
                for (int channel = 0; channel < buffers.channels(); ++channel)
                    buffers.channel(channel)[i] = wave * (channelAmplitudes.empty() ? amplitude : channelGain(channel));
            }
            asked += buffers.frames();
            return platform::audiostatus::kNoError;
        };
    }
};
