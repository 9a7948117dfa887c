#pragma once

#include "SonvexAudio/QFAudioDriverObject.h"
#include "SonvexAudio/QFAudioFormats.h"

#include "platform/foundation/Error.h"

namespace sonvexaudio {

class QFDeviceSink;

// The device's input stream (object 4, its sink's monitor) and output
// stream (object 6, the sink): their formats, directions and active flags.
// The rate is the sink's; a new rate loads it again.
class QFAudioStream final : public QFAudioDriverObject
{
public:
    explicit QFAudioStream(QFDeviceSink &sink);

    // The sink's rate, or the rate it is loaded at when it is not loaded.
    double sampleRate();
    // The device at another rate: loaded again at it when it is loaded.
    platform::Error ChangeSampleRate(double rate);
    // The format of that rate as the device gives it.
    static StreamBasicDescription format(double rate);

    bool servesObject(AudioObjectID object) const override { return object == kInputStreamObject || object == kOutputStreamObject; }
    Status getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                           PropertyData &out) override;
    Status isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const override;
    Status setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes) override;

private:
    Status setFormat(const PropertyData &data, PropertyChanges &changes);
    Status setActive(AudioObjectID object, const PropertyData &data, PropertyChanges &changes);

    QFDeviceSink &mSink;
    bool mInputActive = true;
    bool mOutputActive = true;
};

} // namespace sonvexaudio
