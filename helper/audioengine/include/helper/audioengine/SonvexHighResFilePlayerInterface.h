#pragma once

#include "helper/audioengine/SonvexHighResAudioPlayer.h"
#include "helper/audioengine/SonvexPlayer.h"

#include <memory>

class SonvexHighResFilePlayerPlugin;

// A player of one file by the high-resolution file player plug-in: the
// player operations are handed to the plug-in's player unchanged. Without
// the plug-in the object is still made, does nothing and answers 0.
class SonvexHighResFilePlayerInterface
{
public:
    using Completion = SonvexHighResAudioPlayer::Completion;
    using ReplaceCompletion = SonvexHighResAudioPlayer::ReplaceCompletion;

    // None without a file; the plug-in stays loaded while the player lives.
    static std::unique_ptr<SonvexHighResFilePlayerInterface> withPlayerItemURL(const QString &fileURL,
                                                                               const SonvexHighResFilePlayerPlugin &plugin);
    ~SonvexHighResFilePlayerInterface();

    void prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, const Completion &completion);
    void play();
    void pause();
    void stop();
    void muteAllEffects();
    void unMuteAllEffects();
    void muteEffect(const std::shared_ptr<SonvexEffect> &effect);
    void unMuteEffect(const std::shared_ptr<SonvexEffect> &effect);
    void reloadEffects();
    void seekToTime(double seconds);
    double duration() const;
    double currentTime() const;
    // Handed to the plug-in's player; the interface keeps none of its own.
    void setDelegate(SonvexPlayerDelegate *delegate);
    void setRequiresDistortionControl(bool required);
    // Status 2 once the plug-in's player reports success.
    void replacePlayerWithURL(const QString &fileURL, const ReplaceCompletion &completion);
    QImage albumArtImage() const;

    double preampGainFactor() const { return mPreampGainFactor; }
    void setPreampGainFactor(double factor) { mPreampGainFactor = factor; }
    qint64 playerStatus() const { return mStatus; }
    const QString &playerURL() const { return mPlayerURL; }
    bool hasPlayerFromBundle() const { return mPlayer != nullptr; }
    bool playerWideEffectApplied() const { return false; }
    bool shouldCrossfadeForNextItem() const { return true; }

private:
    SonvexHighResFilePlayerInterface(const QString &fileURL, std::unique_ptr<SonvexHighResAudioPlayer> player);

    QString mPlayerURL;
    std::unique_ptr<SonvexHighResAudioPlayer> mPlayer;
    double mPreampGainFactor = 1.0;
    qint64 mStatus = playerstatus::kCreated;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
