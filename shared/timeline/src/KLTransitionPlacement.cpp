/*
 * Puts transitions on the edges of clips and changes their length. A transition is one instruction
 * in the container with a side for each clip it touches: a begin side at a clip's start, an end
 * side at a clip's end. place() empties the edge, builds instruction and sides, and adds the
 * result as one undo group. maximumDuration() and setDuration() then work on an existing
 * instruction. Sides name their clips by identifier, so finding a clip from a side goes through
 * the manager's queries.
 */
#include "shared/timeline/KLTransitionPlacement.h"

#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/undo/KLUndoManager.h"

#include <algorithm>
#include <limits>

namespace {

// The clip on the same track whose facing edge meets that edge of the clip
// to the millisecond: the one that ends where it starts (alignment 0) or
// starts where it ends (1).
std::shared_ptr<KLMovieClip> neighbourAt(const KLMovieTimeManager &manager, const KLMovieClip &clip, quint64 alignment)
{
    const bool atStart = alignment == KLMovieTransitionObject::kBeginAlignment;
    for (const std::shared_ptr<KLMovieClip> &other : manager.queries().movieClips()) {
        if (other.get() == &clip || other->trackIndex() != clip.trackIndex())
            continue;
        // Times are floating-point seconds, so exact equality could miss clips that touch. For a
        // clip starting at 4.0 and the begin alignment, a clip ending at 4.0 on its track is the
        // neighbour; the first match is taken, and null means that the edge stands free.
        if (atStart ? KLSameMillisecond(other->realEndTime(), clip.realStartTime()) : KLSameMillisecond(other->realStartTime(), clip.realEndTime()))
            return other;
    }
    return nullptr;
}

// The edge takes one transition: the one there goes.
void removeTransitionAt(KLTimelineObjectContainer &container, const KLMovieTimeManager &manager, const KLMovieClip &clip, quint64 alignment)
{
    for (const std::shared_ptr<KLMovieTransitionObject> &side : clip.transitions()) {
        if (side->alignmentType() != alignment)
            continue;
        // The instruction is what leaves the container, not just this clip's side of it. A side
        // whose identifier finds no instruction is passed over.
        if (const std::shared_ptr<KLMovieTransitionInstruction> old = manager.queries().timelineInstructionWithInstructionIdentifier(side->instructionID()))
            container.removeTimelineObject(old);
    }
}

// Copies the instruction's identifier, kind and duration into a new side, so these must be set on
// the instruction before the call; later changes there do not reach the side by themselves.
void addSide(const std::shared_ptr<KLMovieTransitionInstruction> &instruction, const KLMovieClip &clip, quint64 alignment)
{
    auto side = std::make_shared<KLMovieTransitionObject>();
    side->setInstruction(instruction);
    side->setInstructionID(instruction->instructionID());
    side->setAlignmentType(alignment);
    side->setTransitionType(instruction->transitionType());
    side->setStart(clip.realStartTime());
    side->setDuration(instruction->duration());
    side->setParentTimelineObjectId(clip.timelineObjectId());
    // The instruction has one place per alignment, so the two clips of a joined transition must
    // come in with opposite alignments.
    if (alignment == KLMovieTransitionObject::kBeginAlignment)
        instruction->setBeginTransition(side);
    else
        instruction->setEndTransition(side);
}

} // namespace

void KLTransitionPlacement::place(KLTimelineObjectContainer &container, KLMovieTimeManager &manager, const KLMovieClip &clip,
                                  quint64 alignment, quint64 kind, double duration)
{
    const std::shared_ptr<KLUndoManager> undo = manager.undoManager();
    // Up to two removals and the addition become a single undo step. The manager may have no undo
    // manager, and the group must be closed under the same condition as it was opened.
    if (undo)
        undo->beginUndoGrouping();
    // Where another clip meets the edge, the transition joins the two: the
    // clip going out gets its end side, the one coming in its begin side.
    const std::shared_ptr<KLMovieClip> neighbour = neighbourAt(manager, clip, alignment);
    // At the begin edge of a clip starting at 4.0, that clip comes in and gets the begin side,
    // while the neighbour ending at 4.0 goes out and gets the end side.
    const quint64 facing = alignment == KLMovieTransitionObject::kBeginAlignment ? KLMovieTransitionObject::kEndAlignment
                                                                                 : KLMovieTransitionObject::kBeginAlignment;
    removeTransitionAt(container, manager, clip, alignment);
    // The neighbour may have a transition of its own at the shared edge, which a search through
    // this clip's sides would not find.
    if (neighbour)
        removeTransitionAt(container, manager, *neighbour, facing);
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setDuration(duration);
    instruction->setTransitionType(kind);
    instruction->setInstructionID(KLMovieTimeManager::newIdentifier());
    // The parent is the clip the call was made for, also when a neighbour shares the transition.
    instruction->setParentTimelineObjectId(clip.timelineObjectId());
    addSide(instruction, clip, alignment);
    if (neighbour) {
        addSide(instruction, *neighbour, facing);
        // Both sides exist only in this branch; with a free edge one of them is missing. Each side
        // learns the identifier of the clip across the edge.
        instruction->beginTransition()->setSecondaryClipId(instruction->endTransition()->parentTimelineObjectId());
        instruction->endTransition()->setSecondaryClipId(instruction->beginTransition()->parentTimelineObjectId());
    }
    // Added last, so that the container receives an instruction whose sides and identifiers are
    // complete.
    container.addTimelineObject(instruction);
    if (undo)
        undo->endUndoGrouping();
}

double KLTransitionPlacement::maximumDuration(const KLMovieTimeManager &manager, const KLMovieTransitionInstruction &instruction)
{
    // Stays the result when neither side leads to a clip, meaning that nothing limits the
    // duration.
    double longest = std::numeric_limits<double>::max();
    for (const std::shared_ptr<KLMovieTransitionObject> &side : { instruction.beginTransition(), instruction.endTransition() }) {
        const auto clip = side ? std::dynamic_pointer_cast<KLMovieClip>(manager.queries().timelineObjectWithIdentifier(side->parentTimelineObjectId()))
                               : nullptr;
        if (!clip)
            continue;
        double free = clip->realDuration();
        // The instruction's own sides are left out, or its present length would count against
        // itself. If one clip lasts 5 s with another transition of 1.5 s, 3.5 s are free; if the
        // second lasts 3 s with no other, the result is 3 s.
        for (const std::shared_ptr<KLMovieTransitionObject> &other : clip->transitions())
            if (other->instructionID() != instruction.instructionID())
                free -= other->duration();
        longest = std::min(longest, free);
    }
    return longest;
}

void KLTransitionPlacement::setDuration(KLMovieTimeManager &manager, const std::shared_ptr<KLMovieTransitionInstruction> &instruction,
                                        double duration)
{
    const double before = instruction->duration();
    // A change below a millisecond leaves no undo step and posts no notification.
    if (KLMilliseconds(before) == KLMilliseconds(duration))
        return;
    // Undoing runs this same function, which registers the value it replaces in turn, so the
    // change can be redone. The captured pointer keeps the instruction alive for as long as the
    // step exists, even after its removal from the timeline.
    manager.registerUndo([instruction, before](KLMovieTimeManager &owner) { setDuration(owner, instruction, before); });
    instruction->setDuration(duration);
    // The sides carry their own copy of the duration, and maximumDuration() reads those copies for
    // other transitions on the clip; they must follow the instruction.
    for (const std::shared_ptr<KLMovieTransitionObject> &side : { instruction->beginTransition(), instruction->endTransition() })
        if (side)
            side->setDuration(duration);
    manager.post(kReloadTimelineNotification);
}
