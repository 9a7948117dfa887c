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

void KLTransitionPlacement::place(KLTimelineObjectContainer &container, KLMovieTimeManager &manager, const KLMovieClip &clip,
                                  quint64 alignment, quint64 kind, double duration)
{
    const std::shared_ptr<KLUndoManager> undo = manager.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // The edge takes one transition: the one there goes.
    for (const std::shared_ptr<KLMovieTransitionObject> &side : clip.transitions()) {
        if (side->alignmentType() != alignment)
            continue;
        if (const std::shared_ptr<KLMovieTransitionInstruction> old = manager.queries().timelineInstructionWithInstructionIdentifier(side->instructionID()))
            container.removeTimelineObject(old);
    }
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setDuration(duration);
    instruction->setTransitionType(kind);
    instruction->setInstructionID(KLMovieTimeManager::newIdentifier());
    instruction->setParentTimelineObjectId(clip.timelineObjectId());
    auto side = std::make_shared<KLMovieTransitionObject>();
    side->setInstructionID(instruction->instructionID());
    side->setAlignmentType(alignment);
    side->setTransitionType(kind);
    side->setStart(clip.realStartTime());
    side->setDuration(duration);
    side->setParentTimelineObjectId(clip.timelineObjectId());
    if (alignment == KLMovieTransitionObject::kBeginAlignment)
        instruction->setBeginTransition(side);
    else
        instruction->setEndTransition(side);
    container.addTimelineObject(instruction);
    if (undo)
        undo->endUndoGrouping();
}

double KLTransitionPlacement::maximumDuration(const KLMovieTimeManager &manager, const KLMovieTransitionInstruction &instruction)
{
    double longest = std::numeric_limits<double>::max();
    for (const std::shared_ptr<KLMovieTransitionObject> &side : { instruction.beginTransition(), instruction.endTransition() }) {
        const auto clip = side ? std::dynamic_pointer_cast<KLMovieClip>(manager.queries().timelineObjectWithIdentifier(side->parentTimelineObjectId()))
                               : nullptr;
        if (!clip)
            continue;
        double free = clip->realDuration();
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
    if (KLMilliseconds(before) == KLMilliseconds(duration))
        return;
    manager.registerUndo([instruction, before](KLMovieTimeManager &owner) { setDuration(owner, instruction, before); });
    instruction->setDuration(duration);
    for (const std::shared_ptr<KLMovieTransitionObject> &side : { instruction->beginTransition(), instruction->endTransition() })
        if (side)
            side->setDuration(duration);
    manager.post(kReloadTimelineNotification);
}
