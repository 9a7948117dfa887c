/*
 * Turns a room type and a mix into the settings of a reverb unit. Parameter 0 is the room type:
 * its number selects a named entry of the tuning table, and a change sends that room's whole set
 * to the unit. Parameter 1 is the mix, kept per room, and a change sends only unit parameter 0.
 * The room must therefore be set before the mix is read.
 */
#include "helper/audioengine/SonvexReverbEffect.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFDebugOverrides.h"

#include <cmath>

namespace {

// The override file's keys, by the reverb's parameter ids.
const std::array<QString, SonvexReverbEffect::kSettings> kOverrideKeys {
    QStringLiteral("dry_wet_mix"),
    QStringLiteral("small_large_mix"),
    QStringLiteral("small_size"),
    QStringLiteral("large_size"),
    QStringLiteral("pre_delay"),
    QStringLiteral("large_delay"),
    QStringLiteral("small_density"),
    QStringLiteral("large_density"),
    QStringLiteral("large_delay_range"),
    QStringLiteral("small_brightness"),
    QStringLiteral("large_brightness"),
    QStringLiteral("small_delay_range"),
    QStringLiteral("modulation_rate"),
    QStringLiteral("modulation_depth"),
};

// The order the settings go to the reverb in.
constexpr std::array<quint32, SonvexReverbEffect::kSettings> kSettingOrder { 0, 1, 2, 6, 9, 11, 3, 5, 7, 10, 8, 4, 12, 13 };

// The mixes are whole numbers; the rest as they are.
float settingValue(const QVariant &value, quint32 id)
{
    // A missing entry is an invalid QVariant and becomes 0. For ids 0 and 1 the fraction is cut
    // towards zero, so 37.9 gives 37.
    const float number = value.toFloat();
    return id <= 1 ? std::trunc(number) : number;
}

} // namespace

SonvexReverbEffect::SonvexReverbEffect() : SonvexUnitEffect(QFAudioComponentDescription::getReverbComponentDescription())
{
    setUnitType(kUnitType);
    initializeParameters();
}

qint32 SonvexReverbEffect::applySettings()
{
    if (SonvexUnitEffect::applySettings() == 0)
        initializeParameters();
    return 0;
}

void SonvexReverbEffect::initializeParameters()
{
    const QFEffectTable table = tuningTable(kRenderingUnit, QStringLiteral("Reverb2"));
    mMinimumValues = table.value(QStringLiteral("MinimumValues")).toList();
    mMaximumValues = table.value(QStringLiteral("MaximumValues")).toList();
    mParameterInfo = table.value(QStringLiteral("DefaultValues")).toMap();
    // Room type 1 has no case in parameterInfoKeyForRoomType() and so means SmallRoom.
    setValue(1.0f, 0);
}

QString SonvexReverbEffect::parameterInfoKeyForRoomType(int roomType)
{
    switch (roomType) {
    case 2:
        return QStringLiteral("MediumRoom");
    case 3:
        return QStringLiteral("LargeRoom");
    case 4:
        return QStringLiteral("Chamber");
    case 5:
        return QStringLiteral("LargeHall");
    case 6:
        return QStringLiteral("Cathedral");
    case 7:
        return QStringLiteral("Plate");
    // Takes 1 as well as 0 and numbers above 7, so each room type has a key.
    default:
        return QStringLiteral("SmallRoom");
    }
}

float SonvexReverbEffect::valueForParameterId(quint32 id) const
{
    if (id != 1)
        return SonvexUnitEffect::valueForParameterId(id);
    // The custom value of parameter 1 is a map keyed by the room number as text: room 3 looks up
    // "3". A room without an entry gives 0.
    const int room = int(SonvexUnitEffect::valueForParameterId(0));
    return customValueForParameterId(1).toMap().value(QString::number(room)).toFloat();
}

// The table's room; a developer's override file replaces it in debug builds,
// but only for a room it has an entry for.
std::array<float, SonvexReverbEffect::kSettings> SonvexReverbEffect::roomSettings(const QString &roomKey) const
{
    std::array<float, kSettings> settings {};
    const QVariantMap room = mParameterInfo.value(roomKey).toMap();
    for (quint32 id = 0; id < quint32(kSettings); ++id)
        settings[id] = settingValue(room.value(QString::number(id)), id);
    const std::optional<QVariantMap> overrides = QFDebugOverrides::dictionaryAt(kOverridePath);
    if (!overrides || !overrides->contains(roomKey))
        return settings;
    const QVariantMap overridden = overrides->value(roomKey).toMap();
    // The override replaces the room as a whole. A key it leaves out becomes 0 and does not fall
    // back to the table's value.
    for (quint32 id = 0; id < quint32(kSettings); ++id)
        settings[id] = settingValue(overridden.value(kOverrideKeys[id]), id);
    return settings;
}

void SonvexReverbEffect::qf_didChangeParameter(quint32 id)
{
    if (id == 1) {
        setUnitParameter(0, valueForParameterId(1));
    } else if (id == 0) {
        const std::array<float, kSettings> settings = roomSettings(parameterInfoKeyForRoomType(int(SonvexUnitEffect::valueForParameterId(0))));
        // Setting 0 is among these, so a room change also replaces the mix that a change of
        // parameter 1 sent before. Each setting keeps its own id; only the sequence comes from
        // kSettingOrder.
        for (const quint32 setting : kSettingOrder)
            setUnitParameter(setting, settings[setting]);
    }
}
