#pragma once

#include "helper/audioengine/QFMusicRenderDelegate.h"
#include "helper/audioengine/QFPlayerUnit.h"
#include "helper/audioengine/SonvexPlayer.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QFMusicSystem;
class QFPlayerOutput;
class SonvexEffect;

// The player of one audio file: a music system whose source is a player
// unit, with the effects asked for, on the default output at 44.1 kHz. It
// reports every status to its delegate (playerstatus); replacing the file
// on a system already built only swaps the player unit's file. Driven and
// called back on the main thread.
class SonvexFilePlayer : private QFPlayerUnitDelegate, private QFMusicRenderDelegate
{
public:
    using Completion = std::function<void(qint32 status)>;
    // What a completion hears when the chain could not be built.
    static constexpr qint32 kPrepareFailed = -1;

    // No player without a file.
    static std::unique_ptr<SonvexFilePlayer> withPlayerItemURL(const QString &fileURL);
    ~SonvexFilePlayer() override;
    SonvexFilePlayer(const SonvexFilePlayer &) = delete;
    SonvexFilePlayer &operator=(const SonvexFilePlayer &) = delete;

    // The completion hears 0 once the chain is ready, kPrepareFailed (with
    // status 7 reported) when it could not be built.
    void prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, Completion completion);
    void replacePlayerWithURL(const QString &fileURL, Completion completion);
    void play();
    void pause();
    void stop();
    void muteAllEffects();
    void unMuteAllEffects();
    void muteEffect(const std::shared_ptr<SonvexEffect> &effect);
    void unMuteEffect(const std::shared_ptr<SonvexEffect> &effect);
    void reloadEffects();

    double duration() const { return mPlayerUnit ? mPlayerUnit->duration() : 0; }
    double currentTime() const { return mPlayerUnit ? mPlayerUnit->currentTime() : 0; }
    void seekToTime(double seconds);

    qint64 playerStatus() const { return mStatus; }
    bool isPrepared() const { return mPrepared; }
    void setDelegate(SonvexPlayerDelegate *delegate) { mDelegate = delegate; }
    double preampGainFactor() const { return mPreampGainFactor; }
    void setPreampGainFactor(double factor);
    void setRequiresDistortionControl(bool required);
    void setSoftRendering(bool soft);
    void setEnableCrossfade(bool enable);
    void setCrossfadeDuration(float seconds);
    bool useAVAudioEngine() const { return mUseAVAudioEngine; }
    bool playerWideEffectApplied() const { return true; }
    const QString &playerURL() const { return mPlayerURL; }
    QFPlayerUnit *playerUnit() const { return mPlayerUnit.get(); }
    QFMusicSystem *musicSystem() const { return mMusicSystem.get(); }

    // The file's channels, 0 when it cannot be read.
    static int getChannelsCount(const QString &fileURL);
    // Whether a file of those channels and that name plays on the engine of
    // the system audio engine class: 5.1 files, except those named ".wav".
    static bool usesAVAudioEngineFor(int channels, const QString &fileURL);

private:
    explicit SonvexFilePlayer(const QString &fileURL);
    void updatePlayerStatus(qint64 status, const QVariantMap &info = {});
    void tearDownSystem();
    void buildSystem(int channels);
    void withPlaybackHeld(const std::function<void()> &change);

    bool shouldCrossfadeForNextItem() override { return true; }
    void playbackDidCompleted() override { updatePlayerStatus(playerstatus::kCompleted); }
    void playbackDidEndedWithError(qint32 error) override;
    void didPlayAudioData(const platform::AudioBuffers &, quint32) override {}
    void audioPlaybackDidInterupted() override { pause(); }
    void audioPlaybackDidInteruptionResumed() override { play(); }
    void didUpdateSourceMode() override {}

    QString mPlayerURL;
    QList<std::shared_ptr<SonvexEffect>> mEffects;
    std::shared_ptr<QFPlayerUnit> mPlayerUnit;
    std::shared_ptr<QFPlayerOutput> mOutputUnit;
    std::unique_ptr<QFMusicSystem> mMusicSystem;
    SonvexPlayerDelegate *mDelegate = nullptr;
    double mPreampGainFactor = 1.0;
    qint64 mStatus = playerstatus::kCreated;
    bool mPrepared = false;
    bool mSoftRendering = false;
    bool mRequiresDistortionControl = false;
    bool mEnableCrossfade = false;
    bool mUseAVAudioEngine = false;
    float mCrossfadeDuration = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
