#pragma once

#include <QHash>
#include <QVariant>

#include <atomic>
#include <memory>

class QFQualityConsultedUnit;

// The settings the units of one audio system agree on (rendering mode,
// profiles, pre-amplifier gain, distortion control, formats on the global
// scope, 3D support), the equalizers' global gain derived from them, and the
// register of the system's effect units by type, through which one unit reads
// or sets another's parameters. Configured on one thread; the render threads
// read the pre-amplifier gain and the distortion control only, both atomics.
class QFQualityConsultant
{
public:
    // The unit types the consultant addresses by number.
    enum : qint64 {
        kGraphicEqualizerUnit = 3,
        k3DUnit = 5,
        kAmbienceUnit = 8,
    };

    void addAudioUnitForQualityConsultion(const std::shared_ptr<QFQualityConsultedUnit> &unit);
    void removeAudioUnitFromQualityConsultation(const QFQualityConsultedUnit &unit);
    void reset();
    int registeredUnitCount() const { return int(mUnits.size()); }

    float qualityParameter(quint32 id, qint64 unitType) const;
    QVariant qualityCustomParameter(quint32 id, qint64 unitType) const;
    void setParameter(float value, quint32 id, qint64 unitType);
    float hasActiveUnit(qint64 unitType) const;
    bool hasNightModeConcerningFXTurnedOn() const;
    static float minimumDBValue() { return -120.0f; }

    qint64 renderingMode() const { return mRenderingMode; }
    qint64 systemProfile() const { return mSystemProfile; }
    qint64 deviceProfile() const { return mDeviceProfile; }
    qint64 qualitySetting() const { return mQualitySetting; }
    void setRenderingMode(qint64 mode);
    void setSystemProfile(qint64 profile);
    void setDeviceProfile(qint64 profile);
    void setQualitySetting(qint64 setting);

    float equalizerGlobalGain() const { return mEqualizerGlobalGain; }
    void setEqualizerGlobalGain(float gain) { mEqualizerGlobalGain = gain; }
    float preampGainFactor() const { return mPreampGainFactor; }
    void setPreampGainFactor(float factor) { mPreampGainFactor = factor; }
    bool requiresDistortionControl() const { return mRequiresDistortionControl; }
    void setRequiresDistortionControl(bool required) { mRequiresDistortionControl = required; }
    bool supports3D() const { return mSupports3D; }
    void setSupports3D(bool supports) { mSupports3D = supports; }
    bool useGlobal() const { return mUseGlobal; }
    void setUseGlobal(bool use) { mUseGlobal = use; }
    float playbackSampleRate() const { return mPlaybackSampleRate; }
    void setPlaybackSampleRate(float rate) { mPlaybackSampleRate = rate; }

private:
    QFQualityConsultedUnit *unitOfType(qint64 unitType) const;
    void updateEqualizerGlobalGain();

    QHash<qint64, std::shared_ptr<QFQualityConsultedUnit>> mUnits;
    qint64 mRenderingMode = 0;
    bool mSupports3D = false;
    bool mUseGlobal = false;
    qint64 mSystemProfile = 0;
    qint64 mDeviceProfile = 0;
    float mPlaybackSampleRate = 0;
    float mEqualizerGlobalGain = 0.95f;
    std::atomic<float> mPreampGainFactor = 1.0f;
    qint64 mQualitySetting = 0;
    std::atomic<bool> mRequiresDistortionControl = false;
};
