#pragma once

#include "platform/av/Composition.h"

#include <QList>

#include <memory>
#include <optional>

class KLAddonTimelineObject;
class KLMovieClip;
class KLMovieTimeManager;

// Turns the movie model into compositions of its media:
// - the clock composition of the preview: the filler movie stretched to the
//   movie's play length (with the background music for the main player),
//   under which the live preview lays one player per clip;
// - the composition of one clip, from zero, for that clip's own player;
// - the export composition: every clip at its real start in a video track of
//   its own with its audio tracks beside it, the held frames of the
//   transitions, the background music and the filler up to the play length.
// Adding a clip records in the clip's track info where its media went.
//
// Times are made from the model's seconds at the time manager's scale (600).
// Nothing is reported: an insertion that fails leaves its track as it was.
// Main thread, with its time manager.
class KLMovieComposer
{
public:
    explicit KLMovieComposer(const KLMovieTimeManager &timeline) : mTimeline(timeline) {}

    // A new clock composition with the background music; not kept.
    platform::Composition mainPlayerComposition() const;
    // A new clock composition without music, at a scale of 1000, kept.
    const platform::Composition &recompose();
    const std::optional<platform::Composition> &composition() const { return mComposition; }
    // A new export composition, kept.
    const platform::Composition &exportComposition();
    const std::optional<platform::Composition> &export_Composition() const { return mExportComposition; }
    void resetExportComposition() { mExportComposition.reset(); }

    // Adds the clip's media at zero or at its real start.
    platform::Composition &compose(platform::Composition &composition, KLMovieClip &clip, bool atZeroTime) const;
    // Takes the clip's effective cuts out of the track into which its media
    // went at `insertedAt`.
    void removeEditTimeRange(platform::CompositionTrack &track, const KLMovieClip &clip,
                             const platform::MediaTime &insertedAt) const;
    // The ranges that take the cuts out, one after the other, of media
    // inserted at the time.
    QList<platform::MediaTimeRange> cutRanges(const KLMovieClip &clip, const platform::MediaTime &insertedAt) const;
    QList<std::shared_ptr<KLAddonTimelineObject>> effectiveCutObjects(const KLMovieClip &clip) const;
    // Whether the clip's sound plays: not when the first audio clip keyed to
    // it is hidden.
    bool usesSoundOf(const KLMovieClip &clip) const;
    // The first background music into a new audio track, looped or cut to
    // the composition's length as it was before.
    void addBgMusicTrackToComposition(platform::Composition &composition, const platform::MediaTime &time) const;
    // The source track from its start for the asset's length.
    static void addSecondaryTrack(const platform::MediaTrack &source, const std::shared_ptr<const platform::MediaAsset> &from,
                                  platform::CompositionTrack &to, const platform::MediaTime &time);
    // A video track from its start for the asset's length, its last frame
    // held where the asset lasts longer than its pictures.
    static void addVideoTrack(const platform::MediaTrack &source, const std::shared_ptr<const platform::MediaAsset> &from,
                              platform::CompositionTrack &to, const platform::MediaTime &time);
    // The same, no longer than the clip.
    static void addSecondaryTrack(const platform::MediaTrack &source, const KLMovieClip &clip, platform::CompositionTrack &to,
                                  const platform::MediaTime &time);

    // The filler: a black movie with a video track and no sound, from the
    // program's resources ("missing.mp4"); an unreadable asset without it.
    static std::shared_ptr<const platform::MediaAsset> missingAsset();
    // The model's seconds as composition time.
    static platform::MediaTime timeOf(double seconds);

private:
    platform::Composition clockComposition(qint32 timescale) const;
    void fillToPlayLength(platform::Composition &composition) const;

    const KLMovieTimeManager &mTimeline;
    std::optional<platform::Composition> mComposition;
    std::optional<platform::Composition> mExportComposition;
};
