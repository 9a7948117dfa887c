/*
 * Keeps an effect's custom values and passes parameters to its audio unit; storing a value is
 * framed by hooks through which a subclass can apply it.
 */
#include "helper/audioengine/SonvexUnitEffect.h"

#include "helper/audioengine/QFDataStore.h"

void SonvexUnitEffect::setCustomValue(const QVariant &value, quint32 id)
{
    if (!(qf_getParameterAvailability() & kWritable))
        return;
    qf_willChangeParameter(id);
    // Stored before the second hook, so that hook can already read it.
    mCustomValues.insert(id, value);
    qf_didChangeParameter(id);
}

QFEffectTable SonvexUnitEffect::tuningTable(int renderingUnit, const QString &name) const
{
    return QFEffectTable(QFDataStore::dataStore().dataValuesforRenderingUnit(renderingUnit, mPlistName), name);
}

void SonvexUnitEffect::setUnitParameter(quint32 id, float value) const
{
    if (platform::AudioUnit *unit = nodeUnit())
        unit->setParameter(id, platform::AudioScope::Global, 0, value);
}
