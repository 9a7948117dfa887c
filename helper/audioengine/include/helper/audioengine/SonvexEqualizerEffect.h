#pragma once

#include "helper/audioengine/SonvexEqualizerPreset.h"
#include "helper/audioengine/SonvexUnitEffect.h"

#include <QList>

#include <vector>

// An equalizer that plays one preset at a time on the band equalizer: the
// factory presets and the bands' centre frequencies come from its tuning
// table; the active preset is custom parameter kActivePreset.
class SonvexEqualizerEffect : public SonvexUnitEffect
{
public:
    static constexpr int kRenderingUnit = 2;
    static constexpr quint32 kActivePreset = 1000;
    static constexpr quint32 kMaximumBands = 20;
    static constexpr qsizetype kNotFound = -1;

    explicit SonvexEqualizerEffect(qint64 unitType);

    // The table's presets, in its order.
    static QList<SonvexEqualizerPreset> factoryPresetList();
    // The width in octaves the effect gives band `band`.
    static float bandwidthOfBand(quint32 band);

    void initializeParameters();
    void loadUnitIntoEngine(QFAudioEngine &engine, Completion completion) override;
    void applyInitialValues() override;
    void setCustomValue(const QVariant &value, quint32 id) override;

    const QList<SonvexEqualizerPreset> &presets() const { return mFactoryPresetList; }
    const std::vector<float> &midFrequency() const { return mMidFrequency; }
    const SonvexEqualizerPreset &activeFilter() const { return mActiveFilter; }
    void setActiveFilter(const SonvexEqualizerPreset &preset);
    quint32 numberOfBands() const { return mNumberOfBands; }
    void setNumberOfBands(quint32 bands) { mNumberOfBands = bands; }
    qsizetype indexOfPresetWithName(const QString &name) const;

protected:
    // On another equalizer unit.
    SonvexEqualizerEffect(qint64 unitType, const platform::AudioComponentDescription &description);
    void qf_didChangeParameter(quint32 id) override;

private:
    QList<SonvexEqualizerPreset> mFactoryPresetList;
    std::vector<float> mMidFrequency;
    SonvexEqualizerPreset mActiveFilter;
    quint32 mNumberOfBands = 16;
    bool mToldOfShortTable = false;
};
