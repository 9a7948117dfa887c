#pragma once

#include "shared/movie/KLAnnotationOrder.h"
#include "shared/movie/KLMovieCanvas.h"
#include "shared/movie/KLMovieCompositions.h"
#include "shared/movie/KLMovieCutsAndTrims.h"
#include "shared/movie/KLMovieEditState.h"
#include "shared/movie/KLMovieRefresh.h"
#include "shared/movie/KLMovieTimeEdits.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineRegistry.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <memory>

class KLFrozenMovie;
class KLMovieInterface;
class KLMovieTimelineObject;
class KLMovieTimeManagerDelegate;
class KLUndoManager;

// The registry of one video project's timeline objects: every movie makes
// one and keeps it. It files the stored objects by type code, routes every
// addition and removal to the edit for that kind of object, keeps the
// project canvas and the movie-wide trim, and tells the rest of the system
// about changes through notifications (KLMovieNotifications.h, sender the
// manager) and the coalesced refresh of its delegate, the movie.
//
// Its work falls to one object per family, reached from here: queries()
// (the read side), edits() (by kind of object), cutsAndTrims(), canvas()
// (canvas, crop and clip bounds), editState() (edited, clearing, older
// projects), refresh() (flags and the refresh), annotationOrder() and
// compositions() (the composer's compositions and the preview's item).
//
// Input. An object whose times are not numbers or are negative, whose
// parent is unknown, or whose type its class cannot carry is refused: the
// reason is logged and nothing changes.
//
// Undo. Track moves and start-and-end changes register their own undo on the
// movie's undo manager; every other edit is made undoable by the edit
// container (KLTimelineObjectContainer).
//
// Main thread only. Rendering on other threads reads frozenCopy().
class KLMovieTimeManager : public std::enable_shared_from_this<KLMovieTimeManager>
{
public:
    static constexpr qint32 kTimeScale = 600;

    static std::shared_ptr<KLMovieTimeManager> create(const std::weak_ptr<KLMovieInterface> &movie);
    ~KLMovieTimeManager();
    KLMovieTimeManager(const KLMovieTimeManager &) = delete;
    KLMovieTimeManager &operator=(const KLMovieTimeManager &) = delete;

