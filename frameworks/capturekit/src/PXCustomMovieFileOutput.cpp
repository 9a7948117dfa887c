/*
 * Writes captured pictures and sound into one QuickTime movie on a queue of its own, so that the
 * capture never waits for the encoder on its usual path. A client adds its tracks while the
 * recorder is Idle, prepares, appends samples, then finishes or terminates; the outcome reaches
 * the delegate through its callback context. Each queued sample has the paused time taken off, is
 * checked against disk space, status and session start, and is then handed to the writer. mLock
 * guards status, formats and delegate, mTimesLock the clock and pause fields; where both are held,
 * mLock is taken first.
 */
#include "QFCaptureKit/PXCustomMovieFileOutput.h"

#include "QFCaptureKit/QFCaptureKitFunctions.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MediaQueue.h"
#include "platform/av/MovieError.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/MachineFacts.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>

using platform::Error;
using platform::MediaTime;

namespace {

// Appends waiting on the writing queue beyond which a new sample is dropped
// (a second of pictures at 30 frames a second, with their sound): the encoder
// has fallen behind, and the capture must not wait for it.
constexpr int kMostQueuedSamples = 60;

// Calls made out of turn stop a debug build at the assertion; where assertions are compiled out
// the caller gets the error, with the same text as description and as reason.
Error refused(const QString &domain, const QString &reason)
{
    Q_ASSERT_X(false, "PXCustomMovieFileOutput", qPrintable(reason));
    return Error(domain, 0, { { platform::kLocalizedDescriptionKey, reason }, { platform::kLocalizedFailureReasonKey, reason } });
}

// Stands in for a sample whose duration is zero, since the writer is given a duration with each
// picture.
MediaTime defaultFrameDuration()
{
    return MediaTime(1, 30);
}

// Whether `time` falls in a later unit of the movie's clock than `previous`,
// both counted from `start`: the writer takes no picture in the unit of the one before.
bool isInALaterUnit(const MediaTime &time, const MediaTime &previous, const MediaTime &start, qint32 timescale)
{
    // Counted from the start because the writer is given times from the start. At a timescale of
    // 600, pictures 10 ms and 10.4 ms after it lie at 6 and 6.24 units; where both convert to 6,
    // the second is not later.
    return (time - start).convertedTo(timescale).value() > (previous - start).convertedTo(timescale).value();
}

} // namespace

// An empty path gives a null pointer, so the result must be tested before use.
std::unique_ptr<PXCustomMovieFileOutput> PXCustomMovieFileOutput::create(const QString &outputPath)
{
    if (outputPath.isEmpty())
        return nullptr;
    return std::unique_ptr<PXCustomMovieFileOutput>(new PXCustomMovieFileOutput(outputPath));
}

PXCustomMovieFileOutput::PXCustomMovieFileOutput(QString path)
    : mPath(std::move(path)), mWritingQueue(std::make_unique<platform::MediaQueue>(QStringLiteral("movie-recorder")))
{
}

PXCustomMovieFileOutput::~PXCustomMovieFileOutput()
{
    // Whatever is queued runs before the queue goes (and what that queues in
    // turn); a writer still open is let go unfinished, and its fragments stay
    // readable. Delegate calls still on their way are dropped.
    *mAlive = false;
    // The first drain runs the waiting writes and a waiting finish. Their change to Finished or
    // Failed queues the release of the writer, which the second drain runs while the members it
    // touches still exist.
    mWritingQueue->drain();
    mWritingQueue->drain();
    mWritingQueue.reset();
}

// Tells the client that a track's format cannot be recorded: a picture without a size, or sound
// without a sample rate or channels.
Error PXCustomMovieFileOutput::cannotSetupInputError()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    return Error(kQFCannotSetupInputErrorDomain, 0,
                 { { platform::kLocalizedDescriptionKey,
                     bundle.localizedString(QStringLiteral("Recording cannot be started")) },
                   { platform::kLocalizedFailureReasonKey,
                     bundle.localizedString(QStringLiteral("Cannot setup asset writer input.")) } });
}

