/*
 * Applies stream formats and parameters to the volume booster's audio unit, doing nothing while
 * there is no unit.
 */
#include "helper/audioengine/SonvexVolumeBooster.h"

#include "helper/audioengine/QFAudioComponentDescription.h"

#include <cmath>

SonvexVolumeBooster::SonvexVolumeBooster() : SonvexUnitEffect(QFAudioComponentDescription::getVolumeBoosterComponentDescription()) {}

qint32 SonvexVolumeBooster::applyInputFormat(const platform::AudioFormat &format)
{
    platform::AudioUnit *unit = nodeUnit();
    // A format already in place is not set again and counts as success.
    if (!unit || unit->inputFormat(0) == format)
        return 0;
    return unit->setInputFormat(0, format);
}

qint32 SonvexVolumeBooster::applyOutputFormat(const platform::AudioFormat &format)
{
    platform::AudioUnit *unit = nodeUnit();
    if (!unit || unit->outputFormat(0) == format)
        return 0;
    return unit->setOutputFormat(0, format);
}

void SonvexVolumeBooster::qf_didChangeParameter(quint32 id)
{
    if (id > 2)
        return;
    const float value = valueForParameterId(id);
    // Parameter 2 takes whole numbers, cut toward zero: 1.9 is sent as 1.
    setUnitParameter(id, id == 2 ? std::trunc(value) : value);
}
