/*
 * Records the screen and up to two sound devices into a MovieFileOutput, which does the writing.
 * prepareWithSettings readies the screen stream and makes a track for each device;
 * recordVideoToPath creates the output and opens the streams, whose callbacks append to it
 * directly. Stopping ends the streams first and the output second, and the output's callback leads
 * through finished to the delegate.
 */
#include "helper/recording/KLDefaultScreenRecorder.h"

#include "RecordingAudioFormat.h"
#include "RecordingLog.h"
#include "helper/recording/KLRecordingErrors.h"
#include "helper/recording/KLRecordingKeys.h"
#include "helper/recording/KLRecordingSettings.h"
#include "helper/recording/KLScreenInputRecorder.h"

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "platform/sound/SoundServer.h"

KLDefaultScreenRecorder::KLDefaultScreenRecorder() = default;

KLDefaultScreenRecorder::~KLDefaultScreenRecorder()
{
    // The streams' callbacks hold a plain pointer to the output, so they must end before it is
    // destroyed.
    stopStreams();
    mOutput.reset();
}

bool KLDefaultScreenRecorder::prepareWithSettings(const RecordingSetup &setup, bool screenRecorderAudio)
{
    mRecordState = NotRecording;
    mRecordStartTime = 0;
    mActiveAudioTrackIndex = 0;
    mAudioTrackInfo.clear();
    mDevices.clear();
    // A stream left from an earlier preparation is used again; cancel and a failed preparation
    // drop it.
    if (!mStream)
        mStream = platform::ScreenStream::create();
    const KLRecordingSettings::ScreenSettings screen = KLRecordingSettings::screenSettings(setup, setup.displays);
    bool result = mStream->prepare(screen.stream).isNull();
    if (result && screenRecorderAudio) {
        // Set before addAudioDevice, which finds the track's title by comparing the identifier
        // with this member.
        mSystemSoundOutputId = setup.microphoneUid;
        result = addAudioDevice(mSystemSoundOutputId, false, setup.microphoneFormatDevice);
    }
    if (result && setup.recordsComputerAudio) {
        mPixmosaDeviceId = setup.computerAudioDeviceUid;
        result = addAudioDevice(mPixmosaDeviceId, true, setup.computerAudioDeviceId);
    }
    if (!result) {
        // Without a stream, recordVideoToPath does nothing, so a half-prepared recording cannot
        // start.
        mStream.reset();
        mDevices.clear();
        return false;
    }
    mMovie = {};
    mMovie.video = screen.track;
    mMovie.fragmented = true;
    // The tracks' titles follow the order the devices were added.
    for (const AudioDevice &device : mDevices) {
        if (!mMovie.audio)
            mMovie.audio = device.track;
        else
            mMovie.moreAudio.append(device.track);
        const QString title = trackTitleForDeviceId(device.uid);
        // Only titled tracks are listed, numbered in the order they were added: with both devices
        // the microphone gets 0 and the computer's sound 1. A title already listed takes no second
        // number.
        if (!title.isNull() && !mAudioTrackInfo.contains(title))
            mAudioTrackInfo.insert(title, qint64(mActiveAudioTrackIndex++));
    }
    return true;
}

bool KLDefaultScreenRecorder::addAudioDevice(const QString &uid, bool fromSinkMonitor, quint32 formatDevice)
{
    const AudioDeviceID device = AudioDeviceList(!fromSinkMonitor).getDeviceIdForDeviceWithUID(uid);
    if (device == kAudioDeviceUnknown) {
        qCWarning(lcRecording).noquote() << "no audio device" << uid;
        return false;
    }
    // A formatDevice of 0 means no separate device was named, and the recorded device gives the
    // format itself.
    const KLAudioInputRecorder::AudioSettings format = recordingAudioFormat(formatDevice ? formatDevice : device, !fromSinkMonitor, 0);
    mDevices.push_back({ uid, fromSinkMonitor, recordingTrack(format, trackTitleForDeviceId(uid)) });
    return true;
}

QString KLDefaultScreenRecorder::trackTitleForDeviceId(const QString &uid) const
{
    // The test for an empty identifier keeps an unnamed device from matching a member that was
    // never set.
    if (!uid.isEmpty() && uid == mPixmosaDeviceId)
        return kComputerAudioTrackTitle;
    if (!uid.isEmpty() && uid == mSystemSoundOutputId)
        return kMicrophoneTrackTitle;
    return {};
}

QVariantMap KLDefaultScreenRecorder::audioTrackInfo() const
{
    return mAudioTrackInfo;
}

