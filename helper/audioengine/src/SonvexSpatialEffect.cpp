/*
 * A range effect on the "Reverb" table that reads its ranges in applySettings(), after the base
 * has applied its own, whatever status that returned.
 */
#include "helper/audioengine/SonvexSpatialEffect.h"

#include "helper/audioengine/QFAudioComponentDescription.h"

SonvexSpatialEffect::SonvexSpatialEffect()
    : SonvexRangeEffect(QFAudioComponentDescription::getSpatialComponentDescription(), kUnitType, kRenderingUnit, QStringLiteral("Reverb"), false)
{
}

qint32 SonvexSpatialEffect::applySettings()
{
    const qint32 status = SonvexRangeEffect::applySettings();
    initializeParameters();
    return status;
}
