#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// A named set of band gains: band index written in decimal -> gain in dB.
class SonvexEqualizerPreset
{
public:
    SonvexEqualizerPreset() = default;
    // From a table entry: "PresetName" and "PresetDetails".
    explicit SonvexEqualizerPreset(const QVariantMap &info);

    const QString &presetName() const { return mPresetName; }
    const QString &plistName() const { return mPlistName; }
    const QVariantMap &gainList() const { return mGainList; }
    bool operator==(const SonvexEqualizerPreset &) const = default;

private:
    QString mPresetName;
    QString mPlistName;
    QVariantMap mGainList;
};

Q_DECLARE_METATYPE(SonvexEqualizerPreset)
