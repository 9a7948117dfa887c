#pragma once

#include "helper/audioengine/SonvexDataPullUnit.h"

// The data-pull source of the system-audio player: its pull node is a
// varispeed whose playback rate the player changes slice by slice, and a
// dynamics processor can follow the unit (enableDRC, taken at the next load),
// with a ducking variant of its settings.
class SonvexFormatConverter : public SonvexDataPullUnit
{
public:
    // The varispeed's playback rate, a ratio.
    static constexpr quint32 kPlaybackRate = 0;

    explicit SonvexFormatConverter(SonvexAudioDataSource *source) : SonvexDataPullUnit(source) {}

    void setEnableDRC(bool enable) { mEnableDRC = enable; }
    bool enableDRC() const { return mEnableDRC; }
    // Applied at once while the dynamics processor is there.
    void setAudioDuckingEnabled(bool enabled);
    bool audioDuckingEnabled() const { return mDucking; }
    void setDRCDefaultValues();
    // On the render thread: straight into the varispeed, nothing stored.
    void setPlaybackRate(float rate);
    QFAudioEngineNode *drcUnit() const { return mDynamics.get(); }

    void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion) override;
    qint32 unloadUnitFromEngine(QFAudioEngine &engine) override;
    qint32 applyOutputFormat(const platform::AudioFormat &format) override;
    qint32 connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine) override;
    qint32 removeConnectionfromGraph(QFAudioEngine &engine) override;
    QFAudioEngineNode *getOutputAudioUnit() const override;

protected:
    void qf_didChangeParameter(quint32 id) override;

private:
    bool mEnableDRC = false;
    bool mDucking = false;
    std::shared_ptr<QFAudioEngineNode> mDynamics;
};
