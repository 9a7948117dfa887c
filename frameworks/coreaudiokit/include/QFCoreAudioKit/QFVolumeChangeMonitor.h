#pragma once

#include "QFCoreAudioKit/AudioDevice.h"
#include "QFCoreAudioKit/QFCoreAudioKitExport.h"

#include <QList>
#include <QString>

#include <memory>

namespace platform {
class SoundMixer;
struct MixerDevice;
} // namespace platform

// Keeps the volume of a target output device in step with a source output
// device while sound played into the source is played on to the target: the
// source's channel volumes are copied to the target, and mute goes both
// ways. At begin() it does the reverse once, so that the source starts at
// the target's level. A volume change of the target alone is not copied
// back. Works on the sound server's reports, on the main thread.
class QFCOREAUDIOKIT_EXPORT QFVolumeChangeMonitor
{
public:
    QFVolumeChangeMonitor(AudioDeviceID source, AudioDeviceID target);
    ~QFVolumeChangeMonitor();
    QFVolumeChangeMonitor(const QFVolumeChangeMonitor &) = delete;
    QFVolumeChangeMonitor &operator=(const QFVolumeChangeMonitor &) = delete;

    // False when a device is gone or no server answers; nothing is followed then.
    bool begin();
    void end();

    // The volumes that a device of `channels` channels takes from a stereo
    // pair: left and right on the first two, the louder of them on the rest
    // (and on a mono device's one).
    static QList<double> volumesForChannels(const QList<double> &stereo, int channels);

private:
    struct Seen
    {
        QList<double> volumes;
        bool muted = false;
    };

    void deviceChanged();
    bool read(Seen &source, Seen &target, int &targetChannels) const;

    QString mSource;
    QString mTarget;
    Seen mLastSource;
    Seen mLastTarget;
    std::unique_ptr<platform::SoundMixer> mMixer;
};
