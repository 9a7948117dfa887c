#pragma once

#include "SonvexAudio/QFAudioDriverObject.h"
#include "SonvexAudio/QFDeviceCustomProperties.h"

namespace sonvexaudio {

class QFAudioStream;

inline constexpr Selector kNominalSampleRate = fourCC("nsrt");

// The device "SonvexAudio" (object 3): its identity, its streams and
// controls by scope, its rates and channel layout, and its own properties
// (QFDeviceCustomProperties). Whether it runs and at what rate the server
// says; a new nominal rate loads its sink again with the streams kept.
class QFAudioDevice final : public QFAudioDriverObject
{
public:
    QFAudioDevice(QFDeviceSink &sink, QFAudioStream &stream, QFDeviceCustomProperties &custom);

    // The label of a channel of the preferred layout (1 for one it lacks).
    qint32 GetChannelLabel(quint32 index);

    bool servesObject(AudioObjectID object) const override { return object == kDeviceObject; }
    Status getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                           PropertyData &out) override;
    Status isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const override;
    Status setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes) override;

private:
    static bool isInScope(const PropertyAddress &address);
    static QList<quint32> ownedObjects(Selector scope);
    static QList<quint32> streams(Selector scope);
    Status readIdentity(const PropertyAddress &address, quint32 capacity, PropertyData &out);
    Status readLayout(const PropertyAddress &address, quint32 capacity, PropertyData &out);
    QByteArray preferredLayout();
    Status setNominalSampleRate(const PropertyData &data);

    QFDeviceSink &mSink;
    QFAudioStream &mStream;
    QFDeviceCustomProperties &mCustom;
};

} // namespace sonvexaudio
