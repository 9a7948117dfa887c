#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFSampleBuffer.h"

#include "platform/av/MovieWriter.h"
#include "platform/foundation/Error.h"

#include <QPointer>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class PXCustomMovieFileOutput;

namespace platform {
class MediaQueue;
}

// The errors of a call made out of turn: their domains are these names, and
// the reason is the error's failure reason and its description.
inline const QString kQFInvalidArgumentError = QStringLiteral("NSInvalidArgumentException");
inline const QString kQFInternalInconsistencyError = QStringLiteral("NSInternalInconsistencyException");
// The domain of the recorder's own failures at run time.
inline const QString kQFCaptureErrorDomain = QStringLiteral("AVFoundationErrorDomain");
inline constexpr qint64 kQFDiskFullErrorCode = -11807;
inline constexpr qint64 kQFDeviceDisconnectedErrorCode = -11808;
inline const QString kQFCannotSetupInputErrorDomain = QStringLiteral("com.quenfield.luvenor");
// The user-defaults key of the library's location, whose volume must keep room.
inline const QString kQFPackageLocationKey = QStringLiteral("PackageLoaction ");

class MovieRecorderDelegate
{
public:
    virtual ~MovieRecorderDelegate() = default;
    virtual void movieRecorderDidFinishPreparing(PXCustomMovieFileOutput *recorder) = 0;
    virtual void movieRecorderDidFailWithError(PXCustomMovieFileOutput *recorder, const platform::Error &error) = 0;
    virtual void movieRecorderDidFinishRecording(PXCustomMovieFileOutput *recorder) = 0;
    virtual void movieRecorderDidTerminate(PXCustomMovieFileOutput *recorder) = 0;
};

// Writes one QuickTime movie of at most one video and one audio track from
// the samples a capture output hands it, through a fragmented movie writer,
// so that a recording cut off by a crash plays up to its last fragment.
//
// Status: 0 idle (tracks may be added), 1 preparing, 2 recording, 3 finishing
// (appends already queued still run), 4 writing out, 5 finished, 6 failed.
// Samples are appended on a writing queue of the recorder's own, so the
// capture threads never wait for the encoder; a sample the queue cannot take
// at once is dropped. The delegate hears on the thread of its callback
// context. A call made out of turn is refused with an error that names the
// reason (and stops a debug build); it never crashes a release build.
// Pausing leaves no gap: later samples are moved back by the pause.
class QFCAPTUREKIT_EXPORT PXCustomMovieFileOutput
{
public:
    enum Status {
        Idle = 0,
        Preparing = 1,
        Recording = 2,
        FinishingDraining = 3,
        FinishingWritingOut = 4,
        Finished = 5,
        Failed = 6,
    };

    // None for an empty path.
    static std::unique_ptr<PXCustomMovieFileOutput> create(const QString &outputPath);
    ~PXCustomMovieFileOutput();

    static platform::Error cannotSetupInputError();
    // The average bit rate of a video track of `size` written without settings of the client's.
    static qint64 bitRateForSize(QSize size);

    const QString &outputFilePath() const { return mPath; }
    Status status() const;

    platform::Error addVideoTrack(const std::optional<QFFormatDescription> &format);
    platform::Error addAudioTrack(const std::optional<QFFormatDescription> &format);
    // "GeoLocation": the location item, when not empty; the model item always.
    void setMetaData(const QVariantMap &metaData);
    const QList<std::pair<QString, QString>> &metadataItems() const { return mMetadata; }

    // The delegate hears on callbackContext's thread; a delegate needs a context.
    platform::Error setDelegate(MovieRecorderDelegate *delegate, QObject *callbackContext);
    MovieRecorderDelegate *delegate() const;

    platform::Error prepareToRecord();
    platform::Error appendVideoSampleBuffer(const QFSampleBufferRef &sample);
    platform::Error appendAudioSampleBuffer(const QFSampleBufferRef &sample);
    // A picture of the client's own at `time`, on the caller's thread.
    platform::Error appendVideoPixelBuffer(const platform::VideoFrame &picture, const platform::MediaTime &time);
    // A picture the client fills for appendVideoPixelBuffer; null when there is no memory.
    platform::VideoFrame createBuffer();

    // Outside start and end times: the movie starts at the first time given
    // (unless a sample started it) and, with useExternalEndTime, ends at the latest.
    void setStartTime(const platform::MediaTime &time);
    void startSessionAtTime(const platform::MediaTime &time);

