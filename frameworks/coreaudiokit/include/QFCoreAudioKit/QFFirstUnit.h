#pragma once

#include "QFCoreAudioKit/QFAudioUnit.h"

// The first unit of a playthrough chain: a varispeed, followed by a dynamics
// processor when dynamics is enabled (set both flags before the unit is
// connected). Its audio unit is the varispeed, whose playback rate the host
// sets; the inherited parameter calls have no instance and report failure.
class QFCOREAUDIOKIT_EXPORT QFFirstUnit : public QFAudioUnit
{
public:
    QFFirstUnit();

    platform::AudioStatus addToGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus removeFromGraph(platform::AudioGraph &graph) override;
    platform::AudioStatus connectUnit(platform::AudioGraph &graph, QFAudioUnit *source) override;
    platform::AudioStatus setInputFormat(const platform::AudioFormat &format) override;
    platform::AudioStatus setOutputFormat(const platform::AudioFormat &format) override;
    AUNode getAudioNode() const override { return dynamicsEnabled ? mDynamicsNode : mVarispeedNode; }
    platform::AudioUnit *getAudioUnit() const override { return mVarispeedUnit; }
    platform::AudioUnit *dynamicsUnit() const { return mDynamicsUnit; }

    // The dynamics processor's settings, louder with boost.
    void setDRCDefaultValues();

    bool dynamicsEnabled = false;
    bool boost = false;

private:
    platform::AudioUnit *mVarispeedUnit = nullptr;
    platform::AudioUnit *mDynamicsUnit = nullptr;
    AUNode mVarispeedNode = 0;
    AUNode mDynamicsNode = 0;
};

QFCOREAUDIOKIT_EXPORT QFFirstUnit *getFirstUnit();
