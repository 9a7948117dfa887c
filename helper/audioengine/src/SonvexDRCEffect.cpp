/*
 * Sets up a range effect on the DRC component, reading its parameters at construction and again
 * after the base has applied its settings.
 */
#include "helper/audioengine/SonvexDRCEffect.h"

#include "helper/audioengine/QFAudioComponentDescription.h"

SonvexDRCEffect::SonvexDRCEffect()
    : SonvexRangeEffect(QFAudioComponentDescription::getDRCComponentDescription(), kUnitType, kRenderingUnit, QStringLiteral("DRC"), true)
{
    initializeParameters();
}

qint32 SonvexDRCEffect::applySettings()
{
    const qint32 status = SonvexRangeEffect::applySettings();
    initializeParameters();
    return status;
}
