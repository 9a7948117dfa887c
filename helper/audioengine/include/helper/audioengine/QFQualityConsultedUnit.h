#pragma once

#include <QVariant>
#include <QtGlobal>

// What the quality consultant asks of an effect unit it keeps: its type, its
// parameters by id, whether it is muted, and the profile changes it hears.
class QFQualityConsultedUnit
{
public:
    virtual ~QFQualityConsultedUnit() = default;

    virtual qint64 unitType() const = 0;
    virtual float valueForParameterId(quint32 id) const = 0;
    virtual void setValue(float value, quint32 id) = 0;
    // Nothing by default.
    virtual QVariant customValueForParameterId(quint32) const { return {}; }
    virtual bool isMute() const = 0;
    virtual void didChangeSystemProfile() {}
    virtual void didChangeOutputDeviceProfile() {}
};
