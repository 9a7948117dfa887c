#pragma once

#include "SonvexAudio/QFAudioDriverObject.h"

#include <QString>

#include <utility>

namespace sonvexaudio {

class QFDeviceSink;

inline constexpr Selector kBooleanControlValue = fourCC("bcvl");
inline constexpr Selector kLevelControlScalarValue = fourCC("lcsv");

// The device's controls over its sink: the input mute (object 5, the
// monitor's mute), the output mute (9, the sink's) and the output volumes
// of the left (7) and the right channel (8), the sink's two channel
// volumes. A volume written to one channel applies to that channel with the
// balance rule; a read volume written back changes nothing.
class QFAudioControl final : public QFAudioDriverObject
{
public:
    using Levels = std::pair<double, double>; // left, right

    explicit QFAudioControl(QFDeviceSink &sink);

    // The balance rule: when the louder of the new levels differs from the
    // louder of the previous ones, the louder channel takes it and the
    // quieter one keeps its former proportion to it; else the new levels stand.
    static Levels processChannelVolume(Levels newLevels, Levels previous);
    // "Left:0.800000, Right:0.400000"; empty without levels.
    static QString volumeText(const QList<double> &levels);

    // The current levels set directly, without the balance rule.
    Status resetBalance(double left, double right);
    // The next volume write is taken as it is, without the balance rule.
    void shouldSetDeviceBalance(bool takeAsSet) { mTakeAsSet = takeAsSet; }
    void setBalanceFixState(bool fix) { mBalanceFix = fix; }
    bool balanceFixState() const { return mBalanceFix; }
    QString getVolumeScalarString();

    bool servesObject(AudioObjectID object) const override;
    Status getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                           PropertyData &out) override;
    Status isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const override;
    Status setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes) override;

private:
    static bool isMute(AudioObjectID object) { return object == kInputMuteObject || object == kOutputMuteObject; }
    Status readMute(AudioObjectID object, quint32 capacity, PropertyData &out);
    Status readLevel(AudioObjectID object, quint32 capacity, PropertyData &out);
    Status setMute(AudioObjectID object, const PropertyData &data);
    Status setLevel(AudioObjectID object, const PropertyData &data);

    QFDeviceSink &mSink;
    bool mTakeAsSet = false;
    bool mBalanceFix = false;
};

} // namespace sonvexaudio
