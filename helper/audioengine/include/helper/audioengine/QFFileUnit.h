#pragma once

#include "helper/audioengine/SonvexEffect.h"

#include <QString>

namespace platform {
class AudioFilePlayerUnit;
}

// Told when a file unit has played its file to the end, on the main thread.
class QFFilePlayerDelegate
{
public:
    virtual ~QFFilePlayerDelegate() = default;
    virtual void didCompletePlaybackWithError(qint32 error) = 0;
};

// Plays one audio file into an audio system through the engine's audio
// file player unit: a region of the file scheduled from a position, its
// playing position, and the end of the file told to the playback delegate.
// Positions are frames at the playback rate (the unit's output rate); the
// file is read at that rate, its channels mixed by their layout. Driven on
// the main thread.
class QFFileUnit : public SonvexEffect
{
public:
    // What loadAudioFile answers for a file that cannot be read.
    static constexpr qint32 kFileNotReadable = -43;
    // How long after the region's end the delegate is told, outside a cross-fade:
    // the sound still on its way to the speakers.
    static constexpr int kCompletionDelayMilliseconds = 1500;

    QFFileUnit();
    ~QFFileUnit() override;

    // Reads the file's rate and length. A file that cannot be read is
    // kFileNotReadable and leaves the unit without a file.
    qint32 loadAudioFile(const QString &path);
    qint32 reloadUnitWithURL(const QString &path);
    void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion) override;

    void pausePlayer() { mPlaying = false; }
    qint32 resumePlayer();
    // Schedules the file from that position and starts it with the next slice.
    void seekToPosition(quint64 position);
    double getTrackPosition() const;
    double currentTime() const;
    void unloadUnit();
    void reset();
    void informCompletionWithError(qint32 error);

    const QString &fileURL() const { return mFileURL; }
    void setFileURL(const QString &path) { mFileURL = path; }
    QFFilePlayerDelegate *playbackDelegate() const { return mPlaybackDelegate; }
    void setPlaybackDelegate(QFFilePlayerDelegate *delegate) { mPlaybackDelegate = delegate; }
    float sampleRate() const { return mSampleRate; }
    double totalFrames() const { return mTotalFrames; }
    double duration() const { return mSampleRate > 0 ? mTotalFrames / mSampleRate : 0; }
    double startFrame() const { return mStartFrame; }
    double audioUnitSampleRate() const { return mAudioUnitSampleRate; }
    float playbackSampleRate() const { return mAudioUnitSampleRate < 0 ? mSampleRate : float(mAudioUnitSampleRate); }
    bool isloaded() const { return mLoaded; }
    bool isPlaying() const { return mPlaying; }
    bool hasCompletedPlayback() const { return mCompleted; }
    bool crossfadeStarted() const { return mCrossfadeStarted; }
    void setCrossfadeStarted(bool started) { mCrossfadeStarted = started; }
    // The player unit's mixer input the unit feeds.
    quint32 outputBusNumber() const { return mOutputBusNumber; }
    void setOutputBusNumber(quint32 bus) { mOutputBusNumber = bus; }

private:
    platform::AudioFilePlayerUnit *filePlayer() const;
    void regionDidComplete(quint64 region, qint32 result);

    QString mFileURL;
    QFFilePlayerDelegate *mPlaybackDelegate = nullptr;
    float mSampleRate = 0;
    double mTotalFrames = 0;
    double mStartFrame = 0;
    double mAudioUnitSampleRate = -1;
    bool mLoaded = false;
    bool mPlaying = false;
    bool mCompleted = false;
    bool mCrossfadeStarted = false;
    quint32 mOutputBusNumber = 0;
    // Counts the regions scheduled, so that the end of one a seek replaced is not taken for the file's.
    quint64 mRegion = 0;
};
