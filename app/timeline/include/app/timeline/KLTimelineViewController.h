#pragma once

#include "shared/movie/KLTimelineObject.h"
#include "shared/timeline/KLPlayHeadPaging.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/timeline/KLTimelineTrackLayout.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KLAudioTrackCell;
class KLTimelineEditing;
class KLTimelineCellEvents;
class KLTimelineCellMover;
class KLTimelineCellPointer;
class KLTimelineDropHandler;
class KLTimelineObjectContainer;
class KLMovieInterface;
class KLMovieTimelineCell;
class KLTimelineMarkMode;
class KLTimelineObjectsTrackController;
class KLTimelineScrollView;
class KLTimelineTracksView;
class KLVolumeEditCell;
class QLabel;
namespace platform {
class Event;
class Slider;
} // namespace platform

// What the timeline tells the editor that holds it.
class KLTimelineViewControllerDelegate
{
public:
    virtual ~KLTimelineViewControllerDelegate() = default;
    // The user began to work on the timeline (a click in the ruler): playing pauses.
    virtual void didStartUserInteraction() {}
    // The timeline's selection changed; `objects` is what it holds now.
    virtual void didChangeTimelineSelection(const KLTimelineObjectList &objects) { static_cast<void>(objects); }
    // Whether the palette's tool is to be left (the no-tool action) on
    // Escape and when a mark mode ends.
    virtual bool shouldExecuteExitToolAction() { return false; }
};

// The timeline under the player ("KLVideoTimeline"): the scroll view of the
// tracks over the ruler, and a row with the zoom slider and its label. It
// loads the movie's objects into tracks and cells, lays them out on the
// movie's times, follows the player's time with the needle (paging along at
// the edge unless the user scrolls), and sets the movie's time where the
// ruler is clicked or dragged.
//
// The zoom is the slider's value in points a second; a loaded timeline opens
// at the fit zoom, where the movie fills 80 % of the visible width, and
// keeps fitting as its width changes until the user zooms; after that a new
// width keeps the zoom. Changes
// of the model's objects reload the tracks; a change of the movie's length
// lays them out again keeping the horizontal scroll position, also when it
// is announced on another thread. Main thread.
class KLTimelineViewController : public platform::ViewController
{
public:
    static constexpr double kZoomMinimum = 0.1;
    static constexpr double kZoomMaximum = 200;

    explicit KLTimelineViewController(const std::shared_ptr<KLMovieInterface> &movie);
    ~KLTimelineViewController() override;

    KLTimelineViewControllerDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLTimelineViewControllerDelegate *delegate) { mDelegate = delegate; }
    const KLTimeline &timeline() const { return mTimeline; }
    KLTimelineScrollView *scrollView() const;
    KLTimelineTracksView *tracksView() const;
    platform::Slider *zoomSlider() const;
    QLabel *zoomLabel() const;
    // Mark mode and the export of the marked range.
    KLTimelineMarkMode &markMode();

    // --- Zoom
    double zoomToFit() const;
    // The slider's value, points a second.
    double zoomValue() const;
    // Moves the slider there and zooms.
    void setZoomValue(double zoom);
    void changeZoom();
    // The user moved the zoom slider.
    void userChangedZoom();
    void zoomInTimeline();
    void zoomOutTimeline();

    // --- Content
    // Builds the tracks and cells anew from the movie, then lays them out.
    void reloadTimeline();
    void relayoutTimeline();
    void movieDurationDidUpdate();

    // --- Editing: the selection and the commands on it (copy, cut, paste,
    // split …), which go to the mark mode while it is on. A press on a cell
    // outside the selection selects it alone, with Shift or Ctrl it is added
    // or taken out; a press beside the cells clears the selection, which
    // lasts through reloads for the objects still shown. A drag moves the
    // selection the pressed cell is in; a right click keeps it the same way.
    KLTimelineEditing &editing() const { return *mEditing; }
    // M (without a modifier) asks for the mark mode; Escape leaves it, and
    // outside it leaves the palette's tool when the delegate asks for it.
    // A press on a volume level marks its span. Asking has no effect of its own.
    bool doesHandlesKeyDownEvent(const platform::Event &event);
    // A selection made elsewhere (the overlay over the player) shown here: with
    // "SelectActionType" 0 the objects under "kSelectedObjs" that have a cell
    // join the selection, with 1 they leave it; another kind, or no objects,
    // changes nothing. In mark mode such a change ends mark mode instead and
    // the selection stays as it is.
    void didChangeTimelineObjectSelection(const QVariantMap &info);
    void keyDown(const platform::Event &event);
    // --- Editing on the tracks: moving cells, their resizes and context menu.
    KLTimelineCellMover *cellMover() const { return mMover.get(); }
    KLTimelineCellEvents *cellEvents() const { return mCellEvents.get(); }
    KLTimelineCellPointer *cellPointer() const { return mPointer.get(); }
    KLTimelineDropHandler *dropHandler() const { return mDrop.get(); }
    KLTimelineObjectContainer &objectContainer() const { return *mContainer; }

    // --- Time
    void didUpdatePlayerTime(double seconds);
    // The movie time under x in the tracks view, none outside the view.
    std::optional<double> timeForTracksX(double x) const;
    // A press or a drag in the ruler: the player goes to the time under the
    // pointer, and stays where it is outside the view.
    void setMovieTimeForTracksX(double x);
    // The needle taken by its head and dragged to x (KLNeedleDrag).
    void dragNeedleTo(double x);

protected:
    void loadView() override;

private:
    void observeModel();
    void objectTimesDidChange(const void *object);
    void loadEditing();
    // While cells are dragged or resized the area is neither rebuilt nor laid out.
    bool isDragging() const;
    void visibleWidthDidChange();
    void updateWidths();
    void layoutCells();
    void loadAudioCell(std::size_t index);
    double visibleContentWidth() const;
    void loadMarkMode(QWidget *keyView);
    void didPressCell(KLMovieTimelineCell *cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    static void markVolumeLevel(const KLVolumeEditCell &cell);
    std::vector<KLMovieTimelineCell *> selectedCells(KLMovieTimelineCell *pressed) const;
    void showSelection();
    double playerDuration() const;
    bool movieHasCuts() const;

    class TimeSource;
    std::shared_ptr<KLMovieInterface> mMovie;
    std::shared_ptr<TimeSource> mTimeSource;
    KLTimeline mTimeline;
    std::unique_ptr<KLTimelineObjectsTrackController> mObjects;
    std::unique_ptr<KLTimelineEditing> mEditing;
    std::unique_ptr<KLTimelineObjectContainer> mContainer;
    std::unique_ptr<KLTimelineCellMover> mMover;
    std::unique_ptr<KLTimelineCellEvents> mCellEvents;
    std::unique_ptr<KLTimelineCellPointer> mPointer;
    std::unique_ptr<KLTimelineDropHandler> mDrop;
    std::unique_ptr<KLTimelineMarkMode> mMarkMode;
    KLTimelineViewControllerDelegate *mDelegate = nullptr;
    QPointer<KLTimelineScrollView> mScrollView;
    QPointer<KLTimelineTracksView> mTracksView;
    QPointer<platform::Slider> mZoomSlider;
    QPointer<QLabel> mZoomLabel;
    std::vector<KLAudioTrackCell *> mAudioCells;
    std::vector<platform::ObserverToken> mObservers;
    KLPlayHeadPaging mPaging;
    double mPlayerTime = 0;
    bool mFollowsFit = true;
};
