/*
 * Holds the sound settings of one audio clip: its volume, its fades and the spans that have a
 * volume of their own. Those levels are kept in order of start, and the fades are shortened so
 * that they do not reach into the first or last level. Setters finish by posting an update that
 * asks for new audio only, so the composition and the video are left as they are.
 */
#include "shared/movie/KLAudioTrack.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace {

const QString kVolumeKey = QStringLiteral("volume");
const QString kFadeInDurationKey = QStringLiteral("fadeInDuration");
const QString kFadeOutDurationKey = QStringLiteral("fadeOutDuration");
const QString kVolumeLevelsKey = QStringLiteral("volumeLevels");

} // namespace

KLAudioTrack::KLAudioTrack() : KLAudioTrack(nullptr, std::nullopt) {}

KLAudioTrack::KLAudioTrack(const std::shared_ptr<KLAsset> &audioAsset, const std::optional<platform::MediaTrack> &track)
    : mAudioAsset(audioAsset)
{
    setType(kKLAudioClipObjectType);
    setMedia(audioAsset ? audioAsset->avAsset() : nullptr, track);
    setStart(0.0);
}

KLAudioTrack::~KLAudioTrack() = default;

// The duration becomes the track's full length, or 0 without a track, replacing any length set
// before.
void KLAudioTrack::setMedia(const std::shared_ptr<platform::MediaAsset> &asset,
                            const std::optional<platform::MediaTrack> &track)
{
    mAsset = asset;
    mTrack = track;
    setDuration(track ? track->duration.seconds() : 0.0);
}

void KLAudioTrack::setVolume(double volume)
{
    mVolume = volume;
    soundDidChange(kVolumeKey);
}

void KLAudioTrack::setFadeInDuration(double seconds)
{
    // Negative lengths become 0. The limit set by the volume levels is applied before observers
    // are told.
    mFadeInDuration = std::max(0.0, seconds);
    adjustFadeDurations();
    soundDidChange(kFadeInDurationKey);
}

void KLAudioTrack::setFadeOutDuration(double seconds)
{
    mFadeOutDuration = std::max(0.0, seconds);
    adjustFadeDurations();
    soundDidChange(kFadeOutDurationKey);
}

// The list is taken as given. Other methods read its first and last entries as the earliest and
// the latest level, so it must come in order of start.
void KLAudioTrack::setVolumeLevels(const KLVolumeLevelList &levels)
{
    mVolumeLevels = levels;
    soundDidChange(kVolumeLevelsKey);
}

// The new level wins over what it covers. Adding 3–5 over a level of 0–10 leaves 0–3, 3–5 and
// 5–10; the outer two are copies with the old volume, and the old level object leaves the list
// unchanged. Levels covered entirely disappear.
void KLAudioTrack::addVolumeLevel(const std::shared_ptr<KLVolumeLevelObject> &level)
{
    if (!level)
        return;
    const KLVolumeLevelList overlapped = volumeLevelsIntersectingTimeRange(level->start(), level->end());
    std::shared_ptr<KLVolumeLevelObject> head;
    std::shared_ptr<KLVolumeLevelObject> tail;
    // Head and tail may come from the same level, when the new one lies within it, so each needs
    // its own copy.
    if (!overlapped.isEmpty()) {
        head = overlapped.first()->copyAs<KLVolumeLevelObject>();
        if (level->start() > head->start())
            head->setEnd(level->start());
        else
            head.reset();
        tail = overlapped.last()->copyAs<KLVolumeLevelObject>();
        if (tail->end() > level->end()) {
            const double tailEnd = tail->end();
            if (const std::shared_ptr<KLMovieTimeManager> manager = timeManager())
                manager->edits().updateStartTime(level->end(), tailEnd, tail);
            else
                tail->setStartTime(level->end(), tailEnd);
        } else {
            tail.reset();
        }
    }
    for (const std::shared_ptr<KLVolumeLevelObject> &gone : overlapped)
        mVolumeLevels.removeOne(gone);
    for (const std::shared_ptr<KLVolumeLevelObject> &piece : { head, level, tail })
        if (piece)
            mVolumeLevels.append(piece);
    // Starts are compared as KLMilliseconds, and the stable sort keeps pieces that compare equal
    // in their present order. adjustFadeDurations below relies on the sorted list.
    std::stable_sort(mVolumeLevels.begin(), mVolumeLevels.end(),
                     [](const std::shared_ptr<KLVolumeLevelObject> &first, const std::shared_ptr<KLVolumeLevelObject> &second) {
                         return KLMilliseconds(first->start()) < KLMilliseconds(second->start());
                     });
    adjustFadeDurations();
    soundDidChange(kVolumeLevelsKey);
}

