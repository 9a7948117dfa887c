/*
 * Works out which part of a timeline object is played, and when, once its cuts, its own trim and
 * the timeline trim are applied. playRange() merges the two trims into one range, effectiveCuts()
 * fits the cuts to it, and realStartTime() and realDuration() build on both. An object keyed to
 * another one passes questions about cuts, trim and times to that object, found by identifier
 * through the time manager, and ignores attempts to edit its own cuts or trim. Cuts and animations
 * are put in order as they are added, and the calculations rely on the order of the cuts.
 */
#include "shared/movie/KLPrimaryTimelineObject.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieAnimation.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "PrimaryLookup.h"

#include <algorithm>
#include <atomic>

// Cases A and D3 take the own trim as the range (none without a trim); the
// others an explicit range.
struct KLPrimaryTimelineObject::PlayRange
{
    bool byTrim = false;
    // When false, start and end carry no meaning: every cut counts and nothing is trimmed off the
    // duration.
    bool hasRange = false;
    // In seconds, compared directly with the start and end of the cuts.
    double start = 0.0;
    double end = 0.0;
};

namespace {

// Whether a new cut goes before `existing` in the cut list: by start, and
// among starts within one millisecond (the difference × 1000 truncated) the
// longer first. Equal cuts keep the order they were added in.
bool cutGoesBefore(const KLAddonTimelineObject &cut, const KLAddonTimelineObject &existing)
{
    // Starts of 2.0 and 2.0005 differ by 0.5 ms, which truncates to 0, so the duration decides.
    // Putting the longer cut first lets effectiveCuts() drop a shorter one nested in it.
    const qint64 difference = qint64((cut.start() - existing.start()) * 1000.0);
    if (difference != 0)
        return difference < 0;
    return cut.duration() > existing.duration();
}

} // namespace

KLPrimaryTimelineObject::KLPrimaryTimelineObject()
{
    setTrackIndex(0);
}

KLPrimaryTimelineObject::~KLPrimaryTimelineObject() = default;

namespace {

// Shared by all objects. A different value between two reads tells a caller that a listed object
// has changed its identifier.
std::atomic<quint64> gIdentifierChanges { 0 };

} // namespace

void KLPrimaryTimelineObject::setTimelineObjectId(const QString &identifier)
{
    if (identifier == mTimelineObjectId)
        return;
    mTimelineObjectId = identifier;
    // Objects that aren't listed don't count. Relaxed order is enough for a bare counter, but it
    // gives no guarantee that another thread also sees the new identifier.
    if (mListed)
        gIdentifierChanges.fetch_add(1, std::memory_order_relaxed);
}

quint64 KLPrimaryTimelineObject::identifierChanges()
{
    return gIdentifierChanges.load(std::memory_order_relaxed);
}

// Finds an object by identifier and remembers it in the caller's weak pointer, which doesn't keep
// it alive. Returns null for an empty identifier, without a time manager or when the lookup finds
// nothing.
std::shared_ptr<KLPrimaryTimelineObject> primaryNamed(const KLTimelineObject &asking, const QString &identifier,
                                                      std::weak_ptr<KLPrimaryTimelineObject> &cache)
{
    if (identifier.isEmpty())
        return nullptr;
    // While the remembered object lives, the manager isn't asked again; once it is gone, the
    // lookup is repeated.
    if (std::shared_ptr<KLPrimaryTimelineObject> cached = cache.lock())
        return cached;
    const std::shared_ptr<KLMovieTimeManager> manager = asking.timeManager();
    if (!manager)
        return nullptr;
    std::shared_ptr<KLPrimaryTimelineObject> found = manager->queries().timelineObjectWithIdentifier(identifier);
    cache = found;
    return found;
}

std::shared_ptr<KLPrimaryTimelineObject> KLPrimaryTimelineObject::keyTimelineObject() const
{
    return primaryNamed(*this, mKeyTimelineObjectId, mKeyCache);
}

// Sets keyed even when the key object can't be found. Callers test keyed rather than the pointer,
// so a missing key gives an empty or zero result instead of this object's own values.
std::shared_ptr<KLPrimaryTimelineObject> KLPrimaryTimelineObject::forwardTo(bool &keyed) const
{
    keyed = isKeyed();
    return keyed ? keyTimelineObject() : nullptr;
}

