/*
 * Holds the consulted units in mUnits, keyed by unit type, answers parameter queries from them,
 * and derives one global equalizer gain. Queries, writes and mute checks go through unitOfType, so
 * a type that isn't registered yields a neutral answer instead of a failure. The setters store
 * their value first and then recompute the gain; the two profile setters finally tell the graphic
 * equalizer unit, if there is one.
 */
#include "helper/audioengine/QFQualityConsultant.h"

#include "helper/audioengine/QFQualityConsultedUnit.h"

namespace {

double baseEqualizerGain(qint64 systemProfile)
{
    switch (systemProfile) {
    case 2: return 0.91;
    case 3: return 0.87;
    case 4: return 0.82;
    case 5:
    case 7:
    case 8: return 0.6;
    default: return 0.86; // 1, 6, 9 and any other
    }
}

} // namespace

void QFQualityConsultant::addAudioUnitForQualityConsultion(const std::shared_ptr<QFQualityConsultedUnit> &unit)
{
    // A null pointer is ignored because the key is read from the unit itself.
    if (unit)
        mUnits.insert(unit->unitType(), unit);
}

void QFQualityConsultant::removeAudioUnitFromQualityConsultation(const QFQualityConsultedUnit &unit)
{
    // Removal goes by type, not by identity: the argument need not be the object that was
    // registered.
    mUnits.remove(unit.unitType());
}

void QFQualityConsultant::reset()
{
    mUnits.clear();
}

// The raw pointer is borrowed from the stored shared pointer, so it must not be kept beyond the
// unit's removal or reset().
QFQualityConsultedUnit *QFQualityConsultant::unitOfType(qint64 unitType) const
{
    const auto found = mUnits.constFind(unitType);
    return found == mUnits.constEnd() ? nullptr : found->get();
}

float QFQualityConsultant::qualityParameter(quint32 id, qint64 unitType) const
{
    const QFQualityConsultedUnit *unit = unitOfType(unitType);
    return unit ? unit->valueForParameterId(id) : 0.0f;
}

QVariant QFQualityConsultant::qualityCustomParameter(quint32 id, qint64 unitType) const
{
    const QFQualityConsultedUnit *unit = unitOfType(unitType);
    return unit ? unit->customValueForParameterId(id) : QVariant();
}

void QFQualityConsultant::setParameter(float value, quint32 id, qint64 unitType)
{
    if (QFQualityConsultedUnit *unit = unitOfType(unitType))
        unit->setValue(value, id);
}

float QFQualityConsultant::hasActiveUnit(qint64 unitType) const
{
    const QFQualityConsultedUnit *unit = unitOfType(unitType);
    return unit && !unit->isMute() ? 1.0f : 0.0f;
}

// A unit not registered counts as not muted.
bool QFQualityConsultant::hasNightModeConcerningFXTurnedOn() const
{
    // False only when both units are registered and both are muted.
    const QFQualityConsultedUnit *ambience = unitOfType(kAmbienceUnit);
    const QFQualityConsultedUnit *threeD = unitOfType(k3DUnit);
    return !(ambience && ambience->isMute() && threeD && threeD->isMute());
}

void QFQualityConsultant::setRenderingMode(qint64 mode)
{
    mRenderingMode = mode;
    updateEqualizerGlobalGain();
}

void QFQualityConsultant::setSystemProfile(qint64 profile)
{
    mSystemProfile = profile;
    // The gain is renewed before the notification, so a handler that reads it gets the value for
    // the new profile.
    updateEqualizerGlobalGain();
    if (QFQualityConsultedUnit *equalizer = unitOfType(kGraphicEqualizerUnit))
        equalizer->didChangeSystemProfile();
}

void QFQualityConsultant::setDeviceProfile(qint64 profile)
{
    mDeviceProfile = profile;
    updateEqualizerGlobalGain();
    if (QFQualityConsultedUnit *equalizer = unitOfType(kGraphicEqualizerUnit))
        equalizer->didChangeOutputDeviceProfile();
}

void QFQualityConsultant::setQualitySetting(qint64 setting)
{
    mQualitySetting = setting;
    updateEqualizerGlobalGain();
}

void QFQualityConsultant::updateEqualizerGlobalGain()
{
    // Profile 3 gives 0.87 in rendering mode 1 and about 0.8265 in other modes; quality setting 1
    // lowers the latter to about 0.579. The member is assigned once, after both factors.
    float gain = float(baseEqualizerGain(mSystemProfile) * (mRenderingMode == 1 ? 1.0 : double(0.95f)));
    if (mQualitySetting == 1)
        gain = float(double(gain) * 0.7);
    mEqualizerGlobalGain = gain;
}
