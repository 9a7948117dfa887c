/*
 * Takes a preset's name and gains from a map; missing keys leave them empty.
 */
#include "helper/audioengine/SonvexEqualizerPreset.h"

SonvexEqualizerPreset::SonvexEqualizerPreset(const QVariantMap &info)
    : mPresetName(info.value(QStringLiteral("PresetName")).toString()), mGainList(info.value(QStringLiteral("PresetDetails")).toMap())
{
}
