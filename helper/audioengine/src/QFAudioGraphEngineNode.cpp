#include "helper/audioengine/QFAudioGraphEngineNode.h"

void QFAudioGraphEngineNode::adoptStandAloneUnit(std::unique_ptr<platform::AudioUnit> unit)
{
    mStandAloneUnit = std::move(unit);
    mGraphUnit = mStandAloneUnit.get();
}