void KLDefaultScreenRecorder::recordVideoToPath(const QString &path)
{
    // A second call during a recording is ignored; it would replace the output the streams are
    // writing to.
    if (!mStream || mRunning)
        return;
    platform::Result<std::unique_ptr<platform::MovieFileOutput>> output = platform::MovieFileOutput::create(
        path, mMovie, [this](const QString &written, const platform::Error &error) { finished(written, error); });
    if (!output) {
        // No movie was created, so the path is reported as empty.
        finished({}, KLRecordingErrors::fromWriter(output.error()));
        return;
    }
    mOutput = std::move(output).value();
    platform::MovieFileOutput *movie = mOutput.get();
    // The index in mDevices is also the track's number, since mMovie was filled in the same order:
    // device 0 is audio, device 1 the first of moreAudio. If device 0 cannot be opened, device 1
    // still appends to track 1.
    for (size_t track = 0; track < mDevices.size(); ++track) {
        const AudioDevice &device = mDevices[track];
        auto stream = platform::SoundServer::shared().openCaptureStream(
            { device.uid, device.fromSinkMonitor, device.track.channels, device.track.sampleRate, device.track.title },
            [movie, track](const platform::SoundBuffer &buffer) { movie->appendAudio(int(track), buffer.samples, buffer.sampleRate, buffer.capturedAtNanoseconds); },
            [uid = device.uid](const platform::Error &error) { qCWarning(lcRecording).noquote() << "the recording of" << uid << "ended:" << error.localizedDescription(); });
        if (stream)
            mSoundStreams.push_back(std::move(stream).value());
        else
            qCWarning(lcRecording).noquote() << "cannot record" << device.uid << ":" << stream.error().localizedDescription();
    }
    // Each picture offers its time to startSessionAttime before it is appended, so the start time
    // is known before the output gets its first picture.
    const platform::Error started = mStream->start([this, movie](const platform::ScreenFrame &frame) {
        startSessionAttime(frame.grabbedAtNanoseconds);
        movie->appendVideo(frame.image, frame.grabbedAtNanoseconds);
    });
    mRunning = started.isNull();
    if (!mRunning)
        qCWarning(lcRecording).noquote() << "the screen stream did not start:" << started.localizedDescription();
    if (delegate())
        delegate()->captureHandlerDidStartRecordingToPath(*this, path);
}

// The time of the first picture of the movie, taken once.
void KLDefaultScreenRecorder::startSessionAttime(qint64 time)
{
    const QMutexLocker lock(&mStartLock);
    // Zero means that no picture has come yet. After pictures at 5000 and 5033 the start stays
    // 5000.
    if (mRecordStartTime != 0)
        return;
    mRecordStartTime = time;
    mRecordState = Recording;
}

void KLDefaultScreenRecorder::pauseRecording()
{
    mRecordState = Paused;
    // The streams run on through a pause; only the output is told of it.
    if (mOutput && mRunning)
        mOutput->pause();
}

void KLDefaultScreenRecorder::resumeRecording()
{
    mRecordState = Resumed;
    if (mOutput && mRunning)
        mOutput->resume();
}

void KLDefaultScreenRecorder::stopStreams()
{
    if (mStream && mRunning)
        mStream->stop();
    // Dropping the streams is what ends the sound capture; the list must also be empty before
    // another recording fills it.
    mSoundStreams.clear();
    mRunning = false;
}

void KLDefaultScreenRecorder::stopRecording()
{
    mRecordState = NotRecording;
    // Nothing was started, so no output will call back; the delegate hears of it from here.
    if (!mStream || !mOutput) {
        finished({}, KLRecordingErrors::noSession());
        return;
    }
    // After a first stop mRunning is false, so the output is not stopped twice.
    if (!mRunning)
        return;
    stopStreams();
    mOutput->stop();
}

void KLDefaultScreenRecorder::cancel()
{
    if (!mStream || !mOutput) {
        finished({}, KLRecordingErrors::noSession());
        return;
    }
    if (mRunning) {
        stopStreams();
        mOutput->stop();
    }
    // A new recording then needs prepareWithSettings to create a stream. The output is kept, as
    // its callback may still be due.
    mStream.reset();
}

void KLDefaultScreenRecorder::finished(const QString &path, const platform::Error &error)
{
    // An error that says nothing failed is success.
    const platform::Error failure = error && error.code() != 0 ? KLRecordingErrors::fromWriter(error) : platform::Error();
    if (delegate())
        delegate()->captureHandlerDidFinishRecordingToPath(*this, path, mAudioTrackInfo, failure, {});
}
