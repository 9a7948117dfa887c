/*
 * Fits the channels of a source onto those of the output device by their labels, then limits the
 * result if asked. prepare() settles both layouts, whether channels must be moved, and the
 * limiters, so it has to run again when the formats change. process() then pulls a block, fits it
 * and limits it. The route depends on the device's channel count, on which source channels sound
 * in that block and on the 5.1 switches. mActive carries the sounding channels from the analysis
 * to the spreading methods.
 */
#include "helper/audioengine/QFOutputChannelFitting.h"

#include "helper/audioengine/QFAudioComponentDescription.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using platform::AudioBuffers;
using platform::AudioStatus;
namespace audiostatus = platform::audiostatus;

QFOutputChannelFitting::QFOutputChannelFitting() : AudioUnit(QFAudioComponentDescription::getRemoteOutputDescription(), 1, 1)
{
    setOutputDevice(2);
}

// The pair applies only to two channels and defaults to left and right. Other counts are labelled
// with the channel index plus one, and channels from kCachedChannels on get kLeft.
void QFOutputChannelFitting::setOutputDevice(int channels, std::optional<std::pair<quint32, quint32>> stereoPair)
{
    QList<quint32> labels;
    if (channels == 2) {
        const auto pair = stereoPair.value_or(std::pair<quint32, quint32> { kLeft, kRight });
        labels = { pair.first, pair.second };
    } else {
        for (int channel = 0; channel < channels; ++channel)
            labels.append(channel < kCachedChannels ? quint32(channel + 1) : kLeft);
    }
    mDeviceLayout = QFAudioChannelLayout::withLabels(labels);
}

// One label that sits at another index on the device is enough. With the device pair { kRight,
// kLeft }, an input kLeft at index 0 is found at 1, so mapping is needed. Labels the device lacks
// don't count.
void QFOutputChannelFitting::defineNeedOfChannelLayoutMapping()
{
    mRequiresMapping = false;
    for (qsizetype i = 0; i < mInputLayout.channelDescriptions.size(); ++i) {
        const int at = mDeviceLayout.indexOfLabel(mInputLayout.channelDescriptions[i].channelLabel);
        if (at != -1 && at != int(i)) {
            mRequiresMapping = true;
            return;
        }
    }
}

AudioStatus QFOutputChannelFitting::prepare()
{
    // A layout that was already given is kept. Otherwise one channel is left, and more take the
    // first labels of the list: four channels give left, right, centre and woofer.
    if (mInputLayout.channelDescriptions.isEmpty())
        mInputLayout = QFAudioChannelLayout::withLabels(inputFormat(0).channels == 1 ? QList<quint32> { kLeft }
                                                                                     : QList<quint32> { kLeft, kRight, kCentre, kWoofer,
                                                                                                        kLeftSurround, kRightSurround }
                                                                                           .mid(0, inputFormat(0).channels));
    // Only a different channel count rebuilds the layout, so a custom stereo pair survives.
    if (mDeviceLayout.channelDescriptions.size() != outputFormat(0).channels)
        setOutputDevice(outputFormat(0).channels);
    // Compares the two layouts, so it must follow the steps that may still replace them.
    defineNeedOfChannelLayoutMapping();
    // Room for each input channel, so that analyseSource() needn't allocate while rendering.
    mActive.reserve(size_t(inputFormat(0).channels));
    // One new limiter for each output channel; state from an earlier run is dropped.
    mLimiters.assign(size_t(outputFormat(0).channels), Limiter {});
    for (Limiter &limiter : mLimiters)
        LimiterInit(&limiter, float(outputFormat(0).sampleRate));
    return audiostatus::kNoError;
}

AudioStatus QFOutputChannelFitting::process(int, AudioBuffers &buffers, qint64 sampleTime)
{
    if (const AudioStatus status = pullInput(0, buffers.frames(), sampleTime)) {
        // A failed pull plays as silence rather than as whatever the buffers held.
        buffers.silence();
        return status;
    }
    // Fitting adds into some channels and leaves others untouched, so it must start from zero.
    buffers.silence();
    fitChannels(inputBuffers(0), buffers);
    if (mProtect)
        limit(buffers);
    return audiostatus::kNoError;
}

