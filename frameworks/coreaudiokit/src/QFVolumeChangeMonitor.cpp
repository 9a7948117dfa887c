/*
 * Keeps the volume and mute of two output devices in step over a mixer connection that lasts from
 * begin() to end(). begin() copies the target's level and mute to the source and remembers what
 * both devices then show. After that, an output-device change event makes deviceChanged() compare
 * a fresh reading with the remembered one and pass on the difference. From then on volume travels
 * only from source to target, while mute travels both ways.
 */
#include "QFCoreAudioKit/QFVolumeChangeMonitor.h"

#include "QFCoreAudioKit/AudioDeviceList.h"

#include "platform/sound/SoundServer.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcVolume, "pixmosa.coreaudiokit.volume")

QString outputName(AudioDeviceID device)
{
    return AudioDeviceList(false).getDeviceUIDForDeviceWithId(device);
}

// The first two channels' volumes; a mono device's one for both.
QList<double> stereoOf(const QList<double> &volumes)
{
    if (volumes.isEmpty())
        return {};
    return { volumes.first(), volumes.size() > 1 ? volumes.at(1) : volumes.first() };
}

void logFailure(const platform::Error &error)
{
    if (error)
        qCInfo(lcVolume).noquote() << "the volume was not followed:" << error.localizedDescription();
}

} // namespace

QFVolumeChangeMonitor::QFVolumeChangeMonitor(AudioDeviceID source, AudioDeviceID target)
    : mSource(outputName(source)), mTarget(outputName(target))
{
}

QFVolumeChangeMonitor::~QFVolumeChangeMonitor()
{
    end();
}

QList<double> QFVolumeChangeMonitor::volumesForChannels(const QList<double> &stereo, int channels)
{
    QList<double> volumes;
    if (stereo.size() < 2)
        return volumes;
    // Stands in for channels that have no left or right counterpart: { 0.2, 0.6 } gives { 0.6 }
    // for one channel and { 0.2, 0.6, 0.6, 0.6 } for four.
    const double louder = std::max(stereo[0], stereo[1]);
    if (channels == 1)
        return { louder };
    for (int channel = 0; channel < channels; ++channel)
        volumes.append(channel < 2 ? stereo[channel] : louder);
    return volumes;
}

bool QFVolumeChangeMonitor::read(Seen &source, Seen &target, int &targetChannels) const
{
    const auto sinks = mMixer->devices(platform::SoundDirection::Output);
    const platform::MixerDevice *from = sinks ? platform::SoundMixer::find(*sinks, mSource) : nullptr;
    const platform::MixerDevice *to = sinks ? platform::SoundMixer::find(*sinks, mTarget) : nullptr;
    // Both devices must be present before anything is assigned, so a failed reading leaves the
    // caller's values, including the remembered ones, as they were.
    if (!from || !to)
        return false;
    source = { from->volumes, from->muted };
    target = { to->volumes, to->muted };
    targetChannels = int(to->volumes.size());
    return true;
}

bool QFVolumeChangeMonitor::begin()
{
    end();
    if (mSource.isEmpty() || mTarget.isEmpty())
        return false;
    auto mixer = platform::SoundServer::shared().openMixer();
    if (!mixer) {
        logFailure(mixer.error());
        return false;
    }
    mMixer = std::move(mixer).value();
    Seen source;
    int targetChannels = 0;
    if (!read(source, mLastTarget, targetChannels)) {
        mMixer.reset();
        return false;
    }
    // The source starts at the target's level.
    const QList<double> stereo = stereoOf(mLastTarget.volumes);
    // The list is sized by the source's own channel count, which may differ from the target's. A
    // failed write is logged and following still starts.
    logFailure(mMixer->setDeviceVolumes(platform::SoundDirection::Output, mSource, volumesForChannels(stereo, int(source.volumes.size()))));
    logFailure(mMixer->setDeviceMuted(platform::SoundDirection::Output, mSource, mLastTarget.muted));
    // Read back after the writes, so that the first event is compared with the state they left and
    // not with the source's earlier level.
    read(mLastSource, mLastTarget, targetChannels);
    mMixer->setEventHandler([this](const platform::SoundMixerEvent &event) {
        if (event.kind == platform::SoundMixerEvent::DeviceChanged && event.direction == platform::SoundDirection::Output)
            deviceChanged();
    });
    return true;
}

void QFVolumeChangeMonitor::end()
{
    mMixer.reset();
}

void QFVolumeChangeMonitor::deviceChanged()
{
    Seen source;
    Seen target;
    int targetChannels = 0;
    if (!mMixer || !read(source, target, targetChannels))
        return;
    if (source.volumes != mLastSource.volumes)
        logFailure(mMixer->setDeviceVolumes(platform::SoundDirection::Output, mTarget,
                                            volumesForChannels(stereoOf(source.volumes), targetChannels)));
    // The source wins when both mutes changed since the last reading; the target's mute is passed
    // back only if the source's stayed the same.
    if (source.muted != mLastSource.muted)
        logFailure(mMixer->setDeviceMuted(platform::SoundDirection::Output, mTarget, source.muted));
    else if (target.muted != mLastTarget.muted)
        logFailure(mMixer->setDeviceMuted(platform::SoundDirection::Output, mSource, target.muted));
    // Remembers the state after the writes; with the old values kept, the next event would pass
    // the same change on again.
    read(mLastSource, mLastTarget, targetChannels);
}
