#pragma once

#include "helper/audioengine/QFMusicRenderDelegate.h"
#include "helper/audioengine/SonvexAudioDataSource.h"
#include "helper/audioengine/SonvexPlayer.h"

#include <QList>

#include <functional>
#include <memory>

class QFDestinationUnit;
class QFMusicSystem;
class SonvexAudioProvider;
class SonvexEffect;
class SonvexFormatConverter;

// Plays what a provider fills on request through a music system with
// effects to the default output. Driven on the main thread; the provider is
// pulled on the render thread.
class SonvexBufferPlayer : private SonvexAudioDataSource, private QFMusicRenderDelegate
{
public:
    using Completion = std::function<void(qint32 status)>;

    // The provider (none: a zeroed format and silence) outlives the player.
    explicit SonvexBufferPlayer(SonvexAudioProvider *provider);
    ~SonvexBufferPlayer() override;
    SonvexBufferPlayer(const SonvexBufferPlayer &) = delete;
    SonvexBufferPlayer &operator=(const SonvexBufferPlayer &) = delete;

    // Once until stop(); a second call is ignored and its completion not called.
    void prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, Completion completion);
    void play();
    void pause();
    void stop();
    void muteAllEffects();
    void unMuteAllEffects();
    void muteEffect(const std::shared_ptr<SonvexEffect> &effect);
    void unMuteEffect(const std::shared_ptr<SonvexEffect> &effect);
    void reloadEffects();

    bool isPrepared() const { return mPrepared; }
    qint64 playerStatus() const { return mStatus; }
    void setDelegate(SonvexPlayerDelegate *delegate) { mDelegate = delegate; }
    void setSoftRendering(bool soft);
    void setEnableCrossfade(bool enable) { mEnableCrossfade = enable; }
    bool enableCrossfade() const { return mEnableCrossfade; }
    void setCrossfadeDuration(float seconds) { mCrossfadeDuration = seconds; }
    float crossfadeDuration() const { return mCrossfadeDuration; }
    QFMusicSystem *musicSystem() const { return mAudioSystem.get(); }

private:
    platform::AudioStatus pullData(platform::AudioBuffers &buffers, quint32 frames, qint64 sampleTime) override;
    void didPlayAudioData(const platform::AudioBuffers &, quint32) override {}
    void audioPlaybackDidInterupted() override { pause(); }
    void audioPlaybackDidInteruptionResumed() override { play(); }
    void didUpdateSourceMode() override {}
    void updatePlayerStatus(qint64 status);

    SonvexAudioProvider *mProvider;
    SonvexPlayerDelegate *mDelegate = nullptr;
    bool mPrepared = false;
    bool mSoftRendering = false;
    bool mEnableCrossfade = false;
    float mCrossfadeDuration = 0;
    qint64 mStatus = playerstatus::kCreated;
    std::shared_ptr<SonvexFormatConverter> mSourceUnit;
    std::shared_ptr<QFDestinationUnit> mDestinationUnit;
    std::unique_ptr<QFMusicSystem> mAudioSystem;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