    std::shared_ptr<KLMovieInterface> movie() const { return mMovie.lock(); }
    KLMovieTimeManagerDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLMovieTimeManagerDelegate *delegate) { mDelegate = delegate; }
    std::shared_ptr<KLUndoManager> undoManager() const { return mUndoManager.lock(); }
    void setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) { mUndoManager = undoManager; }
    qint32 timeScale() const { return kTimeScale; }

    const KLTimelineRegistry &timelineObjects() const { return mRegistry; }
    // The span of the whole movie the user kept (type 3, timeline time);
    // null when the movie is not trimmed.
    std::shared_ptr<KLMovieTimelineObject> timelineTrim() const { return mTimelineTrim; }
    void setTimelineTrim(const std::shared_ptr<KLMovieTimelineObject> &trim) { mTimelineTrim = trim; }
    // The canvas as loaded (origin 0, the movie's size), and after the crop.
    QRectF originalProjectBounds() const { return mOriginalProjectBounds; }
    QRectF finalProjectBounds() const { return mFinalProjectBounds; }
    // Both bounds, and the canvas annotation.
    void loadProjectOfSize(const QSizeF &size);

    // The manager is the outermost frame of time: both answer their argument.
    double fromPlayTime(double time) const { return time; }
    double toPlayTime(double time) const { return time; }

    // --- Generic edits -------------------------------------------------------------------------
    // To the edit of the object's kind; the objects added, empty for a trim
    // or crop (or a refused object).
    KLTimelineObjectList addTimelineObject(const std::shared_ptr<KLTimelineObject> &object, bool notify = true);
    // The same; the index places objects of kinds without an edit of their own.
    KLTimelineObjectList addTimelineObjectAtIndex(const std::shared_ptr<KLTimelineObject> &object, qsizetype index,
                                                  bool notify = true);
    bool removeTimelineObject(const std::shared_ptr<KLTimelineObject> &object, bool notify = true);
    // Stores the object in the list of its type (at the index, 0 to the
    // list's length, for the second).
    void addAnyTimelineObject(const std::shared_ptr<KLTimelineObject> &object, bool notify);
    void addAnyTimelineObjectAtIndex(const std::shared_ptr<KLTimelineObject> &object, qsizetype index, bool notify);
    // A clip goes only with its bounds annotation, and never the last one:
    // a refused removal announces nothing and answers false.
    bool removeAnyTimelineObject(const std::shared_ptr<KLTimelineObject> &object, bool notify);
    void removeAllTimelineObjectsOfType(quint64 type);
    // Removes the old objects, adds the new, and posts the replace notification.
    void replaceTimelineObjects(const KLTimelineObjectList &removed, const KLTimelineObjectList &added);

    // --- Tracks --------------------------------------------------------------------------------
    void changeTrackIndex(qint64 track, const std::shared_ptr<KLTimelineObject> &object);
    // Moves one object (a clip with its audio clips), with undo.
    void updateTrackIndex(qint64 track, const std::shared_ptr<KLTimelineObject> &object, bool shouldPostNotification);
    // Moves a primary object to the track, inserting a new track there when
    // asked and closing the track it leaves empty; one undo step.
    void updateTrackIndexIsNewTrack(qint64 track, const std::shared_ptr<KLPrimaryTimelineObject> &object, bool isNewTrack);
    // The first clip overlapping the object's span.
    std::shared_ptr<KLMovieClip> getMovieClipForTimelineObject(const KLTimelineObject &object) const;

    // --- Change fan-out --------------------------------------------------------------------------
    void timeManagerDidUpdateByAddingAddonTimelineObejcts(const KLTimelineObjectList &addons, bool notify,
                                                          bool notifyForCompositionUpdate);
    void timeManagerDidUpdateByRemovingAddonTimelineObejcts(const KLTimelineObjectList &addons,
                                                            const KLTimelineObjectList &primaries, bool notify,
                                                            bool notifyForCompositionUpdate);
    void timeManagerDidUpdatePrimaryObjects(const KLTimelineObjectList &primaries, bool notifyForCompositionUpdate);

    // --- Families ----------------------------------------------------------------------------------
    const KLMovieTimeQueries &queries() const { return mQueries; }
    KLMovieTimeEdits &edits() { return mEdits; }
    KLMovieCutsAndTrims &cutsAndTrims() { return mCutsAndTrims; }
    const KLMovieCutsAndTrims &cutsAndTrims() const { return mCutsAndTrims; }
    KLMovieCanvas &canvas() { return mCanvas; }
    const KLMovieCanvas &canvas() const { return mCanvas; }
    KLMovieEditState &editState() { return mEditState; }
    const KLMovieEditState &editState() const { return mEditState; }
    KLMovieRefresh &refresh() { return mRefresh; }
    const KLMovieRefresh &refresh() const { return mRefresh; }
    KLAnnotationOrder &annotationOrder() { return mAnnotationOrder; }
    const KLAnnotationOrder &annotationOrder() const { return mAnnotationOrder; }
    KLMovieCompositions &compositions() { return mCompositions; }

    // An immutable copy of everything a render reads, safe to read on any
    // thread while the model goes on changing.
    std::shared_ptr<const KLFrozenMovie> frozenCopy() const;

    // --- For the families ----------------------------------------------------------------------
    // Posts with this manager as sender; the first with the objects under
    // kKLMovieTimeManagerDidUpdateObjectsKey.
    void postObjects(const QString &name, const KLTimelineObjectList &objects) const;
    void post(const QString &name, const QVariantMap &userInfo = {}) const;
    // "KLDocumentUpdateContentLayerNotification" for the active document,
    // where the program has documents.
    void postContentLayerUpdate() const;
    // Whether the object may join the model; the reason is logged when not.
    bool acceptsObject(const KLTimelineObject &object) const;
    // A new process-wide unique identifier.
    static QString newIdentifier();
    // Registers an undo action on the movie's undo manager, kept from
    // running once the manager is gone.
    void registerUndo(std::function<void(KLMovieTimeManager &)> action);

private:
    friend class KLMovieCanvas;
    friend class KLMovieEditState;
    friend class KLMovieTimeEdits;
    friend class KLAnnotationOrder;

    explicit KLMovieTimeManager(const std::weak_ptr<KLMovieInterface> &movie);
    KLTimelineRegistry &registry() { return mRegistry; }
    void restoreListOrder(quint64 type, const KLTimelineObjectList &order);
    void setFinalProjectBounds(const QRectF &bounds) { mFinalProjectBounds = bounds; }

    std::weak_ptr<KLMovieInterface> mMovie;
    KLMovieTimeManagerDelegate *mDelegate = nullptr;
    std::weak_ptr<KLUndoManager> mUndoManager;
    KLTimelineRegistry mRegistry;
    std::shared_ptr<KLMovieTimelineObject> mTimelineTrim;
    QRectF mOriginalProjectBounds;
    QRectF mFinalProjectBounds;
    KLMovieTimeQueries mQueries;
    KLMovieTimeEdits mEdits;
    KLMovieCutsAndTrims mCutsAndTrims;
    KLMovieCanvas mCanvas;
    KLMovieEditState mEditState;
    KLMovieRefresh mRefresh;
    KLAnnotationOrder mAnnotationOrder;
    KLMovieCompositions mCompositions;
};
