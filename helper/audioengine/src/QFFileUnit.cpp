/*
 * Plays one audio file through a file player unit: loading takes the file's rate and length,
 * seeking schedules a region of it, and the region's end is reported to a delegate. A file has to
 * be loaded before a seek schedules anything. Completions are passed through the Qt event queue
 * before they touch the unit. Loads, seeks and resets raise mRegion, so a completion that belongs
 * to an earlier region is recognised and dropped.
 */
#include "helper/audioengine/QFFileUnit.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "platform/audio/AudioFilePlayerUnit.h"
#include "platform/av/AudioFileReader.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

const QString kFilePlayerDomain = QStringLiteral("QFAudioSystemFilePlayer");

// Runs the work on the main thread once the unit is still there.
void onMainThread(const std::weak_ptr<SonvexEffect> &unit, std::function<void(QFFileUnit &)> work)
{
    // Queued even if the caller is already on that thread, so the work doesn't run inside the
    // call. The weak pointer is locked only when the work runs: a pending call neither keeps the
    // unit alive nor touches a destroyed one.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [unit, work = std::move(work)] {
            if (const std::shared_ptr<SonvexEffect> alive = unit.lock())
                work(static_cast<QFFileUnit &>(*alive));
        },
        Qt::QueuedConnection);
}

} // namespace

QFFileUnit::QFFileUnit() : SonvexEffect(QFAudioComponentDescription::getFileComponentDescription()) {}

QFFileUnit::~QFFileUnit()
{
    if (platform::AudioFilePlayerUnit *player = filePlayer())
        player->reset();
}

// Null while the node holds no unit or one of another kind, so callers check the result.
platform::AudioFilePlayerUnit *QFFileUnit::filePlayer() const
{
    return dynamic_cast<platform::AudioFilePlayerUnit *>(nodeUnit());
}

qint32 QFFileUnit::loadAudioFile(const QString &path)
{
    mCompleted = false;
    // Makes the completion of an earlier region stale, even if the new file can't be opened.
    ++mRegion;
    platform::Result<std::unique_ptr<platform::AudioFileReader>> reader = platform::AudioFileReader::open(path);
    if (!reader) {
        qCWarning(lcAudioEngine) << "The audio file" << path << "cannot be played:" << reader.error().localizedDescription();
        mSampleRate = 0;
        mTotalFrames = 0;
        mLoaded = false;
        QF_LOG_AUDIO_STATUS(kFileNotReadable);
        return kFileNotReadable;
    }
    mSampleRate = float((*reader)->fileSampleRate());
    mTotalFrames = double((*reader)->lengthFrames());
    mLoaded = true;
    // Without a player this still succeeds: loadAudioNodesIntoGraph() hands over the file again
    // once the player exists.
    if (platform::AudioFilePlayerUnit *player = filePlayer())
        static_cast<void>(player->setScheduledFile(path));
    return platform::audiostatus::kNoError;
}

qint32 QFFileUnit::reloadUnitWithURL(const QString &path)
{
    mFileURL = path;
    return loadAudioFile(path);
}

void QFFileUnit::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    // Opened before the nodes are loaded, so that mLoaded is settled when the completion below
    // decides whether to schedule the file.
    if (!mFileURL.isEmpty())
        loadAudioFile(mFileURL);
    SonvexEffect::loadAudioNodesIntoGraph(engine, [this, completion](const platform::Error &error) {
        if (error) {
            completion(error);
            return;
        }
        platform::AudioFilePlayerUnit *player = filePlayer();
        if (!player) {
            // Stands for "no player", a rate that no real format has.
            mAudioUnitSampleRate = -1;
            completion(platform::Error::make(kFilePlayerDomain, platform::audiostatus::kInvalidProperty, QString()));
            return;
        }
        mAudioUnitSampleRate = player->outputFormat(0).sampleRate;
        if (mLoaded) {
            if (platform::Error scheduled = player->setScheduledFile(mFileURL)) {
                completion(platform::Error::make(kFilePlayerDomain, kFileNotReadable, scheduled.localizedDescription()));
                return;
            }
        }
        completion({});
    });
}