// Bits per second grow with the pixel count, at a higher rate from 640 x 480 pixels up. 480 x 360
// is 172800 pixels, times 4.05 about 0.7 million; 1920 x 1080 is 2073600 pixels, times 10.1 about
// 20.9 million. The width is widened first, so the product cannot overflow an int.
qint64 PXCustomMovieFileOutput::bitRateForSize(QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    const double bitsPerPixel = pixels >= 640 * 480 ? 10.1 : 4.05;
    return qint64(double(pixels) * bitsPerPixel);
}

PXCustomMovieFileOutput::Status PXCustomMovieFileOutput::status() const
{
    std::lock_guard lock(mLock);
    return mStatus;
}

// Accepts one video format, and only while Idle: prepareWriter reads the format on the writing
// queue without mLock, so it must not change once preparation has begun.
Error PXCustomMovieFileOutput::addVideoTrack(const std::optional<QFFormatDescription> &format)
{
    std::lock_guard lock(mLock);
    if (!format)
        return refused(kQFInvalidArgumentError, QStringLiteral("NULL format description"));
    if (mStatus != Idle)
        return refused(kQFInternalInconsistencyError, QStringLiteral("Cannot add tracks while not idle"));
    if (mVideoFormat)
        return refused(kQFInternalInconsistencyError, QStringLiteral("Cannot add more than one video track"));
    mVideoFormat = format;
    return {};
}

// Follows the rules of addVideoTrack, for the one audio track.
Error PXCustomMovieFileOutput::addAudioTrack(const std::optional<QFFormatDescription> &format)
{
    std::lock_guard lock(mLock);
    if (!format)
        return refused(kQFInvalidArgumentError, QStringLiteral("NULL format description"));
    if (mStatus != Idle)
        return refused(kQFInternalInconsistencyError, QStringLiteral("Cannot add tracks while not idle"));
    if (mAudioFormat)
        return refused(kQFInternalInconsistencyError, QStringLiteral("Cannot add more than one audio track"));
    mAudioFormat = format;
    return {};
}

// Replaces the whole list, with a location only when one is given. It belongs before
// prepareToRecord, because prepareWriter copies the list on the writing queue and no lock is taken
// here.
void PXCustomMovieFileOutput::setMetaData(const QVariantMap &metaData)
{
    mMetadata.clear();
    const QString location = metaData.value(QStringLiteral("GeoLocation")).toString();
    if (!location.isEmpty())
        mMetadata.append({ QStringLiteral("location"), location });
    mMetadata.append({ QStringLiteral("model"), platform::MachineFacts().modelIdentifier() });
}

// A delegate needs a context, since announcements are posted to it; a null delegate needs none and
// ends further announcements. Calls already posted hold the old pointer, so a delegate must
// outlive them even after it is replaced.
Error PXCustomMovieFileOutput::setDelegate(MovieRecorderDelegate *delegate, QObject *callbackContext)
{
    std::lock_guard lock(mLock);
    if (delegate && !callbackContext)
        return refused(kQFInvalidArgumentError, QStringLiteral("Caller must provide a delegateCallbackQueue"));
    mDelegate = delegate;
    mCallbackContext = callbackContext;
    return {};
}

MovieRecorderDelegate *PXCustomMovieFileOutput::delegate() const
{
    std::lock_guard lock(mLock);
    return mDelegate;
}

