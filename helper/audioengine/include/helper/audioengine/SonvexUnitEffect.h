#pragma once

#include "helper/audioengine/QFEffectTable.h"
#include "helper/audioengine/SonvexEffect.h"

#include <QHash>
#include <QVariant>

// An effect that drives its one audio unit by parameters, usually through
// a tuning table of the effect parameter store, and whose parameters may
// hold more than a number (a preset, a list of gains).
class SonvexUnitEffect : public SonvexEffect
{
public:
    using SonvexEffect::SonvexEffect;

    // The table to read in place of the effect's default one; empty for the default.
    const QString &plistName() const { return mPlistName; }
    void setPlistName(const QString &name) { mPlistName = name; }

    QVariant customValueForParameterId(quint32 id) const override { return mCustomValues.value(id); }
    virtual void setCustomValue(const QVariant &value, quint32 id);

protected:
    // The store's table of `renderingUnit` (or the plistName one), named for its faults.
    QFEffectTable tuningTable(int renderingUnit, const QString &name) const;
    // Into the node's audio unit (global scope, element 0), when it has one.
    void setUnitParameter(quint32 id, float value) const;

private:
    QString mPlistName;
    QHash<quint32, QVariant> mCustomValues;
};
