#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class KLAddonTimelineObject;
class KLMovieTransitionInstruction;
class KLMovieInterface;
class KLMovieTimelineCell;
class KLMovieTimelineObject;
class KLTimeline;
class KLTimelineObjectContainer;
class QAction;
class QMenu;
class QWidget;

// What the objects track does when its cells are resized or right-clicked,
// and whether a cell may be deleted.
//
// A resize drags one edge of a cell. The times of an annotation, a zoom
// animation or a volume level follow at every step with the play head on
// the dragged edge, and are written as one undo step at the end; a zoom
// animation or a volume level stays within its clip, a zoom animation off
// the others of its clip and a volume level off the levels beside it. A
// transition's edge changes its length (over two clips about its middle),
// between 0.5 s and the free length of its clips, one undo step. A clip's
// strip follows, and the trim it makes is written at the end through the
// edit container.
//
// The context menu ("KLTimelineContextMenu") is made once; its items carry
// tags: -2 remove the transition, -1 split at the play head, 0 to 2 the
// clip's join method, 3 the play head to the clip's start, 4 delete the
// background music, 5 mute it, 6 show its file, 7 loop it, and the
// hide/unhide item of audio clips. Before it opens each item is shown only
// for the object it is for and enabled as that object allows.
// Main thread.
class KLTimelineCellEvents
{
public:
    enum Tag { kRemoveTransition = -2,
               kSplit = -1,
               kJoinMethod0 = 0,
               kJoinMethod1 = 1,
               kJoinMethod2 = 2,
               kClipItem = 3,
               kDeleteMusic = 4,
               kMuteMusic = 5,
               kShowMusicFile = 6,
               kLoopMusic = 7 };
    // The play head must be this far inside a clip to split it.
    static constexpr double kSplitMargin = 0.1;

    KLTimelineCellEvents(std::weak_ptr<KLMovieInterface> movie, const KLTimeline &timeline, KLTimelineObjectContainer &container);
    ~KLTimelineCellEvents();
    KLTimelineCellEvents(const KLTimelineCellEvents &) = delete;
    KLTimelineCellEvents &operator=(const KLTimelineCellEvents &) = delete;

    // Splitting at the play head and hiding audio clips belong to the timeline's object actions.
    void setSplitHandler(std::function<void()> handler) { mSplit = std::move(handler); }
    void setHideUnhideHandler(std::function<void(KLMovieTimelineCell &)> handler) { mHideUnhide = std::move(handler); }
    // The time of a place in the tracks view (the play head goes to a right click).
    void setTimeForPlace(std::function<double(double x)> timeForX) { mTimeForX = std::move(timeForX); }
    void setMenuParent(QWidget *parent) { mMenuParent = parent; }
    // Rebuilds the area from the model once a resize is written.
    void setRelayoutHandler(std::function<void()> handler) { mRelayout = std::move(handler); }

    // Whether the cell's object may be deleted from the timeline.
    bool isDeletable(const KLMovieTimelineCell &cell) const;

    // --- Resizing: a knob of the cell pressed (part code), each step, the end.
    // Clips, annotations, zoom animations, volume levels and transitions are resized.
    static bool canResize(const KLMovieTimelineCell &cell);
    bool willStartResize(KLMovieTimelineCell &cell, int part, const QPointF &point);
    void didResize(const QPointF &point);
    void didEndResize(const QPointF &point);
    // A cell is being resized (the area is not laid out meanwhile).
    bool isResizing() const { return mResized != nullptr; }

    // --- The context menu
    void didTriggerContextMenu(const QPoint &globalPoint, KLMovieTimelineCell &cell, double x);
    // The menu, its items shown and enabled for the cell (made when needed).
    QMenu *menuForCell(KLMovieTimelineCell &cell);
    QMenu *contextMenu() const { return mMenu; }
    QAction *itemWithTag(int tag) const;
    QAction *hideUnhideItem() const { return mHideUnhide ? mHideUnhideItem : nullptr; }
    void validateItems();
    void runItem(QAction *item);

private:
    std::shared_ptr<KLMovieTimelineObject> menuObject() const;
    void loadMenu();
    QAction *addItem(const QString &title, int tag);
    void validateItem(QAction &item, const KLMovieTimelineObject *object) const;
    void prepareHideUnhide();
    void removeTransition();
    void setJoinMethod(int tag);
    void playFromClipStart();
    void askForBackgroundMusic(int tab, const QString &request, bool confirm);
    void showMusicFile() const;
    QRectF resizedFrame(const QPointF &point) const;
    std::pair<double, double> timesOf(const QRectF &frame) const;
    bool applyResize(const QRectF &frame, bool undoable);
    std::optional<double> transitionDuration(const QPointF &point) const;
    void resizeTransition(double duration, bool undoable);
    void commitClipTrim();

    std::weak_ptr<KLMovieInterface> mMovie;
    const KLTimeline &mTimeline;
    KLTimelineObjectContainer &mContainer;
    std::function<void()> mSplit;
    std::function<void(KLMovieTimelineCell &)> mHideUnhide;
    std::function<double(double)> mTimeForX;
    std::function<void()> mRelayout;
    QPointer<QWidget> mMenuParent;
    QPointer<QMenu> mMenu;
    QPointer<QAction> mHideUnhideItem;
    // The cell the menu acts on, and the transition it removes.
    KLMovieTimelineCell *mMenuCell = nullptr;
    std::shared_ptr<KLMovieTimelineObject> mSelectedTransition;
    // The cell being resized, the knob, where it began.
    KLMovieTimelineCell *mResized = nullptr;
    int mResizePart = 0;
    QPointF mResizePress;
    QRectF mResizeFrame;
    // How far the edges may go (x in the tracks view).
    std::pair<double, double> mResizeBounds;
    double mResizeStart = 0;
    double mResizeEnd = 0;
    std::shared_ptr<KLAddonTimelineObject> mClipTrim;
    // A resized transition and the longest it may last.
    std::shared_ptr<KLMovieTransitionInstruction> mTransition;
    double mTransitionLongest = 0;
};
