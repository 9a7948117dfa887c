#pragma once

#include <QString>
#include <QVariant>

// Where the effects take their tuning tables from: property lists among the
// program's bundle resources, one default per rendering unit (1 to 11).
// Nothing is kept: every request reads its resource again and answers a
// tree of its own, which the caller may change. A missing or unreadable
// resource answers an invalid value, quietly; the asking effect then finds
// none of its keys.
class QFDataStore
{
public:
    static constexpr int kRenderingUnits = 11;

    static QFDataStore &dataStore();

    // "Matsya.plist" … "Limiter.plist"; empty outside 1 to 11.
    static QString defaultResourceName(int renderingUnit);

    // The table of a unit: the resource `plistName`, or the unit's default
    // when it is empty.
    QVariant dataValuesforRenderingUnit(int renderingUnit, const QString &plistName = QString()) const;
    QVariant objectFromResourceName(const QString &name) const;
    QVariant objectFromPath(const QString &name) const;

private:
    QFDataStore() = default;
};