platform::VideoTrackSettings PXCustomMovieFileOutput::videoSettings() const
{
    platform::VideoTrackSettings settings;
    settings.size = mVideoFormat ? mVideoFormat->dimensions : QSize();
    settings.codec = platform::VideoCodec::H264;
    // A live recording is written as it comes: every picture in the order
    // shown. The camera's encoder takes what threads it needs: on two busy
    // processors one thread fell behind and pictures were lost.
    settings.reordersFrames = false;
    // Raw pictures get a bit rate from their size and a key frame at least every 30 pictures. For
    // compressed input these stay at the defaults of the settings unless the client gives its own.
    if (!mCompressedData) {
        settings.bitRate = bitRateForSize(settings.size);
        settings.maxKeyFrameFrames = 30;
    }
    // Compressed samples are written as they come, unless the client asks
    // for settings of its own.
    settings.passesThrough = mCompressedData && mVideoFormat && mVideoFormat->compressed && mCompressionSettings.isEmpty();
    // Bytes passed through must be declared as what they are. The format can be read here because
    // passesThrough is true only when there is one.
    if (settings.passesThrough && mVideoFormat->codec == QFFormatDescription::Codec::Jpeg)
        settings.codec = platform::VideoCodec::Jpeg;
    // The client's values go over those chosen above, and a missing key keeps what was there: with
    // only MaxKeyFrameInterval given, raw 640 x 480 pictures keep their rate of about 3.1 million.
    // Compressed input with such settings is no longer passed through, so writeToMovie takes the
    // decoded picture instead of the bytes.
    if (!mCompressionSettings.isEmpty()) {
        const QVariantMap properties = mCompressionSettings.value(QStringLiteral("AVVideoCompressionPropertiesKey")).toMap();
        settings.bitRate = properties.value(QStringLiteral("AverageBitRate"), settings.bitRate).toLongLong();
        settings.maxKeyFrameFrames = properties.value(QStringLiteral("MaxKeyFrameInterval"), settings.maxKeyFrameFrames).toInt();
        settings.reordersFrames = properties.value(QStringLiteral("AVVideoAllowFrameReorderingKey"), false).toBool();
        settings.prefersHardwareEncoder = mCompressionSettings.value(QStringLiteral("AVVideoEncoderSpecificationKey"))
                                              .toMap()
                                              .value(QStringLiteral("EnableHardwareAcceleratedVideoEncoder"), false)
                                              .toBool();
    }
    return settings;
}

Error PXCustomMovieFileOutput::prepareToRecord()
{
    {
        std::lock_guard times(mTimesLock);
        mMarkAsTermination = false;
        mStartTime.reset();
        mCurrentTime.reset();
        mRecordEndTime.reset();
        mStartPauseTime.reset();
        mTotalPausedTime = MediaTime();
        mRecordPausedTime.reset();
        mRecordPausedDuration = MediaTime();
        mIsVideoPaused = false;
        mWritingStarted = false;
        mSessionStartTime.reset();
        mDiskSpaceFull = false;
    }
    {
        std::lock_guard lock(mLock);
        if (mStatus != Idle)
            return refused(kQFInternalInconsistencyError, QStringLiteral("Already prepared, cannot prepare again"));
        // Leaving Idle under the same lock as the check means that of two callers only one can
        // queue a preparation, and that tracks are fixed before prepareWriter reads them.
        transitionToStatus(Preparing);
    }
    // On the writing queue, which the recorder drains before it goes: a
    // recorder let go while it prepares waits for the preparation.
    mWritingQueue->async([this] { prepareWriter(); });
    return {};
}

// Runs on the writing queue. Any failure, from an unusable format to a writer that cannot be
// opened, ends in Failed and leaves mWriter empty; otherwise the recorder becomes Recording and
// the delegate hears that it may start.
void PXCustomMovieFileOutput::prepareWriter()
{
    // A file left at the path by an earlier recording is removed before the new movie is created
    // there.
    QFile::remove(mPath);
    platform::MovieSettings settings;
    settings.container = platform::MovieContainer::QuickTime;
    settings.fragmented = true;
    settings.metadata = mMetadata;
    Error error;
    if (mVideoFormat && mVideoFormat->dimensions.isEmpty())
        error = cannotSetupInputError();
    settings.video = videoSettings();
    // Kept for the samples to come: writeToMovie chooses between bytes and picture by the first,
    // and writeSample tells neighbouring pictures apart by the second.
    mPassesThrough = settings.video.passesThrough;
    mMovieTimescale = settings.video.timescale;
    if (mAudioFormat) {
        if (mAudioFormat->sampleRate <= 0 || mAudioFormat->channels <= 0)
            error = cannotSetupInputError();
        // Sound gets 64000 bits per second for each channel, so stereo gets 128000.
        settings.audio = platform::AudioTrackSettings { mAudioFormat->sampleRate, mAudioFormat->channels, 64000 * qint64(mAudioFormat->channels), {} };
    }
    // The movie is opened without mLock, so that status() and the append calls need not wait for
    // the file.
    if (!error) {
        platform::Result<std::unique_ptr<platform::MovieWriter>> writer = platform::MediaEngine::shared().createMovie(mPath, settings);
        if (writer)
            mWriter = std::move(writer).value();
        else
            error = writer.error();
    }
    std::lock_guard lock(mLock);
    transitionToStatus(error ? Failed : Recording, error);
}