// Fades that were shortened because of this level keep their shorter length.
void KLAudioTrack::removeVolumeLevel(const std::shared_ptr<KLVolumeLevelObject> &level)
{
    mVolumeLevels.removeAll(level);
    soundDidChange(kVolumeLevelsKey);
}

// Both ends are inclusive, so a level that only touches the range is found too; addVolumeLevel
// then puts an equal-length copy in its place.
KLVolumeLevelList KLAudioTrack::volumeLevelsIntersectingTimeRange(double start, double end) const
{
    KLVolumeLevelList found;
    for (const std::shared_ptr<KLVolumeLevelObject> &level : mVolumeLevels)
        if (level->end() >= start && level->start() <= end)
            found.append(level);
    return found;
}

double KLAudioTrack::volumeLevelAtTime(double time) const
{
    // The end is exclusive here: where one level ends at 5 s and the next starts there, 5 s
    // belongs to the next. The time is compared with real times, not with the clip's own time as
    // in addVolumeLevel.
    for (const std::shared_ptr<KLVolumeLevelObject> &level : mVolumeLevels)
        if (level->realStartTime() <= time && time < level->realEndTime())
            return level->volume();
    return mVolume;
}

double KLAudioTrack::ownTimeOfTimelineTime(double time) const
{
    // These are the two steps that KLAddonTimelineObject::fromPlayTime takes through its parent,
    // so the result can be compared with the start and end of a volume level.
    return fromPlayTime(toRelativeTime(time));
}

void KLAudioTrack::setIsHidden(bool hidden)
{
    mIsHidden = hidden;
    platform::NotificationCenter::defaultCenter().post(kAudioHiddenStateChangeNotification,
                                                       static_cast<const KLTimelineObject *>(this));
}

// Fades are only ever shortened here. In a clip of 60 s with a fade-out of 10 s, a last level
// ending at 55 s reaches past 50 s, so the fade-out becomes 5 s. A level that ends beyond the clip
// gives 0, not a negative length.
void KLAudioTrack::adjustFadeDurations()
{
    if (mVolumeLevels.isEmpty())
        return;
    if (const double first = mVolumeLevels.first()->start(); first < mFadeInDuration)
        mFadeInDuration = std::max(0.0, first);
    if (const double last = mVolumeLevels.last()->end(); last > duration() - mFadeOutDuration)
        mFadeOutDuration = std::max(0.0, duration() - last);
}

void KLAudioTrack::soundDidChange(const QString &)
{
    platform::NotificationCenter::defaultCenter().post(
        kKLMovieClipUpdated, static_cast<const KLTimelineObject *>(this),
        { { kUpdateComposionParamName, false }, { kUpdateAudioParamName, true }, { kUpdateVideoParamName, false } });
}

std::shared_ptr<KLTimelineObject> KLAudioTrack::newInstance() const
{
    return std::make_shared<KLAudioTrack>();
}

void KLAudioTrack::copyInto(KLTimelineObject &copy) const
{
    KLPrimaryTimelineObject::copyInto(copy);
    auto &made = static_cast<KLAudioTrack &>(copy);
    // Assigned directly, because setMedia would set the duration to the track's full length again.
    made.mAsset = mAsset;
    made.mTrack = mTrack;
    made.setVolume(mVolume);
    made.setFadeInDuration(mFadeInDuration);
    made.setFadeOutDuration(mFadeOutDuration);
    // Each level is copied, so that editing one clip's level does not change the other's. The
    // fades are set before this, while the copy's list is still empty, and addVolumeLevel fits
    // them to the levels as they arrive.
    for (const std::shared_ptr<KLVolumeLevelObject> &level : mVolumeLevels)
        made.addVolumeLevel(level->copyAs<KLVolumeLevelObject>());
}
