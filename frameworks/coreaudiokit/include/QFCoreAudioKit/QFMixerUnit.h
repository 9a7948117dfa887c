#pragma once

#include "QFCoreAudioKit/QFAudioUnit.h"

// One branch of a parallel playthrough: [matrix reverb ->] left or right
// data filter [-> multiband compressor]. All three nodes join the graph; the
// two switches (set before the branch is connected) choose which carry the
// sound. The branch's node and audio unit are its last stage's.
class QFCOREAUDIOKIT_EXPORT QFMixerUnit : public QFAudioUnit
{
public:
    // The left data filter, or the right one.
    explicit QFMixerUnit(bool left);

    platform::AudioStatus addToGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus removeFromGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus setInputFormat(const platform::AudioFormat &format) override;
    platform::AudioStatus setOutputFormat(const platform::AudioFormat &format) override;
    AUNode getAudioNode() const override { return multibandEnabled ? mMultibandNode : mDataFilterNode; }
    platform::AudioUnit *getAudioUnit() const override { return multibandEnabled ? mMultibandUnit : mDataFilterUnit; }
    void reApplyParameters() override {}

    // Output `bus` of the source into the branch's first stage.
    platform::AudioStatus connectUnitToBus(platform::AudioGraph &graph, QFAudioUnit *source, int bus);
    // Straight onto the multiband compressor; 0 without one.
    platform::AudioStatus scheduleFidelityParameters(const QFAudioUnitParameter *events, int count);
    platform::AudioUnit *reverbUnit() const { return mReverbUnit; }
    platform::AudioUnit *dataFilterUnit() const { return mDataFilterUnit; }

    bool reverbEnabled = false;
    bool multibandEnabled = false;

private:
    platform::AudioUnit *mDataFilterUnit = nullptr;
    platform::AudioUnit *mReverbUnit = nullptr;
    platform::AudioUnit *mMultibandUnit = nullptr;
    AUNode mDataFilterNode = 0;
    AUNode mReverbNode = 0;
    AUNode mMultibandNode = 0;
};