// Refuses a missing sample and one that comes before the recorder is ready. Samples that come
// while it finishes, or after it failed, pass here without an error and are dropped on the writing
// queue.
Error PXCustomMovieFileOutput::checkAppend(const void *sample)
{
    if (!sample)
        return refused(kQFInvalidArgumentError, QStringLiteral("NULL sample buffer"));
    std::lock_guard lock(mLock);
    if (mStatus == Idle || mStatus == Preparing)
        return refused(kQFInternalInconsistencyError, QStringLiteral("Not ready to record yet"));
    return {};
}

Error PXCustomMovieFileOutput::appendVideoSampleBuffer(const QFSampleBufferRef &sample)
{
    return appendSampleBuffer(sample);
}

// Sound is let through only once a picture has opened the session, so the movie starts with a
// picture and a recording without pictures gets no sound. Sound that comes during a pause goes no
// further.
Error PXCustomMovieFileOutput::appendAudioSampleBuffer(const QFSampleBufferRef &sample)
{
    {
        std::lock_guard times(mTimesLock);
        if (mIsVideoPaused || !mWritingStarted)
            return {};
    }
    return appendSampleBuffer(sample);
}

Error PXCustomMovieFileOutput::appendSampleBuffer(const QFSampleBufferRef &sample)
{
    if (Error error = checkAppend(sample.get()))
        return error;
    // A full queue costs the caller a sample, not an error: the drop is logged on the
    // application's thread and the call counts as done.
    if (mWritingQueue->pending() >= kMostQueuedSamples) {
        const bool video = sample->isVideo();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [video] {
            LogError(video ? QStringLiteral("Video Input not ready for media data")
                           : QStringLiteral("Audio Input not ready for media data"));
        });
        return {};
    }
    // A sample counts as paused when it came while the recording was, also
    // when it is written after the pause or the resume.
    bool paused;
    {
        std::lock_guard times(mTimesLock);
        paused = mIsVideoPaused;
    }
    mWritingQueue->async([this, sample, paused] { writeSample(sample, paused); });
    return {};
}

// Runs on the writing queue, one sample at a time in the order appended. The time is shifted
// before any other check, so that the pause count also sees samples that are dropped further down.
void PXCustomMovieFileOutput::writeSample(const QFSampleBufferRef &sample, bool paused)
{
    std::optional<MediaTime> time = handleFramesIfVideoIsPaused(sample->presentationTime, paused);
    if (!time)
        return;
    if (isDiskFull()) {
        // Samples behind the first one to find the disk full are dropped here, so the movie is
        // closed only once.
        if (!mDiskSpaceFull) {
            mDiskSpaceFull = true;
            finishWritingWithError(Error(kQFCaptureErrorDomain, kQFDiskFullErrorCode));
        }
        return;
    }
    {
        std::lock_guard lock(mLock);
        // Relies on the order of the Status values: whatever is at or past FinishingWritingOut
        // takes no more samples. FinishingDraining comes before it, so samples queued ahead of the
        // finish are still written.
        if (mStatus >= FinishingWritingOut || !mWriter)
            return;
    }
    // The time may be moved back to the session's start here, so the steps below must use it and
    // not the sample's own.
    if (!startWriterSessionFor(*time))
        return;
    {
        std::lock_guard times(mTimesLock);
        // A camera catching up after a stall hands on pictures a fraction of
        // a millisecond apart: those the movie cannot tell from the one before go.
        if (sample->isVideo() && mCurrentTime && !isInALaterUnit(*time, *mCurrentTime, *mSessionStartTime, mMovieTimescale)) {
            // A picture from before the last one is dropped without a message; only one that falls
            // in the same unit is logged.
            if (*time >= *mCurrentTime)
                QMetaObject::invokeMethod(QCoreApplication::instance(), [] { LogError(QStringLiteral("Video picture dropped: in the movie's time of the one before")); });
            return;
        }
    }
    if (Error error = writeToMovie(*sample, *time)) {
        std::lock_guard lock(mLock);
        // A disk that fills up during a write is reported with the same error as one found too
        // full beforehand, so the client has one case to handle.
        const bool full = error.domain() == platform::kMovieErrorDomain && error.code() == platform::kMovieDiskFull;
        transitionToStatus(Failed, full ? Error(kQFCaptureErrorDomain, kQFDiskFullErrorCode) : error);
        return;
    }
    if (sample->isVideo()) {
        std::lock_guard times(mTimesLock);
        // Only pictures that passed the writer move this clock, so sound changes neither
        // duration() nor the test for a later unit.
        mCurrentTime = *time;
        if (!mStartTime)
            mStartTime = *time;
    }
}