    void pauseRecording();
    void resumeRecording();
    platform::Error finishRecording();
    platform::Error terminateRecording();

    // Whole seconds recorded, halves rounded up.
    float duration() const;

    bool isWritingStarted() const;
    // Samples waiting on the writing queue, the one being written included.
    int pendingWrites() const;
    qint64 minFreeDiskSpace() const { return mMinFreeDiskSpace; }
    void setMinFreeDiskSpace(qint64 bytes) { mMinFreeDiskSpace = bytes; }
    bool compressedData() const { return mCompressedData; }
    void setCompressedData(bool on) { mCompressedData = on; }
    const QVariantMap &compressionSettings() const { return mCompressionSettings; }
    void setCompressionSettings(const QVariantMap &settings) { mCompressionSettings = settings; }
    bool useExternalEndTime() const { return mUseExternalEndTime; }
    void setUseExternalEndTime(bool on) { mUseExternalEndTime = on; }
    bool exteralBounaryTimeOnMaiThread() const { return mExternalBoundaryOnCallerThread; }
    void setExteralBounaryTimeOnMaiThread(bool on) { mExternalBoundaryOnCallerThread = on; }
    bool markAsTermination() const { return mMarkAsTermination; }
    bool isDiskSpaceFull() const { return mDiskSpaceFull; }

    // The settings the video track is written with (its size from the added format).
    platform::VideoTrackSettings videoSettings() const;

private:
    explicit PXCustomMovieFileOutput(QString path);

    platform::Error checkAppend(const void *sample);
    platform::Error appendSampleBuffer(const QFSampleBufferRef &sample);
    void writeSample(const QFSampleBufferRef &sample, bool paused);
    bool startWriterSessionFor(platform::MediaTime &time);
    platform::Error writeToMovie(const QFSampleBuffer &sample, const platform::MediaTime &time);
    // The time a sample is written at, moved back by the pauses before it; none
    // for a sample that came while paused.
    std::optional<platform::MediaTime> handleFramesIfVideoIsPaused(const platform::MediaTime &time, bool paused);
    void transitionToStatus(Status status, const platform::Error &error = {});
    void announce(Status status, const platform::Error &error);
    void prepareWriter();
    void finishWriting();
    void finishWritingWithError(const platform::Error &error);
    bool isDiskFull() const;
    platform::MediaTime endTime() const;

    const QString mPath;
    mutable std::recursive_mutex mLock;
    Status mStatus = Idle;
    MovieRecorderDelegate *mDelegate = nullptr;
    QPointer<QObject> mCallbackContext;
    std::unique_ptr<platform::MediaQueue> mWritingQueue;
    std::unique_ptr<platform::MovieWriter> mWriter;
    // Whether the writer takes the samples' bytes as they are (on the writing queue).
    bool mPassesThrough = false;
    std::optional<QFFormatDescription> mVideoFormat;
    std::optional<QFFormatDescription> mAudioFormat;
    QList<std::pair<QString, QString>> mMetadata;
    platform::FramePool mPixelBufferPool;

    // Times, written on the writing queue (the pixel path: the caller's thread)
    // and read by duration(), pause and resume, under mTimesLock.
    mutable std::mutex mTimesLock;
    bool mIsVideoPaused = false;
    std::optional<platform::MediaTime> mStartPauseTime;
    platform::MediaTime mTotalPausedTime;
    std::optional<platform::MediaTime> mStartTime;
    std::optional<platform::MediaTime> mCurrentTime;
    std::optional<platform::MediaTime> mRecordEndTime;
    std::optional<platform::MediaTime> mRecordPausedTime;
    platform::MediaTime mRecordPausedDuration;
    std::optional<platform::MediaTime> mSessionStartTime;
    bool mWritingStarted = false;

    // The unit of the movie's times, 1/timescale second (the writing queue).
    qint32 mMovieTimescale = platform::MediaTime::kDefaultTimescale;
    bool mCompressedData = false;
    QVariantMap mCompressionSettings;
    bool mUseExternalEndTime = false;
    bool mExternalBoundaryOnCallerThread = false;
    std::atomic<bool> mMarkAsTermination = false;
    std::atomic<bool> mDiskSpaceFull = false;
    std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);
    qint64 mMinFreeDiskSpace = 0;
};
