#pragma once

#include "helper/audioengine/QFDestinationUnit.h"
#include "platform/audio/HalOutputUnit.h"

#include <QString>

class QFAudioGraphEngineNode;
class QFOutputChannelFitting;

// The destination on an output device: the chain's sound is fitted to the
// device's channels (by label, with the mono, stereo and 5.1 mixes and, on
// request, a limiter per channel) and played on the device. The fitting is
// a unit of its own outside the graph, joined directly between the chain
// and the device's node.
class QFOutputUnit : public QFDestinationUnit
{
public:
    static constexpr qint64 kUnitType = 1;

    // No device: the sound server's default output.
    explicit QFOutputUnit(const QString &device = {}, int deviceChannels = 2);
    ~QFOutputUnit() override;

    // Before the unit is loaded.
    void setLatencyMilliseconds(int milliseconds) { mLatencyMilliseconds = milliseconds; }
    void setFailureHandler(platform::HalOutputUnit::FailureHandler handler) { mFailureHandler = std::move(handler); }
    void setEnable5_1OutptudevicePlayback(bool enable) { mEnable51 = enable; }
    void setEnableStereoPlaybackIn5_1Outptudevice(bool enable) { mEnableStereoIn51 = enable; }
    // From any thread.
    void setLimiterProtection(bool protect);

    void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion) override;
    qint32 unloadUnitFromEngine(QFAudioEngine &engine) override;
    qint32 applyInputFormat(const platform::AudioFormat &format) override;
    qint32 applyOutputFormat(const platform::AudioFormat &format) override;
    qint32 connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine) override;
    qint32 removeConnectionfromGraph(QFAudioEngine &engine) override;
    // The chain's rate on the device's channels.
    platform::AudioFormat supportedOutputFormat() const override { return { outputFormat().sampleRate, mDeviceChannels }; }

    // While loaded.
    platform::HalOutputUnit *deviceOutput() const;
    QFOutputChannelFitting *channelFitting() const;

private:
    QString mDevice;
    int mDeviceChannels;
    int mLatencyMilliseconds = 20;
    bool mEnable51 = false;
    bool mEnableStereoIn51 = false;
    bool mProtect = false;
    platform::HalOutputUnit::FailureHandler mFailureHandler;
    std::shared_ptr<QFAudioGraphEngineNode> mFitting;
};