// Opens the session with the first sample and says whether a sample is late enough to be written.
// With a start of 5.0 s given and a first sample at 5.2 s, that sample moves to 5.0 s and so to
// zero in the movie. With a start of 5.5 s the sample at 5.2 s is turned away, as are others until
// 5.5 s.
bool PXCustomMovieFileOutput::startWriterSessionFor(MediaTime &time)
{
    std::lock_guard lock(mLock);
    std::lock_guard times(mTimesLock);
    if (!mWritingStarted) {
        if (!mSessionStartTime)
            mSessionStartTime = time;
        // A start given from outside before the first sample: the sample starts the movie at it.
        if (*mSessionStartTime < time)
            time = *mSessionStartTime;
        mWritingStarted = true;
    }
    return time >= *mSessionStartTime;
}

// Must run on the writing queue, after startWriterSessionFor has set the start that is read here
// without a test. A sample with neither bytes nor picture to write is skipped and counts as
// success.
Error PXCustomMovieFileOutput::writeToMovie(const QFSampleBuffer &sample, const MediaTime &time)
{
    MediaTime fromStart;
    {
        std::lock_guard times(mTimesLock);
        fromStart = time - *mSessionStartTime;
    }
    if (!sample.isVideo())
        return mWriter->addAudioSamplesAt(0, sample.audio, fromStart);
    const MediaTime duration = sample.duration.isZero() ? defaultFrameDuration() : sample.duration;
    // Coded bytes carry their own key frame mark, which the writer cannot be given later; raw
    // pictures leave that choice to the encoder.
    if (mPassesThrough) {
        const QByteArray &bytes = sample.compressedData;
        if (bytes.isEmpty())
            return {};
        return mWriter->addCodedVideoFrame({ reinterpret_cast<const uchar *>(bytes.constData()), size_t(bytes.size()) },
                                           fromStart, duration, isCMSampleBufferKeyFrame(&sample));
    }
    if (sample.picture.isNull())
        return {};
    platform::VideoFrame frame = sample.picture;
    frame.setTimes(fromStart, duration);
    return mWriter->addVideoFrame(frame);
}

// Writes a picture before it returns, unlike the sample calls. The return value covers only a
// picture refused beforehand; a failed write moves the recorder to Failed and is told to the
// delegate.
Error PXCustomMovieFileOutput::appendVideoPixelBuffer(const platform::VideoFrame &picture, const MediaTime &time)
{
    bool paused;
    {
        std::lock_guard times(mTimesLock);
        paused = mIsVideoPaused;
    }
    const std::optional<MediaTime> shifted = handleFramesIfVideoIsPaused(time, paused);
    if (!shifted)
        return {};
    {
        std::lock_guard times(mTimesLock);
        if (!mStartTime)
            mStartTime = *shifted;
        mCurrentTime = *shifted;
    }
    if (Error error = checkAppend(picture.isNull() ? nullptr : &picture))
        return error;
    {
        std::lock_guard lock(mLock);
        if (mStatus >= FinishingWritingOut || !mWriter)
            return {};
    }
    MediaTime start = *shifted;
    startWriterSessionFor(start);
    QFSampleBuffer sample;
    sample.picture = picture;
    Error error;
    // Waiting is what allows the picture and the error to be captured by reference. No lock may be
    // held here, because writes queued ahead take both locks and would otherwise never end.
    mWritingQueue->sync([&] { error = writeToMovie(sample, start); });
    if (error) {
        std::lock_guard lock(mLock);
        transitionToStatus(Failed, error);
    }
    return {};
}

