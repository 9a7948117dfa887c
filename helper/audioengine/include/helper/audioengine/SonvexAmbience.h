#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

#include <QVariantMap>

#include <array>
#include <memory>

// Widens the sound: a splitter (the effect's own node) feeds two multiband
// compressors of different band gains; the first one's left channel is
// turned over by the amount (parameter 0) in the phase inverter, and a mixer
// adds the two branches again. The branches' band gains add up to 1 band by
// band, so that at amount 0 the sound passes as it was.
class SonvexAmbience : public SonvexUnitEffect
{
public:
    static constexpr qint64 kUnitType = 8;
    static constexpr int kRenderingUnit = 7;

    SonvexAmbience();

    void initializeParameters();
    qint32 applySettings() override;
    qint32 unloadSettings() override;
    void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion) override;
    qint32 unloadAudioNodesFromEngine(QFAudioEngine &engine);
    qint32 unloadUnitFromEngine(QFAudioEngine &engine) override;
    qint32 connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine) override;
    qint32 removeConnectionfromGraph(QFAudioEngine &engine) override;
    qint32 applyInputFormat(const platform::AudioFormat &format) override;
    qint32 applyOutputFormat(const platform::AudioFormat &format) override;
    QFAudioEngineNode *getOutputAudioUnit() const override { return mMixerUnit.get(); }
    bool shouldEnableOutputFormatOptimizationFor5_1() const override { return true; }
    void applyMuteState() override;
    qint32 setPhaseInvertParameters();
    const QVariantMap &presetValues() const { return mPresetValues; }
    QFAudioEngineNode *phaseInverterUnit() const { return mPhaseInverterUnit.get(); }

protected:
    void qf_didChangeParameter(quint32 id) override;

private:
    struct Loading;
    // The four nodes beside the own one, in the order they are made.
    std::array<std::shared_ptr<QFAudioEngineNode> *, 4> ownedNodes();
    void sendPreset(const QString &key, QFAudioEngineNode *node) const;
    qint32 setMixerParameters();

    QVariantMap mPresetValues;
    std::shared_ptr<QFAudioEngineNode> mLeftMultibandUnit;
    std::shared_ptr<QFAudioEngineNode> mRightMultibandUnit;
    std::shared_ptr<QFAudioEngineNode> mPhaseInverterUnit;
    std::shared_ptr<QFAudioEngineNode> mMixerUnit;
    bool mConnected = false;
};
