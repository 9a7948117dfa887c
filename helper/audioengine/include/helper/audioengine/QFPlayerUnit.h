#pragma once

#include "helper/audioengine/QFFileUnit.h"
#include "helper/audioengine/QFSourceUnit.h"

#include <QString>

#include <atomic>
#include <memory>

class QTimer;

// The owner of a player unit, told on the main thread.
class QFPlayerUnitDelegate
{
public:
    virtual ~QFPlayerUnitDelegate() = default;
    // Whether the next item follows with a cross-fade (the owner then loads it on completion).
    virtual bool shouldCrossfadeForNextItem() = 0;
    virtual void playbackDidCompleted() = 0;
    virtual void playbackDidEndedWithError(qint32 error) = 0;
};

// The source of a music system that plays audio files: two file units on
// inputs 0 and 1 of a multichannel mixer, one active, the other idle or
// fading out. With the cross-fade on, shortly before the active file ends
// it asks its owner for the next item, swaps the two units and ramps their
// mixer gains against each other every 0.1 s. Positions are frames at the
// playback rate. Driven on the main thread; the render notification reads
// one position and compares times.
class QFPlayerUnit : public QFSourceUnit, private QFFilePlayerDelegate
{
public:
    enum CrossFadeState : qint64 {
        kCrossFadeNone = 0,
        kCrossFadeRunning = 1,
        kCrossFadeNextLoaded = 2,
        kCrossFadeEnded = 3,
    };
    static constexpr int kCrossFadeTickMilliseconds = 100;

    explicit QFPlayerUnit(const QString &fileURL);
    ~QFPlayerUnit() override;

    void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion) override;
    qint32 unloadUnitFromEngine(QFAudioEngine &engine) override;
    qint32 connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine) override;
    qint32 removeConnectionfromGraph(QFAudioEngine &engine) override;
    qint32 applySettings() override;

    // The next item, on the other file unit.
    qint32 reloadPlayerWithURL(const QString &fileURL);
    void pausePlayer();
    qint32 resumePlayer();
    void seekToTime(double seconds);
    double currentTime() const;
    double duration() const;
    float sampleRate() const { return mActive ? mActive->sampleRate() : 0; }
    float playbackSampleRate() const { return mActive ? mActive->playbackSampleRate() : 0; }

    QFFileUnit *firstUnit() const { return mFirst.get(); }
    QFFileUnit *secondUnit() const { return mSecond.get(); }
    QFFileUnit *activeUnit() const { return mActive; }
    QFFileUnit *lastActiveUnit() const { return mActive == mFirst.get() ? mSecond.get() : mFirst.get(); }
    const QString &fileURL() const { return mFileURL; }
    void setPlayerDelegate(QFPlayerUnitDelegate *delegate) { mPlayerDelegate = delegate; }
    bool enableCrossFade() const { return mEnableCrossFade; }
    void setEnableCrossFade(bool enable) { mEnableCrossFade = enable; }
    float crossfadeDuration() const { return mCrossfadeDuration; }
    void setCrossfadeDuration(float seconds) { mCrossfadeDuration = seconds; }
    quint64 pausedPosition() const { return mPausedPosition; }
    qint64 crossFadeState() const { return mCrossFadeState.load(); }
    bool isPlaying() const { return mPlaying.load(); }

protected:
    void handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers) override;

private:
    void didCompletePlaybackWithError(qint32 error) override;
    void setActiveUnit(QFFileUnit *unit);
    void swapAudioUnits();
    void seekActiveUnit(quint64 frames);
    void informPlayerCompletion();
    void handlePlaybackError(qint32 error);
    qint32 setMixerInputState(quint32 bus, float value);
    qint32 setMixerInputGain(quint32 bus, float gain, platform::AudioScope scope);
    double currentTimeOfUnit(const QFFileUnit &unit) const;
    void watchRenderThread();
    void didCrossFadeBegin();
    void beginCrossfadeTimer();
    void crossFade();
    void endCrossfadeTimer();
    void endCrossFade();

    QString mFileURL;
    std::shared_ptr<QFFileUnit> mFirst;
    std::shared_ptr<QFFileUnit> mSecond;
    QFFileUnit *mActive = nullptr;
    QFPlayerUnitDelegate *mPlayerDelegate = nullptr;
    bool mEnableCrossFade = false;
    float mCrossfadeDuration = 0;
    quint64 mPausedPosition = 0;
    std::atomic<qint64> mCrossFadeState = kCrossFadeNone;
    std::atomic<bool> mCrossFadeAsked = false; // the render thread saw the fade's time come
    std::atomic<bool> mPlaying = false;
    std::atomic<double> mTrackPosition = 0;
    bool mShouldFadeNextSong = true;
    bool mInGraph = false;
    std::unique_ptr<QTimer> mCrossFadeTimer;
    // Looks for what the render thread asked, while playing.
    std::unique_ptr<QTimer> mWatchTimer;
};
