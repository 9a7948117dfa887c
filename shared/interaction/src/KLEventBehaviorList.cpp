/*
 * Holds the behaviours of an event target and passes calls on to them in the order they were
 * added. Pausing does not remove a behaviour: it stays in the list, and forwardToBehaviors skips
 * it unless the call is marked Always.
 */
#include "shared/interaction/KLEventBehaviorList.h"

#include "shared/interaction/KLEventBehavior.h"

KLEventBehaviorList::~KLEventBehaviorList() = default;

void KLEventBehaviorList::addBehavior(const std::shared_ptr<KLEventBehavior> &behavior)
{
    // Null is refused here because the loops below dereference entries unchecked.
    if (behavior)
        mEventBehaviorObjects.append(behavior);
}

void KLEventBehaviorList::removeBehavior(const std::shared_ptr<KLEventBehavior> &behavior)
{
    // Drops every occurrence, since addBehavior does not reject duplicates.
    mEventBehaviorObjects.removeAll(behavior);
}

void KLEventBehaviorList::pauseBehavior(const std::shared_ptr<KLEventBehavior> &behavior)
{
    if (behavior)
        behavior->pauseBehavior();
}

void KLEventBehaviorList::resumeBehavior(const std::shared_ptr<KLEventBehavior> &behavior)
{
    if (behavior)
        behavior->resumeBehavior();
}

void KLEventBehaviorList::pauseAllBehaviors()
{
    for (const std::shared_ptr<KLEventBehavior> &behavior : std::as_const(mEventBehaviorObjects))
        behavior->pauseBehavior();
}

void KLEventBehaviorList::resumeAllBehaviors()
{
    // Iterates over a copy, so a behaviour that changes the list while resuming cannot invalidate
    // the loop.
    const QList<std::shared_ptr<KLEventBehavior>> behaviors = mEventBehaviorObjects;
    for (const std::shared_ptr<KLEventBehavior> &behavior : behaviors)
        resumeBehavior(behavior);
}

std::shared_ptr<KLEventBehavior> KLEventBehaviorList::behaviorWithId(const QString &behaviorId) const
{
    for (const std::shared_ptr<KLEventBehavior> &behavior : mEventBehaviorObjects) {
        // With duplicate identifiers the one added first wins.
        if (behavior->behaviorId() == behaviorId)
            return behavior;
    }
    return nullptr;
}

void KLEventBehaviorList::drawInRect(const QRectF &rect)
{
    // Always is passed so that paused behaviours remain visible.
    forwardToBehaviors(BehaviourCall::Always, [&](KLEventBehavior &behavior) { behavior.drawInRect(rect); });
}

void KLEventBehaviorList::forwardToBehaviors(BehaviourCall call, const std::function<void(KLEventBehavior &)> &send)
{
    // A copy: a behaviour may add or remove behaviours while it is called.
    const QList<std::shared_ptr<KLEventBehavior>> behaviors = mEventBehaviorObjects;
    for (const std::shared_ptr<KLEventBehavior> &behavior : behaviors) {
        if (call == BehaviourCall::Always || !behavior->isPaused())
            send(*behavior);
    }
}