// Gives a picture from the pool in the size of the video track, or a null one while no size is
// known.
platform::VideoFrame PXCustomMovieFileOutput::createBuffer()
{
    if (!mVideoFormat || mVideoFormat->dimensions.isEmpty())
        return {};
    return mPixelBufferPool.frame(platform::PixelFormat::Rgb32, mVideoFormat->dimensions);
}

// Closes the gap that a pause leaves. If the first sample of a pause is at 10.0 s and the first
// after it at 13.0 s, 3.0 s join the total and the latter returns as 10.0 s; one at 13.5 s then
// returns as 10.5 s. Later pauses add to the same total. A pause during which no sample came has
// no start time, so its gap stays.
std::optional<MediaTime> PXCustomMovieFileOutput::handleFramesIfVideoIsPaused(const MediaTime &time, bool paused)
{
    std::lock_guard times(mTimesLock);
    if (paused) {
        if (!mStartPauseTime)
            mStartPauseTime = time;
        return std::nullopt;
    }
    if (mStartPauseTime) {
        mTotalPausedTime += time - *mStartPauseTime;
        mStartPauseTime.reset();
    }
    return time - mTotalPausedTime;
}

// The first start wins, whether it comes from here or from the first sample; later ones change
// nothing.
void PXCustomMovieFileOutput::startSessionAtTime(const MediaTime &time)
{
    std::lock_guard lock(mLock);
    std::lock_guard times(mTimesLock);
    if (!mSessionStartTime)
        mSessionStartTime = time;
}

// May be called again and again: the session's start keeps the first time, while the end, when
// kept from outside, only moves forward.
void PXCustomMovieFileOutput::setStartTime(const MediaTime &time)
{
    const auto apply = [this, time] {
        // Takes and releases both locks before the next line takes one of them again; holding
        // mTimesLock around this call would block it for good.
        startSessionAtTime(time);
        std::lock_guard times(mTimesLock);
        if (mUseExternalEndTime && (!mRecordEndTime || time > *mRecordEndTime))
            mRecordEndTime = time;
    };
    // On the queue the start takes its turn among the samples; on the caller's thread it applies
    // ahead of those still waiting.
    if (mExternalBoundaryOnCallerThread)
        apply();
    else
        mWritingQueue->async(apply);
}

// Sets the flag that each append reads on its own thread, so samples already queued are still
// written. The reference time is zero when none is known yet.
void PXCustomMovieFileOutput::pauseRecording()
{
    std::lock_guard times(mTimesLock);
    mIsVideoPaused = true;
    const std::optional<MediaTime> reference = mUseExternalEndTime ? mRecordEndTime : mCurrentTime;
    mRecordPausedTime = reference.value_or(MediaTime());
}

// Adds how far the reference time moved during the pause: from 8 s to 11 s adds 3 s. The shift of
// sample times is counted apart from this, in handleFramesIfVideoIsPaused.
void PXCustomMovieFileOutput::resumeRecording()
{
    std::lock_guard times(mTimesLock);
    mIsVideoPaused = false;
    const std::optional<MediaTime> reference = mUseExternalEndTime ? mRecordEndTime : mCurrentTime;
    if (mRecordPausedTime)
        mRecordPausedDuration += reference.value_or(MediaTime()) - *mRecordPausedTime;
}

// After a failure this does nothing and reports no error, since the delegate is told of the
// failure itself. Otherwise the finish is queued behind the samples already appended, so they
// still reach the movie.
Error PXCustomMovieFileOutput::finishRecording()
{
    std::lock_guard lock(mLock);
    if (mStatus == Failed)
        return {};
    if (mStatus != Recording)
        return refused(kQFInternalInconsistencyError, QStringLiteral("Not recording"));
    transitionToStatus(FinishingDraining);
    mWritingQueue->async([this] { finishWriting(); });
    return {};
}

