#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <map>
#include <memory>

class KLAudioPropertyDatasource;
class KLAudioTrack;
class KLBackgroundMusicSection;
class KLDocument;
class KLTimelineObjectContainer;
class KLTrackPropertyDataCellView;
class KLTrackPropertyNode;
class KLVolumeLevelObject;
class QLabel;
class QVBoxLayout;
class QWidget;

// The audio page of the video palette: for each audio track the timeline's
// choice applies to (the marked audio clips in mark mode, else the audio of
// the selected clips and the selected audio clips) a header row (the
// track's colour and title) and a row of controls: volume in percent, mute
// (which remembers the last audible volume), fade-in and fade-out in whole
// seconds, and, when a marked range lies inside a volume level, the reset
// that removes that level. Below them the background music section. With
// no audio in the movie a no-tracks note shows, with audio but nothing
// chosen a no-selection note.
//
// The page changes nothing itself: every edit goes to the audio property
// delegate (the timeline's edit container), one undo step each. Rows are
// built anew when the choice, the marked range or a track's volume levels
// change; a change of volume alone (a slider dragged here or on the
// timeline) leaves them. Main thread.
class KLAudioViewController : public platform::ViewController
{
public:
    static constexpr int kHeaderHeight = 20;
    static constexpr int kNoTracksHeight = 44;
    static constexpr int kNoSelectionHeight = 48;

    KLAudioViewController();
    ~KLAudioViewController() override;

    // Not owned; both must outlive the page's load().
    void setDatasource(KLAudioPropertyDatasource *datasource) { mDatasource = datasource; }
    void setAudioPropertyDelegate(KLTimelineObjectContainer *delegate) { mDelegate = delegate; }
    KLAudioPropertyDatasource *datasource() const { return mDatasource; }
    KLTimelineObjectContainer *audioPropertyDelegate() const { return mDelegate; }
    // Not owned; marked unsaved when the background music changes.
    void setDocument(KLDocument *document) { mDocument = document; }
    KLDocument *document() const { return mDocument; }

    // Builds the rows and follows the marked range and the media's additions and removals.
    void load();
    void unload();
    // The timeline's choice changed.
    void selectionDidChange() { loadTrackNodes(); }
    bool hasAudioTracks() const;
    // The palette's mute and loop commands: as a click on the music's boxes.
    void didTriggerMuteAction();
    void didTriggerLoopAction();

    const QList<std::shared_ptr<KLTrackPropertyNode>> &trackNodes() const { return mTrackNodes; }
    // The controls rows shown, in order, the music's excepted.
    QList<KLTrackPropertyDataCellView *> dataRows() const;
    // The header rows' titles, in order.
    QStringList headerTitles() const;
    bool showsNoTracksView() const;
    bool showsNoSelectionView() const;
    KLBackgroundMusicSection &backgroundMusic() const { return *mMusic; }

    // The actions of a controls row.
    void changeTrackVolume(KLTrackPropertyDataCellView &row);
    void volumeFieldDidEndEditing(KLTrackPropertyDataCellView &row);
    void fadeFieldDidEndEditing(KLTrackPropertyDataCellView &row, bool fadeIn);
    void trackFade(KLTrackPropertyDataCellView &row, bool fadeIn);
    void trackMute(KLTrackPropertyDataCellView &row);
    void deleteVolumeLevel(KLTrackPropertyDataCellView &row);

    // The longest fade the target clips allow, whole seconds.
    int maxValue() const;

protected:
    void loadView() override;

private:
    void loadTrackNodes();
    void loadTrackNodesOfAudioTracks(const QList<std::shared_ptr<KLAudioTrack>> &clips);
    void addNodeForAudioTrack(const std::shared_ptr<KLAudioTrack> &clip, KLTrackPropertyNode &header);
    void unloadTrackNodes();
    void showEmptyViews(bool noTracks, bool noSelection);
    void rebuildRows();
    QWidget *makeHeaderRow(const KLTrackPropertyNode &header);
    KLTrackPropertyDataCellView *makeDataRow(const std::shared_ptr<KLTrackPropertyNode> &node);
    void connectDataRow(KLTrackPropertyDataCellView &row);
    void changeVolume(double volume, qint64 trackIndex, KLTrackPropertyNode *node);
    void changeFade(int seconds, qint64 trackIndex, bool fadeIn);
    void observeClip(const std::shared_ptr<KLAudioTrack> &clip);
    void clipSoundDidChange(const KLAudioTrack &clip);

    KLAudioPropertyDatasource *mDatasource = nullptr;
    KLTimelineObjectContainer *mDelegate = nullptr;
    KLDocument *mDocument = nullptr;
    QList<std::shared_ptr<KLTrackPropertyNode>> mTrackNodes;
    bool mTrackNodesLoaded = false;
    // The volume levels each observed clip had when the rows were built.
    std::map<const KLAudioTrack *, QList<const KLVolumeLevelObject *>> mObservedLevels;
    std::vector<platform::ObserverToken> mClipObservers;
    std::vector<platform::ObserverToken> mObservers;
    std::unique_ptr<KLBackgroundMusicSection> mMusic;
    QPointer<QWidget> mRowsView;
    QPointer<QVBoxLayout> mRowsLayout;
    QLabel *mNoTracksView = nullptr;
    QLabel *mNoSelectionView = nullptr;
    QPointer<QWidget> mToggleOptionContainerView;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};