// Judges by sound, not by format: a six-channel source with only its left channel sounding is
// Mono. As this is done for each block, the mode can change from one block to the next.
QFOutputChannelFitting::SourceMode QFOutputChannelFitting::analyseSource(const AudioBuffers &source, const QFAudioChannelLayout &layout, std::vector<int> &active)
{
    active.clear();
    for (int channel = 0; channel < source.channels(); ++channel) {
        const float *samples = source.channel(channel);
        const bool sounds = std::any_of(samples, samples + source.frames(), [](float sample) { return std::fabs(sample) > 0.0f; });
        if (sounds)
            active.push_back(channel);
    }
    if (active.empty())
        return SourceMode::Silent;
    if (active.size() == 1)
        return SourceMode::Mono;
    // Two sounding channels are Stereo only if they are left and right; left with centre is
    // Multichannel. A channel beyond the layout gets label 0, which is neither.
    const bool onlyFront = std::all_of(active.begin(), active.end(), [&](int channel) {
        const quint32 label = channel < layout.channelDescriptions.size() ? layout.channelDescriptions[channel].channelLabel : 0;
        return label == kLeft || label == kRight;
    });
    return onlyFront && active.size() == 2 ? SourceMode::Stereo : SourceMode::Multichannel;
}

void QFOutputChannelFitting::fitChannels(const AudioBuffers &source, AudioBuffers &device)
{
    // Devices with one or two channels are served before the 5.1 switches are looked at.
    if (device.channels() == 1) {
        mixForMonoDevice(source, device);
        return;
    }
    if (device.channels() == 2) {
        applyOutputDeviceChannelLayout(source, device);
        return;
    }
    const SourceMode mode = analyseSource(source, mInputLayout, mActive);
    // The device buffers are already silent, so nothing needs writing.
    if (mode == SourceMode::Silent)
        return;
    if (mode == SourceMode::Mono || mode == SourceMode::Stereo) {
        // Spreading needs both switches; with either off, mono and stereo are only placed by
        // layout.
        if (mEnable51 && mEnableStereoIn51)
            mode == SourceMode::Mono ? spreadMono(source, device) : spreadStereo(source, device);
        else
            applyOutputDeviceChannelLayout(source, device);
        return;
    }
    // With 5.1 off, the sound is folded into the device's left and right, and its other channels
    // stay silent.
    if (mEnable51)
        applyOutputDeviceChannelLayout(source, device);
    else
        downmixToStereo(source, device);
}

// What the converter plays by itself: channels by number, a mono source on every channel.
void QFOutputChannelFitting::playUnchanged(const AudioBuffers &source, AudioBuffers &device) const
{
    for (int channel = 0; channel < device.channels(); ++channel) {
        const int from = source.channels() == 1 ? 0 : channel;
        // Device channels the source can't fill stay silent, and surplus source channels are
        // dropped. The copy takes the device's frame count, so the source must hold at least as
        // many frames.
        if (from < source.channels())
            std::memcpy(device.channel(channel), source.channel(from), size_t(device.frames()) * sizeof(float));
    }
}

void QFOutputChannelFitting::applyOutputDeviceChannelLayout(const AudioBuffers &source, AudioBuffers &device) const
{
    // Without mapping, the labels both sides share sit at the same index, so copying by number is
    // enough.
    if (!mRequiresMapping) {
        playUnchanged(source, device);
        return;
    }
    for (int channel = 0; channel < source.channels() && channel < mInputLayout.channelDescriptions.size(); ++channel) {
        const int to = mDeviceLayout.indexOfLabel(mInputLayout.channelDescriptions[channel].channelLabel);
        // A source channel whose label the device lacks is dropped, not mixed in elsewhere.
        if (to != -1 && to < device.channels() && to < kCachedChannels)
            std::memcpy(device.channel(to), source.channel(channel), size_t(device.frames()) * sizeof(float));
    }
}

