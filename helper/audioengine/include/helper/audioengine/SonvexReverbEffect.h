#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

#include <QVariantList>
#include <QVariantMap>

#include <array>

// The reverb: parameter 0 picks a room, whose fourteen settings come from
// the tuning table; parameter 1 holds a dry/wet value per room (room type in
// decimal -> value), which replaces the room's own once it is set.
class SonvexReverbEffect : public SonvexUnitEffect
{
public:
    static constexpr qint64 kUnitType = 13;
    static constexpr int kRenderingUnit = 9;
    static constexpr int kSettings = 14;
    static inline const QString kOverridePath = QStringLiteral("Music/ReverbParams.plist");

    SonvexReverbEffect();

    qint32 applySettings() override;
    void initializeParameters();
    // "SmallRoom" for every type but 2 to 7.
    static QString parameterInfoKeyForRoomType(int roomType);
    // For 1, the dry/wet value of the current room.
    float valueForParameterId(quint32 id) const override;
    // The settings of a room, by the reverb's parameter ids.
    std::array<float, kSettings> roomSettings(const QString &roomKey) const;

    const QVariantList &minimumValues() const { return mMinimumValues; }
    const QVariantList &maximumValues() const { return mMaximumValues; }
    const QVariantMap &parameterInfo() const { return mParameterInfo; }

protected:
    void qf_didChangeParameter(quint32 id) override;

private:
    QVariantList mMinimumValues;
    QVariantList mMaximumValues;
    QVariantMap mParameterInfo;
};
