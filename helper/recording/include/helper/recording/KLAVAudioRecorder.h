#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

class QFVolumeChangeMonitor;
class SonvexSystemAudioPlayer;
namespace platform {
class SleepWatch;
class SoundMixer;
struct SoundMixerEvent;
} // namespace platform

// Makes the virtual audio device the default output for the time of a
// recording of the computer's sound, so that every program plays into it,
// and plays its sound on to the real output device so that the user still
// hears it. At start it remembers the real default sink, loads the device,
// makes it the default and moves the streams playing on the old default
// over (the server moves only streams that no program routed); the volume
// of the device is followed on the real one. The play-through follows the
// real sink when the user chooses another one, moves to the previous or the
// first real sink when its sink goes, stops while the computer sleeps and
// starts again when it woke, and is made again after a player error
// a few times, waiting longer each time, before the error is reported. At
// stop the default and the moved streams go back and the device is unloaded.
// Main thread only.
class KLAVAudioRecorder
{
public:
    static constexpr int kMaxRestarts = 3;
    static constexpr int kFirstRestartDelayMs = 200;

    using ErrorHandler = std::function<void(const platform::Error &error)>;

    KLAVAudioRecorder(QString deviceUid, bool supportPlayBack, QVariantMap additionalRecordInfo = {});
    ~KLAVAudioRecorder();
    KLAVAudioRecorder(const KLAVAudioRecorder &) = delete;
    KLAVAudioRecorder &operator=(const KLAVAudioRecorder &) = delete;

    platform::Error start();
    void stop();

    // Told when the play-through cannot be kept or the device itself went or
    // was suspended (by another program); a change of its volume or of a
    // property never counts as the device failing.
    void informError(ErrorHandler handler) { mErrorHandler = std::move(handler); }

    // The real sink the sound is played on to.
    QString outputDevice() const { return mOutputDevice; }
    bool isPlayingThrough() const { return mPlayer != nullptr; }

    // Output devices that are never a play-through target: the program's own
    // virtual device and those of the maker's other products.
    static const QStringList &excludedDeviceNames();

private:
    void createPlaythroughEngineAndStart();
    bool startPlayer(quint32 input, quint32 output);
    void schedulePlaythrough(int delayMs);
    void stopPlaythrough();
    void playerFailed(const platform::Error &error);
    void mixerEvent(const platform::SoundMixerEvent &event);
    void defaultOutputChanged();
    void outputsChanged();
    void sleepChanged(bool sleeping);
    void playAgainSoon();
    void moveStreams(quint32 fromSink, const QString &to, QList<quint32> *moved);
    void restoreOutput();
    void fail(const platform::Error &error);

    QString mDeviceUid;
    bool mShouldSupportPlayback;
    QVariantMap mSettings;
    bool mRunning = false;
    QString mOutputDevice;
    QString mLastActiveOutputDevice;
    QList<quint32> mMovedStreams;
    int mRestarts = 0;
    bool mUseCaptureDeviceSampleRate = false;
    ErrorHandler mErrorHandler;
    QTimer mPlayScheduleTimer;
    std::unique_ptr<platform::SoundMixer> mMixer;
    std::unique_ptr<platform::SleepWatch> mSleepWatch;
    std::unique_ptr<QFVolumeChangeMonitor> mVolumeMonitor;
    std::unique_ptr<SonvexSystemAudioPlayer> mPlayer;
};
