#pragma once

#include "shared/movie/KLTimelineObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <functional>
#include <memory>

class KLAddonTimelineObject;
class KLMarkModeTrackController;
class KLMovieInterface;
class KLTimeline;
class KLTimelineObject;
class KLTimelineObjectContainer;
class KLTimelineTracksView;
class KLVideoMarkModeAction;
class QWidget;
namespace platform {
class Event;
}

// The timeline's side of mark mode: it answers the begin and end requests
// (from the palette, the keys, the timeline itself) by building the
// mark-mode track over the tracks or taking it away, reuses the track when
// the same kind is asked for again, and exports the marked range. Mark
// mode ends whenever the timeline is laid out again; only an entry left
// pending (a cut reopened as a marked range) is made at the end of that
// layout. An end request that ends mark mode also leaves the palette's
// tool when the host asks for it (the no-tool action), unless the request
// is the one a layout makes. M asks for mark mode; Escape ends it through
// the end request of its kind, and outside mark mode leaves the palette's
// tool when the host asks for it. Main thread.
class KLTimelineMarkMode
{
public:
    struct Host
    {
        std::shared_ptr<KLMovieInterface> movie;
        const KLTimeline *timeline = nullptr;
        QPointer<KLTimelineTracksView> tracksView;
        // Where the keyboard goes back when mark mode ends.
        QPointer<QWidget> keyView;
        // The user began to work on the timeline (playing pauses).
        std::function<void()> didStartUserInteraction;
        // The timeline's selection, in the order it was made: trim mode
        // starts from its first clip.
        std::function<KLTimelineObjectList()> selectedObjects;
        // Mark mode began or ended.
        std::function<void()> didChangeMarkMode;
        // Whether a palette tool is to be left when mark mode ends or on Escape.
        std::function<bool()> shouldExecuteExitToolAction;
    };

    explicit KLTimelineMarkMode(Host host);
    ~KLTimelineMarkMode();
    KLTimelineMarkMode(const KLTimelineMarkMode &) = delete;
    KLTimelineMarkMode &operator=(const KLTimelineMarkMode &) = delete;

    KLMarkModeTrackController *markModeTrackController() const { return mTrack.get(); }
    bool isMarkMode() const { return bool(mTrack); }
    bool isToolIndependentMarkMode() const;

    void enterMarkMode(unsigned kind, const std::shared_ptr<KLTimelineObject> &object,
                       const std::shared_ptr<KLTimelineObject> &context);
    void reuseMarkMode(const std::shared_ptr<KLTimelineObject> &object, unsigned kind);
    void exitMarkMode();
    // Before every layout: mark mode ends (through an end request).
    void exitPendingTasks();
    // After every layout: the pending entry, if any, is made.
    void enterPendingMarkMode();
    // The cut goes (one undoable step) and comes back as the marked range
    // at the next layout.
    void convertCutObjectToDummyObject(const std::shared_ptr<KLAddonTimelineObject> &cut);

    bool handlesExportAction() const;
    void handleExportAction();

    // M, without a modifier; Escape in mark mode or when a tool is to be left.
    bool handlesKeyDown(const platform::Event &event) const;
    void keyDown(const platform::Event &event);

private:
    void didTriggerEnterMarkModeAction(const platform::Notification &notification);
    void didTriggerExitMarkModeAction();
    std::shared_ptr<KLTimelineObject> firstSelectedClip() const;
    void didChangeMarkMode() const;
    bool shouldExecuteExitToolAction() const;
    void executeExitToolAction() const;
    void escape() const;

    Host mHost;
    std::unique_ptr<KLTimelineObjectContainer> mContainer;
    std::shared_ptr<KLMarkModeTrackController> mTrack;
    std::unique_ptr<KLVideoMarkModeAction> mPendingMarkModeAction;
    // The end request under way is the one a layout makes.
    bool mEndingForLayout = false;
    platform::ObserverToken mBeginObserver;
    platform::ObserverToken mEndObserver;
};