// --- Cuts and trim ------------------------------------------------------------------------------

KLCutList KLPrimaryTimelineObject::cuts() const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->cuts() : KLCutList();
    return mCuts;
}

void KLPrimaryTimelineObject::addCut(const std::shared_ptr<KLAddonTimelineObject> &cut)
{
    // The cut itself is stored, not a copy, so it stays shared with the caller.
    if (isKeyed() || !cut)
        return;
    const auto before = std::find_if(mCuts.cbegin(), mCuts.cend(), [&](const std::shared_ptr<KLAddonTimelineObject> &existing) {
        return cutGoesBefore(*cut, *existing);
    });
    mCuts.insert(before, cut);
}

void KLPrimaryTimelineObject::removeCut(const std::shared_ptr<KLAddonTimelineObject> &cut)
{
    if (isKeyed() || !cut)
        return;
    // Identity is tried first. Failing that, a cut naming this object as its parent is matched by
    // its times.
    if (!mCuts.removeOne(cut) && cut->parentTimelineObjectId() == mTimelineObjectId) {
        // The passed cut is on the timeline's scale and the stored ones count from the object's
        // start. For an object at 10–20, a passed cut 12–14 matches a stored cut 2–4; parts
        // outside the object are clamped away first.
        const double from = std::max(cut->start(), start());
        const double to = std::min(cut->end(), end());
        const auto same = std::find_if(mCuts.cbegin(), mCuts.cend(), [&](const std::shared_ptr<KLAddonTimelineObject> &own) {
            return KLSameMillisecond(own->start(), from - start()) && KLSameMillisecond(own->duration(), to - from);
        });
        if (same != mCuts.cend())
            mCuts.erase(same);
    }
    if (mTrim && KLMilliseconds(cut->start()) >= KLMilliseconds(mTrim->end()))
        mTrim->setEnd(mTrim->end() + cut->duration());
}

void KLPrimaryTimelineObject::clearAllCuts()
{
    if (!isKeyed())
        mCuts.clear();
}

std::shared_ptr<KLAddonTimelineObject> KLPrimaryTimelineObject::trim() const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->trim() : nullptr;
    return mTrim;
}

void KLPrimaryTimelineObject::setTrim(const std::shared_ptr<const KLAddonTimelineObject> &trim)
{
    if (isKeyed())
        return;
    if (!trim) {
        mTrim.reset();
        return;
    }
    // A fresh trim object takes over the times, so later changes to the caller's object don't
    // reach the stored one.
    std::shared_ptr<KLAddonTimelineObject> stored = KLAddonTimelineObject::makeTrimTimelineObject();
    stored->setParentTimelineObjectId(mTimelineObjectId);
    stored->setTimeManager(trim->timeManager());
    stored->setStart(trim->start());
    stored->setEnd(trim->end());
    mTrim = stored;
}

std::shared_ptr<KLAddonTimelineObject> KLPrimaryTimelineObject::effectiveTrim() const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->effectiveTrim() : nullptr;
    return mTrim;
}

// --- Animations ---------------------------------------------------------------------------------

void KLPrimaryTimelineObject::addTimelineAnimationObject(const std::shared_ptr<KLMovieAnimation> &animation)
{
    if (!animation)
        return;
    // The number of strictly earlier animations is the insert position, which holds only while the
    // list is sorted by start. Adding 3 to starts 1, 3, 3 gives position 1, so the new one goes
    // before its equals.
    const qsizetype earlier = std::count_if(mAnimations.cbegin(), mAnimations.cend(),
                                            [&](const std::shared_ptr<KLMovieAnimation> &existing) {
                                                return existing->start() < animation->start();
                                            });
    mAnimations.insert(earlier, animation);
}

void KLPrimaryTimelineObject::removeTimelineAnimationObject(const std::shared_ptr<KLMovieAnimation> &animation)
{
    mAnimations.removeAll(animation);
}

// --- Times ----------------------------------------------------------------------------------------

