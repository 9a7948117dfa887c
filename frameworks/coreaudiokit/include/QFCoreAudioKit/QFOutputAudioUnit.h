#pragma once

#include "QFCoreAudioKit/QFAudioUnit.h"

#include "platform/audio/FormatConverterUnit.h"
#include "platform/sound/ChannelLabels.h"

#include <vector>

// The last unit of a playthrough chain: the default output (given a device
// by the host), behind two format converters when use converter is set.
// With them, a 5.1 sound played to a device of one or two channels is
// folded down onto its front channels after every slice, and the device is
// given those channels alone, so that the sound server mixes nothing down
// a second time.
class QFCOREAUDIOKIT_EXPORT QFOutputAudioUnit : public QFAudioUnit
{
public:
    QFOutputAudioUnit();

    platform::AudioStatus addToGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus removeFromGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus connectUnit(platform::AudioGraph &graph, QFAudioUnit *source) override;
    platform::AudioStatus setInputFormat(const platform::AudioFormat &format) override;
    platform::AudioStatus setOutputFormat(const platform::AudioFormat &format) override;

    // The input's channel labels, one per buffer; empty for the usual order.
    void setInputChannelLayout(std::vector<quint32> labels) { mInputChannelLayout = std::move(labels); }
    // The device's side: what it plays.
    void setDeviceFormat(const platform::AudioFormat &format) { mDeviceFormat = format; }
    platform::AudioFormat supportedOutputFormatDescription() const { return mDeviceFormat; }
    AUNode converterNode() const { return mConverterNode; }
    AUNode fittingNode() const { return mFittingNode; }

    // Adds the centre, surround and LFE channels of six buffers into the
    // front ones (one buffer: into both); other counts are left alone.
    static void foldDown(platform::AudioBuffers &buffers, int deviceChannels, const std::vector<quint32> &labels);

    bool useConverter = false;

private:
    platform::AudioFormat fittedFormat(const platform::AudioFormat &format) const;

    AudioComponentDescription mConverterDescription;
    platform::AudioUnit *mConverterUnit = nullptr;
    AUNode mConverterNode = 0;
    // Takes the device's channels out of the folded six.
    platform::FormatConverterUnit *mFittingUnit = nullptr;
    AUNode mFittingNode = 0;
    std::vector<quint32> mInputChannelLayout;
    platform::AudioFormat mDeviceFormat;
};

QFCOREAUDIOKIT_EXPORT QFOutputAudioUnit *getDefaultSystemUnit();
