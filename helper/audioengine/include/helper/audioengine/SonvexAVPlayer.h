#pragma once

#include "helper/audioengine/SonvexPlayer.h"
#include "platform/audio/AudioUnit.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class AudioFilePlayerUnit;
class HalOutputUnit;
} // namespace platform
class SonvexAVAudioProcessor;
class SonvexEffect;

// The player of a media item: the item's sound is decoded by platform/av
// and played on the default output, each slice passing through the
// processing step (SonvexAVAudioProcessor) that runs the effects. Once the
// item is ready it is prepared (2) and plays (4); pause acts while it plays.
// An item without sound plays its length in silence, without the step.
// Driven and called back on the main thread.
class SonvexAVPlayer
{
public:
    using Completion = std::function<void(qint32 status)>;
    static constexpr double kSampleRate = 44100.0;
    static constexpr int kChannels = 2;

    explicit SonvexAVPlayer(const QString &fileURL);
    ~SonvexAVPlayer();
    SonvexAVPlayer(const SonvexAVPlayer &) = delete;
    SonvexAVPlayer &operator=(const SonvexAVPlayer &) = delete;

    // A new item: status 1; a player already made keeps its processing step.
    void loadPlayerWithURL(const QString &fileURL);
    // Completes with 0 at once; the item, when it can be read, then becomes ready and plays.
    void prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, const Completion &completion);
    void play();
    void pause();
    void stop();
    double duration() const;
    double currentTime() const;
    void seekToTime(double seconds);

    qint64 playerStatus() const { return mStatus; }
    void setDelegate(SonvexPlayerDelegate *delegate) { mDelegate = delegate; }
    SonvexAVAudioProcessor *audioProcessor() const { return mProcessor.get(); }
    // Slices the processing step ran the effects on.
    quint64 processedSlices() const { return mProcessed.load(); }

private:
    void itemDidBecomeReady();
    void updatePlayerStatus(qint64 status, const QVariantMap &info = {});
    platform::AudioStatus render(platform::AudioBuffers &buffers);
    bool scheduleFrom(double seconds);

    QString mFileURL;
    double mFileRate = 0;
    qint64 mFileFrames = 0;
    double mStartSeconds = 0;
    QList<std::shared_ptr<SonvexEffect>> mEffects;
    SonvexPlayerDelegate *mDelegate = nullptr;
    qint64 mStatus = playerstatus::kCreated;
    std::unique_ptr<platform::AudioFilePlayerUnit> mItem;
    std::unique_ptr<SonvexAVAudioProcessor> mProcessor;
    std::unique_ptr<platform::HalOutputUnit> mOutput;
    qint64 mSampleTime = 0;
    std::atomic<bool> mHasSound = true;
    // Frames played of an item without sound since its start.
    std::atomic<qint64> mSilentFrames = 0;
    std::atomic<bool> mPlaying = false;
    std::atomic<quint64> mProcessed = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
