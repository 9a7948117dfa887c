#pragma once

#include "shared/interaction/KLBaseEventHandler.h"

#include <QString>

class KLEventBehaviorDatasource;

// An event handler beside the stack: a session offers every event to each of
// its behaviours after the current handler has had it, whatever tool or
// gesture is current (the coordinate panel, marching ants, magnifiers). A
// paused behaviour stays in its session's list but receives no events;
// beginEventHandler(), resignEventHandler() and drawInRect() reach it all
// the same. Found by its identifier, by default the name of its class.
class KLEventBehavior : public KLBaseEventHandler
{
public:
    explicit KLEventBehavior(QString behaviorId = QStringLiteral("KLEventBehavior"));

    // None of these records a point.
    void mouseDown(const platform::Event &) override {}
    void mouseDragged(const platform::Event &) override {}
    void mouseUp(const platform::Event &) override {}
    void mouseExited(const platform::Event &) override {}
    void mouseEntered(const platform::Event &) override {}
    virtual void drawInRect(const QRectF &) {}

    void pauseBehavior() { mPauseState = true; }
    void resumeBehavior() { mPauseState = false; }
    bool isPaused() const { return mPauseState; }
    QString behaviorId() const { return mBehaviorId; }
    void setBehaviorId(const QString &behaviorId) { mBehaviorId = behaviorId; }
    std::shared_ptr<KLEventBehaviorDatasource> eventBehaviorDatasource() const;

private:
    bool mPauseState = false;
    QString mBehaviorId;
};
