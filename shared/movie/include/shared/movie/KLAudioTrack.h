#pragma once

#include "shared/movie/KLPrimaryTimelineObject.h"

#include "platform/av/MediaAsset.h"
#include "platform/av/MediaTrack.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class KLAsset;
class KLVolumeLevelObject;

using KLVolumeLevelList = QList<std::shared_ptr<KLVolumeLevelObject>>;

// One audio track of a media file on the timeline (type 13): the microphone
// or computer sound of a recording, keyed to its clip and following its
// timing, or (as KLBackGroundAudioTrack) the project's background music. It
// has a volume, fades and volume levels: spans at their own volume, in order,
// never overlapping, in the clip's own time (relative to the start of the
// object whose timing it follows, with the cuts put back), which the fades
// never reach into.
//
// A change of its sound (volume, fades, levels) posts "KLMovieClipUpdated"
// with "updateAudio" true and the other two flags false; hiding it posts
// "AudioHiddenStateChangeNotification".
class KLAudioTrack : public KLPrimaryTimelineObject
{
public:
    // Of no asset and no track, type 13, as long as its track.
    KLAudioTrack();
    KLAudioTrack(const std::shared_ptr<KLAsset> &audioAsset, const std::optional<platform::MediaTrack> &track);
    ~KLAudioTrack() override;

    std::shared_ptr<KLAsset> audioAsset() const { return mAudioAsset; }
    std::shared_ptr<platform::MediaAsset> asset() const { return mAsset; }
    const std::optional<platform::MediaTrack> &track() const { return mTrack; }

    double volume() const { return mVolume; }
    void setVolume(double volume);
    // Never negative, and no longer than the levels allow.
    double fadeInDuration() const { return mFadeInDuration; }
    void setFadeInDuration(double seconds);
    double fadeOutDuration() const { return mFadeOutDuration; }
    void setFadeOutDuration(double seconds);
    KLVolumeLevelList volumeLevels() const { return mVolumeLevels; }
    void setVolumeLevels(const KLVolumeLevelList &levels);
    // Puts the level in, cutting the levels it overlaps: a level reaching
    // over both of its ends leaves a piece before and a piece after it.
    void addVolumeLevel(const std::shared_ptr<KLVolumeLevelObject> &level);
    void removeVolumeLevel(const std::shared_ptr<KLVolumeLevelObject> &level);
    // The levels overlapping or touching the closed span.
    KLVolumeLevelList volumeLevelsIntersectingTimeRange(double start, double end) const;
    // The volume of the first level playing at the play time (its real end
    // excluded), else the clip's.
    double volumeLevelAtTime(double time) const;
    // The clip's own time of a timeline time: relative to the start of the
    // object whose timing it follows, clamped at 0, with the cuts put back.
    double ownTimeOfTimelineTime(double time) const;

    bool isHidden() const { return mIsHidden; }
    void setIsHidden(bool hidden);
    QString trackTitle() const { return mTrackTitle; }
    void setTrackTitle(const QString &title) { mTrackTitle = title; }
    // The index of track() among the asset's audio tracks.
    qint64 childIndex() const { return mChildIndex; }
    void setChildIndex(qint64 index) { mChildIndex = index; }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
    // The media, the sound settings and copies of the levels; not the
    // project asset, title, index or hidden state.
    void copyInto(KLTimelineObject &copy) const override;
    // Announces a change of one of the keys of the sound.
    virtual void soundDidChange(const QString &key);
    void setMedia(const std::shared_ptr<platform::MediaAsset> &asset, const std::optional<platform::MediaTrack> &track);

private:
    void adjustFadeDurations();

    std::shared_ptr<KLAsset> mAudioAsset;
    std::shared_ptr<platform::MediaAsset> mAsset;
    std::optional<platform::MediaTrack> mTrack;
    double mVolume = 1.0;
    double mFadeInDuration = 0.0;
    double mFadeOutDuration = 0.0;
    KLVolumeLevelList mVolumeLevels;
    bool mIsHidden = false;
    QString mTrackTitle;
    qint64 mChildIndex = 0;
};
