#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDatasource.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLEventBehaviorDatasource.h"

#include <QList>

class KLAnnotationToolSessionManager;
class KLEventActionToolCreatorDataSource;
class KLEventActionToolManager;
class KLEventBehavior;

// The handler that hosts the editing session of an event-action tool (crop,
// marquee) on the document session's stack. When it is pushed it starts a
// nested session (a KLEventActionToolManager, or a subclass's), serving it as
// datasource and delegate, with the document's undo manager and the
// behaviours collected before; while it is current it passes every mouse and
// key event to that session; when it is popped it ends the session. Each push
// starts a fresh session with the same behaviours.
class KLBaseEventActionToolCreator : public KLAnnotationEventActionBaseHandler,
                                     public KLAnnotationToolSessionManagerDatasource,
                                     public KLAnnotationToolSessionManagerDelegate,
                                     public KLEventActionToolCreator,
                                     public virtual KLEventBehaviorDatasource
{
public:
    // Collected until the handler begins; null is ignored.
    void addBehavior(const std::shared_ptr<KLEventBehavior> &behavior);
    const QList<std::shared_ptr<KLEventBehavior>> &eventBehaviorObjects() const { return mEventBehaviorObjects; }
    const std::shared_ptr<KLEventActionToolManager> &toolsSessionManager() const { return mToolsSessionManager; }

    void beginEventHandler() override;
    // Ends the nested session; the guides are not touched.
    void resignEventHandler() override;
    bool isDeprecated() const override { return false; }

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    void flagsChanged(const platform::Event &event) override;
    // The nested session takes no scrolling.
    void scrollWheel(const platform::Event &) override {}

    // --- What the document's session and its layers ask ---------------------------------------
    // The nested session's pending object, then its objects.
    void drawToolInRect(const QRectF &rect) override;
    using KLEventActionToolCreator::drawToolInRect;
    void drawToolSelectionStateInRect(const QRectF &rect) override;
    void resetCursorRects() override;
    std::shared_ptr<KLPropertiesHandler> propertiesHandler() const override { return mPropertiesHandler.lock(); }
    void setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler) override
    {
        mPropertiesHandler = handler;
    }
    KLAnnotationObjects toolObjects() const override;
    KLAnnotationObject toolPendingObject() const override;
    std::shared_ptr<KLUndoManager> toolSessionUndoManager() const;
    KLCursorController *toolSessionCursorManager() const;

    // --- As the nested session's datasource ------------------------------------------------------
    // The nested stack, so that handlers the tool pushes go there.
    KLEventManager *eventManager() const override;
    KLToolsSessionView *sourceView() const override;
    KLToolsSessionView *getAnnotationBaseView() const override { return sourceView(); }
    std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const override;
    double zoomFactor() const override;

protected:
    // The class of the nested session.
    virtual std::shared_ptr<KLEventActionToolManager> eventActionToolManager() const;
    std::shared_ptr<KLEventActionToolCreatorDataSource> actionToolDatasource() const;

private:
    // An event to the nested session, when there is one.
    void forward(void (KLAnnotationToolSessionManager::*method)(const platform::Event &), const platform::Event &event) const;

    std::weak_ptr<KLPropertiesHandler> mPropertiesHandler;
    std::shared_ptr<KLEventActionToolManager> mToolsSessionManager;
    QList<std::shared_ptr<KLEventBehavior>> mEventBehaviorObjects;
};