// Mixes rather than overwrites, so several source channels can share one device channel. A channel
// missing on either side is skipped, which lets callers pass the -1 of a failed label lookup
// unchecked.
void QFOutputChannelFitting::addInto(AudioBuffers &device, quint32 deviceLabel, const AudioBuffers &source, int sourceChannel, float gain) const
{
    const int to = mDeviceLayout.indexOfLabel(deviceLabel);
    if (to == -1 || to >= device.channels() || to >= kCachedChannels || sourceChannel < 0 || sourceChannel >= source.channels())
        return;
    const float *from = source.channel(sourceChannel);
    float *into = device.channel(to);
    for (qsizetype i = 0; i < device.frames(); ++i)
        into[i] += from[i] * gain;
}

void QFOutputChannelFitting::mixForMonoDevice(const AudioBuffers &source, AudioBuffers &device)
{
    switch (analyseSource(source, mInputLayout, mActive)) {
    case SourceMode::Silent:
        return;
    case SourceMode::Stereo:
        // Halved so that the sum fits: full-scale left and right give 0.5 + 0.5 = 1.0.
        addInto(device, kLeft, source, mInputLayout.indexOfLabel(kLeft), 0.5f);
        addInto(device, kLeft, source, mInputLayout.indexOfLabel(kRight), 0.5f);
        return;
    case SourceMode::Mono:
        // A single sounding channel keeps its full level, whichever channel of the source it is.
        addInto(device, kLeft, source, mActive.front(), 1.0f);
        return;
    case SourceMode::Multichannel:
        playUnchanged(source, device);
        return;
    }
}

// Relies on analyseSource() having just left exactly one channel in mActive. Copying can replace
// the contents because no other source channel sounds.
void QFOutputChannelFitting::spreadMono(const AudioBuffers &source, AudioBuffers &device) const
{
    const float *from = source.channel(mActive.front());
    for (int channel = 0; channel < device.channels() && channel < kCachedChannels; ++channel)
        std::memcpy(device.channel(channel), from, size_t(device.frames()) * sizeof(float));
}

void QFOutputChannelFitting::spreadStereo(const AudioBuffers &source, AudioBuffers &device) const
{
    for (const int channel : mActive) {
        const quint32 label = mInputLayout.channelDescriptions.value(channel).channelLabel;
        const bool left = label == kLeft || label == kLeftSurround;
        if (!left && label != kRight && label != kRightSurround)
            continue;
        // Each side goes to its front and surround at full level and to the centre at half. With
        // left at 0.4 and right at 0.2 the centre gets 0.2 + 0.1 = 0.3.
        addInto(device, left ? kLeft : kRight, source, channel, 1.0f);
        addInto(device, left ? kLeftSurround : kRightSurround, source, channel, 1.0f);
        addInto(device, kCentre, source, channel, 0.5f);
    }
}

// A channel the source lacks counts as silent: a 4.0 or 5.0 source still
// plays on the device's left and right.
void QFOutputChannelFitting::downmixToStereo(const AudioBuffers &source, AudioBuffers &device) const
{
    struct Share
    {
        quint32 label;
        float gain;
        quint32 side; // 0: both sides
    };
    // The shares of one side add up to 0.45 + 0.3 + 0.2 + 0.3 = 1.25, so a source that is loud on
    // all channels can pass full scale before limit() runs.
    static constexpr Share kShares[] = { { kLeft, 0.45f, kLeft }, { kRight, 0.45f, kRight }, { kCentre, 0.3f, 0 }, { kWoofer, 0.2f, 0 }, { kLeftSurround, 0.3f, kLeft }, { kRightSurround, 0.3f, kRight } };
    for (const Share &share : kShares) {
        const int from = mInputLayout.indexOfLabel(share.label);
        // Side 0 passes both tests, which sends the centre and woofer to left and right alike.
        if (share.side != kRight)
            addInto(device, kLeft, source, from, share.gain);
        if (share.side != kLeft)
            addInto(device, kRight, source, from, share.gain);
    }
}

void QFOutputChannelFitting::limit(AudioBuffers &device)
{
    // Each channel keeps its own limiter state. Until prepare() has made the limiters the list is
    // empty, and nothing is processed.
    for (int channel = 0; channel < device.channels() && size_t(channel) < mLimiters.size(); ++channel)
        LimiterProcessMono(&mLimiters[size_t(channel)], device.channel(channel), device.frames());
}