// Ends the movie just as finishRecording does; the mark only makes a successful end reach the
// delegate as a termination. The lock is released first because finishRecording takes it again.
Error PXCustomMovieFileOutput::terminateRecording()
{
    {
        std::lock_guard lock(mLock);
        mMarkAsTermination = true;
    }
    return finishRecording();
}

void PXCustomMovieFileOutput::finishWriting()
{
    {
        std::lock_guard lock(mLock);
        // A write that failed, or a disk found full, while the queue drained has already ended the
        // recording and announced it.
        if (mStatus != FinishingDraining)
            return;
        transitionToStatus(FinishingWritingOut);
    }
    // The movie ends with its last sample; the writer closes its last fragment.
    const Error error = mWriter ? mWriter->finish() : Error();
    std::lock_guard lock(mLock);
    transitionToStatus(error ? Failed : Finished, error);
}

// Closes the movie so that what was written is kept, then reports the given error. The status
// changes before the lock is released, so a finish waiting in the queue finds nothing left to do.
void PXCustomMovieFileOutput::finishWritingWithError(const Error &error)
{
    {
        std::lock_guard lock(mLock);
        if (mStatus >= FinishingWritingOut || !mWriter)
            return;
        mStatus = FinishingWritingOut;
    }
    mWriter->finish().ignore("the disk is full, which the error handed on says");
    std::lock_guard lock(mLock);
    transitionToStatus(Failed, error);
}

// A minimum of zero or less turns the check off, and free space that cannot be read counts as
// enough. The volume asked is that of the stored package location.
bool PXCustomMovieFileOutput::isDiskFull() const
{
    if (mMinFreeDiskSpace <= 0)
        return false;
    const QString library = platform::UserDefaults::standardUserDefaults().stringForKey(kQFPackageLocationKey);
    const std::optional<qint64> free = diskFreeSpace(library);
    return free && *free < mMinFreeDiskSpace;
}

// Whole seconds from the first picture to the last, pauses left out: 12.4 s gives 12 and 12.6 s
// gives 13. Zero until there is a picture.
float PXCustomMovieFileOutput::duration() const
{
    std::lock_guard times(mTimesLock);
    if (!mStartTime || !mCurrentTime)
        return 0;
    return float(std::round((*mCurrentTime - *mStartTime).seconds()));
}

int PXCustomMovieFileOutput::pendingWrites() const
{
    return mWritingQueue->pending();
}

bool PXCustomMovieFileOutput::isWritingStarted() const
{
    std::lock_guard times(mTimesLock);
    return mWritingStarted;
}

// The caller must hold mLock. A change to the present status does nothing, so a second failure is
// not announced; Preparing and the two finishing steps are passed through silently.
void PXCustomMovieFileOutput::transitionToStatus(Status status, const Error &error)
{
    if (status == mStatus)
        return;
    // The writer is released on the queue that uses it, since this may run on another thread while
    // writes wait.
    if (status == Finished || status == Failed)
        mWritingQueue->async([this] { mWriter.reset(); });
    mStatus = status;
    if (status == Recording || status == Finished || status == Failed)
        announce(status, error);
}

// Posts the call even when the context lives on this thread: mLock is held here, and a delegate
// that asked for the status or finished the recording at once would block on it.
void PXCustomMovieFileOutput::announce(Status status, const Error &error)
{
    if (!mDelegate || !mCallbackContext)
        return;
    MovieRecorderDelegate *delegate = mDelegate;
    const bool terminated = mMarkAsTermination;
    QMetaObject::invokeMethod(
        mCallbackContext.data(),
        [this, alive = mAlive, delegate, status, error, terminated] {
            if (!*alive)
                return;
            if (status == Recording)
                delegate->movieRecorderDidFinishPreparing(this);
            else if (status == Failed)
                delegate->movieRecorderDidFailWithError(this, error);
            else if (terminated)
                delegate->movieRecorderDidTerminate(this);
            else
                delegate->movieRecorderDidFinishRecording(this);
        },
        Qt::QueuedConnection);
}
