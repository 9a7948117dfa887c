#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class KLEventBehavior;

// The behaviours an editing session hands its events to after the handler
// on top of its stack: in the order they were added, each paused or
// running, each drawn over the view whether paused or not.
class KLEventBehaviorList
{
public:
    virtual ~KLEventBehaviorList();

    void addBehavior(const std::shared_ptr<KLEventBehavior> &behavior);
    void removeBehavior(const std::shared_ptr<KLEventBehavior> &behavior);
    void pauseBehavior(const std::shared_ptr<KLEventBehavior> &behavior);
    virtual void resumeBehavior(const std::shared_ptr<KLEventBehavior> &behavior);
    void pauseAllBehaviors();
    void resumeAllBehaviors();
    // The first of that identifier.
    std::shared_ptr<KLEventBehavior> behaviorWithId(const QString &behaviorId) const;
    // Every behaviour draws, paused or not.
    void drawInRect(const QRectF &rect);

protected:
    enum class BehaviourCall { Always,
                               UnlessPaused };
    // To every behaviour, or to those not paused; a behaviour may add or
    // remove behaviours while it is called.
    void forwardToBehaviors(BehaviourCall call, const std::function<void(KLEventBehavior &)> &send);
    void removeAllBehaviors() { mEventBehaviorObjects.clear(); }

private:
    QList<std::shared_ptr<KLEventBehavior>> mEventBehaviorObjects;
};
