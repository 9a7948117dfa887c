#pragma once

#include "QFCoreAudioKit/QFAudioUnit.h"

#include <vector>

// The sound in two branches, each through a multiband compressor of its
// own, the left one's phase then inverted by the kit's own unit ('qfs2'),
// mixed again on two buses of an end mixer, whose node and audio unit are
// the unit's. The three units' parameters last set are kept across graph
// rebuilds, for reApplyParameters().
class QFCOREAUDIOKIT_EXPORT QFAmbienceAudioUnit : public QFAudioUnit
{
public:
    QFAmbienceAudioUnit();

    platform::AudioStatus addToGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus removeFromGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus connectUnit(platform::AudioGraph &graph, QFAudioUnit *source) override;
    platform::AudioStatus setInputFormat(const platform::AudioFormat &format) override;
    platform::AudioStatus setOutputFormat(const platform::AudioFormat &format) override;
    // The right multiband, the phase inverter and the left multiband, in
    // that order, given their kept values again (after a rebuild, whose
    // units are new and start from silence).
    void reApplyParameters() override;

    // Each replaces that unit's kept values with the events' and sets them
    // on it; the status of setting them.
    platform::AudioStatus setParameterToPhaseInvert(const QFAudioUnitParameter *events, int count);
    platform::AudioStatus setParameterToMultibandCompressor(const QFAudioUnitParameter *events, int count);
    platform::AudioStatus setParameterToRightMultibandCompressor(const QFAudioUnitParameter *events, int count);

    platform::AudioUnit *phaseInverterUnit() const { return mPhaseInverter.unit; }
    platform::AudioUnit *leftMultibandUnit() const { return mLeftMultiband.unit; }
    platform::AudioUnit *rightMultibandUnit() const { return mRightMultiband.unit; }
    platform::AudioUnit *splitterUnit() const { return mSplitter.unit; }

private:
    struct Stage
    {
        platform::AudioUnit *unit = nullptr;
        AUNode node = 0;
        std::vector<QFAudioUnitParameter> parameters;
    };

    static platform::AudioStatus scheduleOn(Stage &stage, const QFAudioUnitParameter *events, int count);
    static platform::AudioStatus applyKept(const Stage &stage);
    platform::AudioStatus setFormats(bool input, const platform::AudioFormat &format);

    Stage mPhaseInverter;
    Stage mLeftMultiband;
    Stage mRightMultiband;
    Stage mSplitter;
};