double KLPrimaryTimelineObject::toPlayTime(double time) const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->toPlayTime(time) : 0.0;
    double played = time;
    const qint64 at = KLMilliseconds(time);
    // Subtracts only cuts that ended before the given time, compared in milliseconds. With a cut
    // 2–4, time 5 becomes 3, while 4 stays 4 because the end itself doesn't count as passed.
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : mCuts)
        if (KLMilliseconds(cut->end()) < at)
            played -= cut->duration();
    return played;
}

double KLPrimaryTimelineObject::fromPlayTime(double time) const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->fromPlayTime(time) : 0.0;
    double relative = time;
    // Undoes toPlayTime() by adding cuts back in order of start. Each one shifts the time that the
    // next is compared with: with cuts 2–4 and 6–7, play time 4.5 becomes 6.5, then 7.5.
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : mCuts) {
        const qint64 at = KLMilliseconds(relative);
        // A time exactly on the cut's end is left alone, matching toPlayTime(), which leaves that
        // time unchanged too.
        if (at > KLMilliseconds(cut->start()) && at != KLMilliseconds(cut->end()))
            relative += cut->duration();
    }
    return relative;
}

double KLPrimaryTimelineObject::toRelativeTime(double time) const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->toRelativeTime(time) : 0.0;
    // Times before the start collapse to 0, so fromRelativeTime() can't restore them: with start
    // 5, time 3 gives 0 and comes back as 5.
    return std::max(0.0, time - start());
}

double KLPrimaryTimelineObject::fromRelativeTime(double time) const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->fromRelativeTime(time) : 0.0;
    return start() + time;
}

// Picks the range by where the timeline trim lies against the object. The letters name the cases,
// and their order matters because each test assumes the earlier ones failed.
KLPrimaryTimelineObject::PlayRange KLPrimaryTimelineObject::playRange() const
{
    const std::shared_ptr<KLAddonTimelineObject> ownTrim = effectiveTrim();
    const double trimStart = ownTrim ? ownTrim->start() : 0.0;
    const double trimEnd = ownTrim ? ownTrim->end() : 0.0;
    const PlayRange byTrim { true, bool(ownTrim), trimStart, trimEnd };
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const std::shared_ptr<KLMovieTimelineObject> kept = manager ? manager->timelineTrim() : nullptr;
    if (!kept)
        return byTrim; // A
    const double objectStart = start();
    const double objectEnd = end();
    if (kept->start() > objectEnd) // B
        return { false, true, trimStart - objectEnd, 0.0 };
    // The timeline trim begins inside the object. For an object at 5–15 without own trim or cuts
    // and a timeline trim of 8–12, the range is 3–7, counted from the object's start.
    if (kept->start() > objectStart) { // C
        const double mapped = fromRelativeTime(toPlayTime(trimStart));
        const double into = kept->start() - objectStart;
        return { false, true, mapped < kept->start() ? trimStart + into : into,
                 objectEnd > kept->end() ? kept->end() - objectStart : objectEnd - objectStart };
    }
    // The object starts after the kept part. Equal ends make the range empty, so ownRealDuration()
    // takes off the whole length and yields 0.
    if (objectStart > kept->end()) // D1
        return { false, true, objectStart, objectStart };
    // Only the object's tail is lost: an object at 5–15 with a timeline trim of 0–12 gets the
    // range 0–7.
    if (kept->end() > objectStart && objectEnd > kept->end()) // D2
        return { false, true, 0.0, kept->end() - objectStart };
    return byTrim; // D3
}

