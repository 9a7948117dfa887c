#pragma once

#include "helper/audioengine/QFAudioStreamingFilterProcessor.h"
#include "helper/audioengine/QFAudioStreamingPlayer.h"
#include "helper/audioengine/SonvexPlayer.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class QFDefaultAudioSystem;
class QFSourceUnit;
class SonvexEffect;

namespace platform {
class GenericOutputUnit;
}

// The owner of a stream player: its statuses, besides the progress to show
// while the stream buffers and the error of a failed stream.
class SonvexStreamPlayerDelegate : public SonvexPlayerDelegate
{
public:
    virtual void showProgress() = 0;
    virtual void stopProgress() = 0;
    virtual void handlePlaybackError(const platform::Error &error) = 0;
};

// The player of a streamed URL: a streaming player whose converter reaches
// the output through an audio system of the effects asked for (this player
// is the streaming player's filter processor). The streaming player's
// statuses become the players' (playerstatus), a failed stream an error of
// "SVNetworkFailure" (network) or "Stream" with the streaming error code.
// Each play starts the stream afresh from its beginning. Driven and called
// back on the main thread.
class SonvexStreamPlayer : private QFAudioStreamingPlayerDelegate, private QFAudioStreamingFilterProcessor
{
public:
    using Completion = std::function<void(qint32 status)>;
    static constexpr const char *kNetworkFailureDomain = "SVNetworkFailure";
    static constexpr const char *kStreamFailureDomain = "Stream";

    struct Failure
    {
        QString message; // "Network" or "Playback"
        platform::Error error;
    };
    // What a streaming player's error code (QFAudioStreamingPlayer::ErrorCode) is told as.
    static Failure failureFor(int streamErrorCode);

    // No player without a URL.
    static std::unique_ptr<SonvexStreamPlayer> withPlayerItemURL(const QUrl &url);
    ~SonvexStreamPlayer() override;
    SonvexStreamPlayer(const SonvexStreamPlayer &) = delete;
    SonvexStreamPlayer &operator=(const SonvexStreamPlayer &) = delete;

    // The completions hear 0.
    void prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, const Completion &completion);
    void replacePlayerWithURL(const QUrl &url, const Completion &completion);
    void play();
    void pause();
    void stop();
    void muteAllEffects() { setAllEffectsMute(true); }
    void unMuteAllEffects() { setAllEffectsMute(false); }
    void muteEffect(const std::shared_ptr<SonvexEffect> &effect) { setEffectMute(effect, true); }
    void unMuteEffect(const std::shared_ptr<SonvexEffect> &effect) { setEffectMute(effect, false); }
    void reloadEffects();
    void reloadPlayer() { prepareToPlay(); }

    double duration() const { return mStreamingPlayer ? mStreamingPlayer->duration() : 0; }
    double currentTime() const { return mStreamingPlayer ? mStreamingPlayer->currentPlaybackTime() : 0; }
    void seekToTime(double seconds);

    qint64 playerStatus() const { return mPlayerStatus; }
    bool isPrepared() const { return mPrepared; }
    void setDelegate(SonvexStreamPlayerDelegate *delegate) { mDelegate = delegate; }
    double preampGainFactor() const { return mPreampGainFactor; }
    void setPreampGainFactor(double factor);
    bool requiresDistortionControl() const { return mRequiresDistortionControl; }
    void setRequiresDistortionControl(bool required);
    bool softRendering() const { return mSoftRendering; }
    void setSoftRendering(bool soft);
    float crossfadeDuration() const { return mCrossfadeDuration; }
    void setCrossfadeDuration(float seconds) { mCrossfadeDuration = seconds; }
    bool enableCrossfade() const { return mEnableCrossfade; }
    void setEnableCrossfade(bool enable) { mEnableCrossfade = enable; }
    bool playerWideEffectApplied() const { return true; }
    // "Network" or "Playback" once the stream failed.
    const QString &failureMessage() const { return mFailureMessage; }
    // Trusted besides the system's certificates by the streams made afterwards.
    void setCaCertificates(const QString &file) { mCaCertificates = file; }
    QFAudioStreamingPlayer *streamingPlayer() const { return mStreamingPlayer.get(); }
    QFDefaultAudioSystem *audioSystem() const { return mAudioSystem.get(); }

private:
    explicit SonvexStreamPlayer(const QUrl &url);

    // QFAudioStreamingPlayerDelegate
    void playerStateDidChanged(int status) override;
    // QFAudioStreamingFilterProcessor
    void connectNode(platform::AudioGraph::Node source, const platform::AudioFormat &sourceFormat, int sourceBus,
                     platform::AudioGraph::Node destination, const platform::AudioFormat &destinationFormat, int destinationBus,
                     platform::AudioGraph &graph, QFAudioStreamingFilterProcessor::Completion completion) override;
    void destroyProcessor() override;

    QFAudioStreamingPlayer &streamingPlayerMade();
    void prepareToPlay(const std::function<void()> &prepared = {});
    void updatePlayerStatus(qint64 status);
    void reportFailure();
    void setAllEffectsMute(bool mute);
    void setEffectMute(const std::shared_ptr<SonvexEffect> &effect, bool mute);
    // Pauses the streaming player while it plays; whether it did.
    bool holdPlayback();
    void playStreamingPlayerIf(bool wasPlaying);
    void refreshChainOutput();
    platform::AudioStatus renderChain(platform::AudioBuffers &buffers);

    QUrl mPlayerURL;
    QString mCaCertificates;
    std::unique_ptr<QFAudioStreamingPlayer> mStreamingPlayer;
    QList<std::shared_ptr<SonvexEffect>> mEffects;
    QString mFailureMessage;
    bool mPrepared = false;
    bool mSoftRendering = false;
    bool mRequiresDistortionControl = false;
    bool mEnableCrossfade = false;
    bool mPlayRequested = false;
    float mCrossfadeDuration = 0;
    qint64 mPlayerStatus = playerstatus::kCreated;
    SonvexStreamPlayerDelegate *mDelegate = nullptr;
    double mPreampGainFactor = 1.0;
    std::shared_ptr<QFSourceUnit> mSourceUnit;
    std::unique_ptr<QFDefaultAudioSystem> mAudioSystem;
    // The end of the chain the streaming player's output pulls, none while
    // the chain is not ready.
    std::atomic<platform::GenericOutputUnit *> mChainOutput = nullptr;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
