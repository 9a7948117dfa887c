#pragma once

#include "shared/movie/KLMovieTimelineObject.h"

#include <QList>
#include <QString>

#include <memory>

class KLAddonTimelineObject;
class KLMovieAnimation;

using KLCutList = QList<std::shared_ptr<KLAddonTimelineObject>>;
using KLAnimationList = QList<std::shared_ptr<KLMovieAnimation>>;

// An item that stands on the timeline by itself and owns what is attached to
// it: a clip, an annotation, an audio clip or the background music. It has
// an identifier, a list of cuts kept in order, an optional trim, a list of
// animations, and turns its timeline span into play time, taking the movie's
// timeline trim (the span of the movie the user kept) into account.
//
// Keyed objects. While keyTimelineObjectId() names another object (the key),
// every timing answer is the key's: cuts, trim, effective trim and cuts, the
// real times and the four conversions; cut and trim edits are ignored then.
// A key that cannot be found answers 0 for every time and nothing for cuts
// and trim. Start, duration, track and animations are never forwarded.
//
// Cuts and the trim hold relative times of this object (offsets from its
// start, with its cuts not removed).
class KLPrimaryTimelineObject : public KLMovieTimelineObject
{
public:
    // On track 0, no identifier, no key, no cuts, no trim.
    KLPrimaryTimelineObject();
    ~KLPrimaryTimelineObject() override;

    const QString &timelineObjectId() const { return mTimelineObjectId; }
    void setTimelineObjectId(const QString &identifier);
    // How many times the identifier of a primary object that was ever
    // stored in a registry changed so far in the process: an index by
    // identifier made at one count holds at the same. Objects that were
    // never stored (as while a project is read) do not count.
    static quint64 identifierChanges();
    // Marks the object as stored in a registry, for identifierChanges().
    void markListed() { mListed = true; }
    bool wasListed() const { return mListed; }
    QString keyTimelineObjectId() const { return mKeyTimelineObjectId; }
    void setKeyTimelineObjectId(const QString &identifier) { mKeyTimelineObjectId = identifier; }
    bool isKeyed() const { return !mKeyTimelineObjectId.isEmpty(); }
    // Found through the time manager and cached while it lives.
    std::shared_ptr<KLPrimaryTimelineObject> keyTimelineObject() const;

    // --- Cuts and trim ----------------------------------------------------------------------
    // The own cuts, by start; among cuts starting within one millisecond of
    // each other the longer first, and of equal ones the earlier added.
    KLCutList cuts() const;
    void addCut(const std::shared_ptr<KLAddonTimelineObject> &cut);
    // Removes the cut itself, else the own cut with the span of `cut`
    // clipped to this object (to the millisecond). A cut at or after the
    // trim's end lengthens the trim by its duration.
    void removeCut(const std::shared_ptr<KLAddonTimelineObject> &cut);
    void clearAllCuts();
    // The cuts of the source this object was copied from (nothing reads them).
    KLCutList timelineObjectCuts() const { return mTimelineObjectCuts; }
    void setTimelineObjectCuts(const KLCutList &cuts) { mTimelineObjectCuts = cuts; }

    // The own trim, or the key's.
    std::shared_ptr<KLAddonTimelineObject> trim() const;
    // The own trim, stored.
    std::shared_ptr<KLAddonTimelineObject> timelineTrim() const { return mTrim; }
    // Stores a new trim (type 3) with the span and time manager of the one
    // given and this object as parent; never the one given. Nothing clears it.
    void setTrim(const std::shared_ptr<const KLAddonTimelineObject> &trim);
    std::shared_ptr<KLAddonTimelineObject> effectiveTrim() const;

    // --- Animations ---------------------------------------------------------------------------
    KLAnimationList timelineAnimationObjects() const { return mAnimations; }
    void setTimelineObjectAnimations(const KLAnimationList &animations) { mAnimations = animations; }
    // Before the animations that start later or at the same time.
    void addTimelineAnimationObject(const std::shared_ptr<KLMovieAnimation> &animation);
    void removeTimelineAnimationObject(const std::shared_ptr<KLMovieAnimation> &animation);

    // --- Times ----------------------------------------------------------------------------------
    // Relative time → play time relative to the object: less the cuts that
    // end before it (to the millisecond).
    double toPlayTime(double time) const override;
    // Play time relative to the object → relative time, the cuts put back.
    virtual double fromPlayTime(double time) const;
    // max(0, t − start), and start + t.
    virtual double toRelativeTime(double time) const;
    virtual double fromRelativeTime(double time) const;
    // The cuts that take time out of the part that plays, clipped to it;
    // cuts lying within an earlier cut are left out.
    virtual KLCutList effectiveCuts() const;
    double realStartTime() const override;
    double realDuration() const override;
    double realEndTime() const override { return realStartTime() + realDuration(); }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
    void copyInto(KLTimelineObject &copy) const override;

private:
    // The part of the object that plays, in relative time, by the case of
    // its span against the timeline trim.
    struct PlayRange;
    PlayRange playRange() const;
    // The key for a keyed object (null when it cannot be found); null
    // otherwise, with `keyed` telling which.
    std::shared_ptr<KLPrimaryTimelineObject> forwardTo(bool &keyed) const;
    double ownRealDuration() const;

    QString mTimelineObjectId;
    bool mListed = false;
    QString mKeyTimelineObjectId;
    mutable std::weak_ptr<KLPrimaryTimelineObject> mKeyCache;
    KLCutList mCuts;
    KLCutList mTimelineObjectCuts;
    std::shared_ptr<KLAddonTimelineObject> mTrim;
    KLAnimationList mAnimations;
};