KLCutList KLPrimaryTimelineObject::effectiveCuts() const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->effectiveCuts() : KLCutList();
    const PlayRange range = playRange();
    KLCutList effective;
    std::shared_ptr<KLAddonTimelineObject> previous;
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : mCuts) {
        // A cut lying wholly inside the previous one is dropped, or its time would be removed
        // twice. The previous cut is remembered even if it falls outside the range.
        if (previous && previous->contains(*cut))
            continue;
        previous = cut;
        if (!range.hasRange || (range.start <= cut->start() && range.end >= cut->end())) {
            // Cuts that fit entirely are passed on as the stored objects, so changing them through
            // the result changes this object.
            effective.append(cut);
        } else if (KLMilliseconds(cut->end()) > KLMilliseconds(range.start)
                   && KLMilliseconds(cut->start()) < KLMilliseconds(range.end)) {
            // A cut that sticks out is replaced by a clipped copy, leaving the stored one intact:
            // range 3–10 turns a cut 2–5 into 3–5. Cuts that merely touch the range are left out.
            auto clipped = std::make_shared<KLAddonTimelineObject>(std::max(cut->start(), range.start),
                                                                   std::min(cut->end(), range.end), kKLCutObjectType);
            clipped->setTimeManager(cut->timeManager());
            clipped->setParentTimelineObjectId(cut->parentTimelineObjectId());
            effective.append(clipped);
        }
    }
    return effective;
}

double KLPrimaryTimelineObject::realStartTime() const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->realStartTime() : 0.0;
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const std::shared_ptr<KLMovieTimelineObject> kept = manager ? manager->timelineTrim() : nullptr;
    // The range start is converted to play time because cuts before it take no time. Subtracting
    // the timeline trim's real start moves the kept part to the front: 5 + 3 − 8 gives 0.
    return start() + toPlayTime(playRange().start) - (kept ? kept->realStartTime() : 0.0);
}

double KLPrimaryTimelineObject::realDuration() const
{
    bool keyed = false;
    if (const std::shared_ptr<KLPrimaryTimelineObject> key = forwardTo(keyed); keyed)
        return key ? key->realDuration() : 0.0;
    return ownRealDuration();
}

// Adds up what is not played and takes it from the full duration. With length 10, trim 2–9 and a
// cut 4–5, that is 1 after the trim, 2 before it and 1 for the cut, leaving 6.
double KLPrimaryTimelineObject::ownRealDuration() const
{
    const PlayRange range = playRange();
    const double length = duration();
    double from = 0.0;
    double removed = 0.0;
    if (range.hasRange) {
        from = range.start;
        // An own trim may reach past the object's end. Without the cap, trim 2–12 on length 10
        // would remove 0 instead of 2.
        const double to = range.byTrim ? std::min(range.end, length) : range.end;
        removed = (length - to) + from;
    }
    const qint64 fromMilliseconds = KLMilliseconds(from);
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : effectiveCuts())
        if (KLMilliseconds(cut->end()) >= fromMilliseconds)
            removed += cut->duration();
    // Overlapping cuts that don't contain each other are both counted in full, so the sum can
    // exceed the length; the result stops at 0.
    return std::max(0.0, length - removed);
}

// --- Copying ----------------------------------------------------------------------------------------

std::shared_ptr<KLTimelineObject> KLPrimaryTimelineObject::newInstance() const
{
    return std::make_shared<KLPrimaryTimelineObject>();
}

void KLPrimaryTimelineObject::copyInto(KLTimelineObject &copy) const
{
    KLMovieTimelineObject::copyInto(copy);
    auto &made = static_cast<KLPrimaryTimelineObject &>(copy);
    made.mKeyTimelineObjectId = mTimelineObjectId;
    KLCutList cutCopies;
    // Read through cuts(), so a keyed object supplies its key's cuts. Each is cloned, not shared.
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : cuts())
        cutCopies.append(cut->copyAs<KLAddonTimelineObject>());
    made.mTimelineObjectCuts = cutCopies;
    if (const std::shared_ptr<KLAddonTimelineObject> ownTrim = trim()) {
        std::shared_ptr<KLAddonTimelineObject> trimCopy = KLAddonTimelineObject::makeTrimTimelineObject();
        trimCopy->setType(ownTrim->type());
        trimCopy->setStart(ownTrim->start());
        trimCopy->setEnd(ownTrim->end());
        trimCopy->setTimeManager(timeManager());
        made.setTrim(trimCopy);
    }
    KLAnimationList animationCopies;
    // Animations come from this object's own list, never from the key, and cloning them in
    // sequence keeps them sorted.
    for (const std::shared_ptr<KLMovieAnimation> &animation : mAnimations)
        animationCopies.append(animation->copyAs<KLMovieAnimation>());
    made.mAnimations = animationCopies;
}
