#pragma once

#include "shared/timeline/KLTimelineObjectAction.h"
#include "shared/timeline/KLTimelineObjectActionDatasource.h"
#include "shared/timeline/KLTimelineSelection.h"

#include "shared/movie/KLTimelineObjectContainer.h"

#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class KLAssetsManager;
class KLAudioTrack;
class KLMovieClip;
class KLMovieTimeManager;

// The editing side of the timeline: its selection, the undoable edit layer
// of its movie, and the commands on the selection (copy, cut, paste,
// duplicate, delete, split, select all, invert the selection, hide and
// show), which go to the active object action: the mark mode's while it is
// on, else the timeline's own. It is that action's data source. It also
// carries out the timeline actions of the palette and the media views that
// add clips (111–114), and after any timeline action clears the selection;
// a cut or trim applied (115, 116) deletes the marked part through the
// active action and leaves the mark mode. In mark mode a cut or a delete
// commits the marked range through the mark mode's action.
//
// The commands are named by their actions: "copy:", "cut:", "paste:",
// "delete:", "duplicate:", "split:", "selectAll:", "invertSelection:",
// "hideUnhideClip:". Main thread.
class KLTimelineEditing : public KLTimelineObjectActionDatasource
{
public:
    explicit KLTimelineEditing(const std::shared_ptr<KLMovieInterface> &movie);
    ~KLTimelineEditing() override;

    KLTimelineSelection &selection() { return mSelection; }
    const KLTimelineSelection &selection() const { return mSelection; }
    KLTimelineObjectAction &timelineObjectAction() { return mObjectAction; }
    // The mark mode's action while the mark mode is on (nullptr otherwise).
    void setMarkModeObjectAction(KLTimelineObjectAction *action) { mMarkModeAction = action; }
    KLTimelineObjectAction &activeTimelineObjectAction();
    bool isMarkModeOn() const { return mMarkModeAction != nullptr; }
    // What leaves the mark mode when a cut or trim was applied.
    void setMarkModeExit(std::function<void()> exit) { mMarkModeExit = std::move(exit); }
    void exitMarkMode() const
    {
        if (mMarkModeExit)
            mMarkModeExit();
    }
    // The objects the timeline shows as cells, in their order.
    void setShownObjects(std::function<KLTimelineObjectList()> shown) { mShownObjects = std::move(shown); }
    void setDocumentZoomFactor(std::function<double()> zoom) { mZoomFactor = std::move(zoom); }
    // Before a command changes the movie: playing pauses.
    void setUserInteractionHandler(std::function<void()> handler) { mUserInteraction = std::move(handler); }

    // --- Commands
    static const QStringList &commands();
    bool validateCommand(const QString &command);
    void performCommand(const QString &command);
    bool shouldEnableSelectAll() const;
    void selectAllItems();
    void invertSelectionItems();
    void hideUnhideClips();
    // Hides or shows those clips and audio clips, one step of undo.
    void hideUnhide(const KLTimelineObjectList &objects);
    // The selected clips alone, in selection order.
    KLTimelineObjectList selectedClips() const;

    // --- What the palette's tools ask
    // A new zoom animation's clips: the movie's only clip, else the selected
    // clips under the play head (maybe none).
    KLTimelineObjectList zoomAnimationTargetTimelineObjects() const;
    KLTimelineObjectList selectedZoomAnimationObjects() const;
    // The audio clips a change of sound applies to: the mark mode's marked
    // ones, else those of the selected clips, then the selected audio clips,
    // each once.
    KLAudioTrackList targetAudioClips() const;
    void setMarkedAudioClips(std::function<KLAudioTrackList()> marked) { mMarkedAudioClips = std::move(marked); }
    bool isAudioTrackPresent() const;
    bool isBackgroundMusicPresent() const;
    // An object a tool made (a transition, a zoom animation), with undo.
    void addActionToolObject(const std::shared_ptr<KLTimelineObject> &object) { mContainer.addTimelineObject(object); }

    // --- Timeline actions
    static bool doesHandleTimelineAction(int action);
    bool validateTimelineAction(int action) const;
    // Adds the clip of the file under kKLVideoClipAddActionAsset: before,
    // after or at the end of the track of the one selected clip.
    void handleTimelineAction(int action, const QVariantMap &info);
    // A fitted clip of the whole file, registered as a movie of the project:
    // relative exactly when the file lies inside the document's folder.
    static std::shared_ptr<KLMovieClip> clipForFile(KLAssetsManager &assets, const QString &path);
    void didTriggerTimelineAction(int action);
    // A palette tool started: one that does not work in mark mode ends it,
    // and the no-tool action clears the selection there.
    void didExecuteTool(int tool);

    // --- KLTimelineObjectActionDatasource
    KLTimelineObjectList selectedTimelineObjects() const override { return mSelection.objects(); }
    std::optional<qsizetype> clipCellCount() const override;
    void deleteSelectedTimelineObjects() override;
    KLTimelineObjectContainer *timelineObjectContainer() const override { return &mContainer; }
    std::shared_ptr<KLMovieInterface> movie() const override { return mMovie.lock(); }
    double documentZoomFactor() const override { return mZoomFactor ? mZoomFactor() : 1.0; }
    void deselectAllAnnotations() override { mSelection.clear(); }
    void selectAnnotations(const KLTimelineObjectList &objects) override;

private:
    std::shared_ptr<KLMovieTimeManager> timeManager() const;
    KLTimelineObjectList shownObjects() const;
    std::shared_ptr<KLMovieClip> selectedClip() const;
    void userInteraction() const;

    std::weak_ptr<KLMovieInterface> mMovie;
    mutable KLTimelineObjectContainer mContainer;
    KLTimelineSelection mSelection;
    KLTimelineObjectAction mObjectAction;
    KLTimelineObjectAction *mMarkModeAction = nullptr;
    std::function<void()> mMarkModeExit;
    std::function<KLTimelineObjectList()> mShownObjects;
    std::function<double()> mZoomFactor;
    std::function<void()> mUserInteraction;
    std::function<KLAudioTrackList()> mMarkedAudioClips;
    platform::ObserverToken mTimelineActionObserver;
    platform::ObserverToken mToolObserver;
};