qint32 QFFileUnit::resumePlayer()
{
    mPlaying = true;
    return platform::audiostatus::kNoError;
}

// The frames of the file a position at the playback rate stands for.
void QFFileUnit::seekToPosition(quint64 position)
{
    // Kept at the playback rate, because getTrackPosition() adds the played frames to it.
    mStartFrame = double(position);
    // Raised before the early return, so a seek cancels the old region's report even when nothing
    // new is scheduled.
    const quint64 region = ++mRegion;
    platform::AudioFilePlayerUnit *player = filePlayer();
    if (!player || !mLoaded)
        return;
    if (player->outputFormat(0).sampleRate != mAudioUnitSampleRate)
        mAudioUnitSampleRate = player->outputFormat(0).sampleRate;
    const double rate = playbackSampleRate();
    // The player wants frames of the file: position 96000 at a playback rate of 48000 in a 44100
    // Hz file becomes 96000 * 44100 / 48000 = 88200.
    const qint64 fileFrame = rate > 0 ? qint64(double(position) * mSampleRate / rate) : 0;
    const std::weak_ptr<SonvexEffect> self = weak_from_this();
    qint32 status = player->scheduleRegion(fileFrame, qint64(mTotalFrames), [self, region](qint32 result) {
        onMainThread(self, [region, result](QFFileUnit &unit) { unit.regionDidComplete(region, result); });
    });
    if (status == platform::audiostatus::kNoError)
        status = player->startAtNextRender();
    if (status)
        QF_LOG_AUDIO_STATUS(status);
}

void QFFileUnit::regionDidComplete(quint64 region, qint32 result)
{
    // After two seeks that gave regions 5 and 6, the end of region 5 is ignored, since mRegion is
    // 6.
    if (region == mRegion && mPlaying)
        informCompletionWithError(result);
}

double QFFileUnit::getTrackPosition() const
{
    if (!mLoaded)
        return 0;
    const platform::AudioFilePlayerUnit *player = filePlayer();
    const qint64 played = player ? player->currentPlayTime() : -1;
    // A negative play time counts as nothing played yet, so the position stays at the frame last
    // sought.
    return mStartFrame + double(std::max<qint64>(played, 0));
}

double QFFileUnit::currentTime() const
{
    const float rate = playbackSampleRate();
    return rate > 0 ? std::min(getTrackPosition() / rate, duration()) : 0;
}

void QFFileUnit::unloadUnit()
{
    mCompleted = false;
    mLoaded = false;
}

// Goes further than unloadUnit(), which only clears the flags: the player is reset too, and a
// completion still under way becomes stale.
void QFFileUnit::reset()
{
    ++mRegion;
    if (platform::AudioFilePlayerUnit *player = filePlayer())
        player->reset();
    mCompleted = false;
    mLoaded = false;
}

void QFFileUnit::informCompletionWithError(qint32 error)
{
    // A unit that was unloaded or reset in the meantime stays silent.
    if (!mLoaded)
        return;
    mCompleted = true;
    // In a cross-fade the delegate hears of the end at once; otherwise the report waits
    // kCompletionDelayMilliseconds.
    if (mCrossfadeStarted) {
        mCrossfadeStarted = false;
        if (mPlaybackDelegate)
            mPlaybackDelegate->didCompletePlaybackWithError(error);
        return;
    }
    const quint64 region = mRegion;
    const std::weak_ptr<SonvexEffect> self = weak_from_this();
    QTimer::singleShot(kCompletionDelayMilliseconds, QCoreApplication::instance(), [self, region, error] {
        const std::shared_ptr<SonvexEffect> alive = self.lock();
        auto *unit = static_cast<QFFileUnit *>(alive.get());
        // Checked again after the wait: a load, seek or reset may have begun something new, and
        // the delegate may have been taken away.
        if (unit && unit->mCompleted && unit->mRegion == region && unit->mPlaybackDelegate)
            unit->mPlaybackDelegate->didCompletePlaybackWithError(error);
    });
}
