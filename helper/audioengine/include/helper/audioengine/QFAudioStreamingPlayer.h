#pragma once

#include "helper/audioengine/QFAudioStream.h"
#include "helper/audioengine/QFAudioStreamingFilterProcessor.h"
#include "platform/audio/AudioGraph.h"
#include "platform/audio/FrameRing.h"
#include "platform/av/AudioStreamReader.h"

#include <QObject>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {
class HalOutputUnit;
}

// Told by the streaming player, always on the main thread.
class QFAudioStreamingPlayerDelegate
{
public:
    virtual ~QFAudioStreamingPlayerDelegate() = default;
    virtual void playerStateDidChanged(int status) = 0;
    virtual void networkActivityDidBegin() {}
    virtual void networkActivityDidEnd() {}
};

// Plays an audio file or radio stream from a URL while it downloads: the
// audio stream's bytes are decoded by platform/av's stream reader into
// 44.1 kHz stereo float frames, kept in a lock-free ring of 30 seconds,
// and played by a graph of a format converter, a mixer and the default
// output, whose render drains the ring. It buffers before it starts
// (QFStreamingBufferRules), stops for buffering when the ring runs low,
// pauses the download when the ring is nearly full, seeks by a byte
// estimate one second after the last request, and reads on after a lost
// connection. A filter processor, when given, joins the converter to the
// output instead of the mixer, and is destroyed with the player. Driven on
// the main thread.
class QFAudioStreamingPlayer : private QFAudioStreamDelegate
{
public:
    enum Status : int {
        kStopped = 0,
        kPrepared = 1,
        kBuffering = 2,
        kPlaying = 3,
        kPaused = 4,
        kEnded = 5,
        kFailed = 6,
    };
    enum ErrorCode : int {
        kGeneralError = 0,
        kConverterError = 1,
        kParserError = 2,
        kNetworkError = 3,
    };
    static constexpr double kPlaybackRate = 44100;
    // The stream's error code that is a network failure.
    static constexpr int kStreamNetworkErrorCode = 50;

    QFAudioStreamingPlayer();
    // The processor (kept by the caller) outlives the player.
    explicit QFAudioStreamingPlayer(QFAudioStreamingFilterProcessor *processor);
    ~QFAudioStreamingPlayer() override;
    QFAudioStreamingPlayer(const QFAudioStreamingPlayer &) = delete;
    QFAudioStreamingPlayer &operator=(const QFAudioStreamingPlayer &) = delete;

    void setDelegate(QFAudioStreamingPlayerDelegate *delegate) { mDelegate = delegate; }
    // Trusted besides the system's certificates by the streams made afterwards.
    void setCaCertificates(const QString &file) { mCaCertificates = file; }
    void setPreBufferingCacheInSeconds(double seconds) { mPreBufferingSeconds = seconds; }

    void preparePlayerWithURL(const QUrl &url);
    void play();
    void pause();
    void stop();
    void destroy();
    // The completion hears whether the seek could be made.
    void seekToTime(double seconds, std::function<void(bool)> completion = {});

    int status() const { return mStatus.load(); }
    int streamErrorCode() const { return mErrorCode.load(); }
    double duration() const;
    double currentPlaybackTime() const;
    qint64 framesPlayed() const { return mFramesPlayed.load(); }
    bool isAudioPlaying() const;
    QFAudioStream *audioStream() const { return mStream.get(); }
    QFAudioStreamingFilterProcessor *filterProcessor() const { return mFilterProcessor; }

private:
    // QFAudioStreamDelegate: the data and a lost connection on the stream's thread.
    void didReceiveDataBytes(const char *bytes, quint64 length) override;
    void didCompletedReading() override;
    void didEncounteredAnError(const platform::Error &error) override;
    void connectionDidLost() override;
    void seekStarted() override;
    void didEndReading() override {}

    void onMainThread(std::function<void()> work);
    void updateStatus(Status status);
    void handleError(ErrorCode code);
    void makeReader();
    void stopReading();
    void dropReader();
    bool storeFrames(const float *const *channels, qsizetype frames);
    void readerEnded(const platform::Error &error);
    bool buildGraph();
    platform::AudioStatus render(platform::AudioBuffers &buffers);
    bool hasDataForPlayback() const;
    void checkIfReadyForPlayback();
    void resumeAudioPlayback();
    void pauseAudioPlayback();
    void resumeDownloadIfRequired();
    void pauseDownload();
    void suspendForBuffering();
    bool handleSeek();
    void reloadPlaybackForSeek(quint64 offset);

    QFAudioStreamingPlayerDelegate *mDelegate = nullptr;
    QFAudioStreamingFilterProcessor *mFilterProcessor = nullptr;
    QString mCaCertificates;
    QUrl mURL;
    double mPreBufferingSeconds = 2.0;
    std::unique_ptr<QFAudioStream> mStream;
    std::unique_ptr<platform::AudioStreamReader> mReader;
    std::unique_ptr<platform::AudioGraph> mGraph;
    platform::HalOutputUnit *mOutput = nullptr;
    platform::FrameRing mPlayback;
    std::atomic<int> mStatus = kStopped;
    std::atomic<int> mErrorCode = kGeneralError;
    std::atomic<quint64> mPreCacheBytes = 0;
    std::atomic<quint64> mReceivedBytes = 0;
    std::atomic<quint64> mUsedBytes = 0;
    std::atomic<qint64> mFramesPlayed = 0;
    // What the reader found: for the duration and the seek estimate.
    std::atomic<qint64> mBitRate = 0;
    std::atomic<qint64> mDataOffset = 0;
    std::atomic<int> mBlockAlign = 0;
    std::atomic<bool> mDecodingEnded = false;
    std::atomic<bool> mDownloadPaused = false;
    std::atomic<bool> mRenderAsked = false; // a suspend or an end already posted by the render thread
    bool mSeekRequested = false;
    double mRequestedSeekTime = 0;
    double mSeekTime = 0;
    // The reading thread waits here for room in the playback ring.
    std::mutex mRoomLock;
    std::condition_variable mRoom;
    std::atomic<bool> mReaderStopping = false;
    std::atomic<bool> mDiscarding = false; // set while a seek changes connections
    // Work posted to the main thread goes with the player.
    std::unique_ptr<QObject> mContext = std::make_unique<QObject>();
};
