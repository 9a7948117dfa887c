#pragma once

#include "app/timeline/KLTimelineDragAndDropDelegate.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class KLAsset;
class KLMovieClip;
class KLMovieInterface;
class KLPrimaryTimelineObject;
class KLTimeline;
class KLTimelineCellMover;
class KLTimelineObjectContainer;
class KLTimelineTracksView;
namespace platform {
class Clock;
}

// Drops on the objects track. Movie files ("mov", "mp4", "m4v", "3gp", any
// case) become clips on the track under the pointer: in front of the clip
// under it, right after the last clip when dropped just past it, at the
// start when dropped near the start of an empty track; a drop on a
// placeholder opens a new track; the cells in the way are pushed right. The
// video palette's transition (our own type, only from this program) lands
// on the clip edge under the pointer, the first or last 50 points of a
// clip, replacing the one there. Under X11 a movie another program offers
// to write (the direct-save protocol) is written into the document's
// "Imports" folder first, under a plain, free name. Everything one drop adds
// is one undo step.
// A file that is no movie is ignored; a movie that cannot be read is
// refused with an alert and nothing changes. Drops other than transitions
// wait while cells are moved. Main thread.
class KLTimelineDropHandler : public KLTimelineDragAndDropDelegate
{
public:
    // The transition browser's payload: a property list dictionary.
    static inline const QString kCustomTransitionType = QStringLiteral("CustomTransitionType");
    static inline const QString kTransitionType = QStringLiteral("TransitionType");
    static inline const QString kTransitionDuration = QStringLiteral("TransitionDuration");
    // How near a clip edge a transition lands, and the snapping reach of a drop.
    static constexpr double kTransitionEdge = 50;
    static constexpr double kSnapReach = 100;
    static constexpr double kMinimumClipWidth = 12;
    // The document's folder that takes the files other programs write for a drop.
    static inline const QString kImportsFolder = QStringLiteral("Imports");

    KLTimelineDropHandler(KLTimelineTracksView &view, std::weak_ptr<KLMovieInterface> movie, const KLTimeline &timeline,
                          KLTimelineObjectContainer &container, const KLTimelineCellMover &mover, platform::Clock &clock);
    ~KLTimelineDropHandler() override;

    // Told when the user starts to drag over the timeline (playing pauses).
    void setInteractionHandler(std::function<void()> handler) { mInteraction = std::move(handler); }

    bool carriesDroppable(const platform::DraggingInfo &drag) const override;
    bool draggingUpdated(const platform::DraggingInfo &drag, const QPointF &point) override;
    bool performDrop(const platform::DraggingInfo &drag, const QMimeData &data, const QPointF &point) override;
    void draggingExited() override {}

    // The movie files as clips at the point; the number added.
    int dropMovieFiles(const QStringList &paths, const QPointF &point);
    // The payload's transition at the clip edge under the point; whether one landed.
    bool dropTransition(const QVariantMap &payload, const QPointF &point);

    // --- Placement, in the tracks view's places.
    // A drop just after a track's last cell snaps to its end; one near the start of an empty track to the start.
    QPointF updatedPoint(const QPointF &point) const;
    bool doesDurationFit(double duration, const QPointF &point) const;
    double startTimeForClip(const QPointF &point, double duration) const;
    // The clip whose edge takes a transition at the point: 0 its start, 1 its end.
    std::shared_ptr<KLMovieClip> clipAcceptingTransition(const QPointF &point, quint64 *alignment) const;

    static bool isMovieFile(const QString &path);
    static std::optional<QVariantMap> transitionPayload(const platform::DraggingInfo &drag);

private:
    double widthOf(double duration) const;
    // An asset outside the document without a relative path, one in it with.
    std::shared_ptr<KLAsset> assetForPath(const QString &path, const QString &relativePath, bool &isNew) const;
    int dropAssets(const QStringList &paths, const QPointF &point, const QString &relativePath);
    QString importsFolder() const;
    std::optional<int> dropPromisedFile(const QMimeData &data, const QPointF &point);
    // The track index a clip takes at the point, and whether it opens a new track there.
    std::optional<std::pair<qint64, bool>> clipTrackAt(const QPointF &point) const;
    void addClip(const std::shared_ptr<KLMovieClip> &clip, qint64 trackIndex, bool newTrack);
    void makeRoomFor(const KLPrimaryTimelineObject &lead);

    KLTimelineTracksView &mView;
    std::weak_ptr<KLMovieInterface> mMovie;
    const KLTimeline &mTimeline;
    KLTimelineObjectContainer &mContainer;
    const KLTimelineCellMover &mMover;
    platform::Clock &mClock;
    std::function<void()> mInteraction;
    std::unique_ptr<QObject> mContext;
};
