#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>

class KLAddonTimelineObject;
class KLMovieTimeManager;
class KLPrimaryTimelineObject;

// An object a cut's removal pushed later, with its start before.
struct KLMovedStart
{
    std::shared_ptr<KLTimelineObject> object;
    double previousStart = 0.0;
};

Q_DECLARE_METATYPE(std::shared_ptr<KLAddonTimelineObject>)

// The trims of several primary objects as they are to be (or were): by
// identifier, "Trim" the trim (a std::shared_ptr<KLAddonTimelineObject>;
// absent for none) and "Start" the object's start in seconds (a double).
using KLTrimSnapshot = QMap<QString, QVariantMap>;
inline const QString kTrimSnapshotTrimKey = QStringLiteral("Trim");
inline const QString kTrimSnapshotStartKey = QStringLiteral("Start");

// The time manager's cuts and trims: cuts added to and removed from their
// parents (a removed cut pushes the objects after its parent later when they
// would overlap it), the trim of one primary object, the trims of many
// restored at once, and the cut and trim objects made from a range marked on
// the timeline.
class KLMovieCutsAndTrims
{
public:
    explicit KLMovieCutsAndTrims(KLMovieTimeManager &manager) : mManager(manager) {}

    // A cut whose parent is not found is refused (logged) and not named.
    void addCutTimelineObejcts(const KLTimelineObjectList &cuts, bool notify = true);
    // The objects pushed later, so that an undo can put them back.
    QList<KLMovedStart> removeCutTimelineObejcts(const KLTimelineObjectList &cuts, bool notify = true);

    // Gives the object a copy of the trim, or takes its trim away (null).
    void applyTrim(const std::shared_ptr<KLAddonTimelineObject> &trim, const std::shared_ptr<KLPrimaryTimelineObject> &object,
                   bool notify, bool updateComposition);
    void removeTrimObject(const std::shared_ptr<KLAddonTimelineObject> &trim, bool notify);
    // Each object takes the trim and start the snapshot holds for it (no
    // trim and start 0 when it holds nothing); the movie goes back to its
    // beginning after the refresh.
    void applyTrims(const KLTrimSnapshot &snapshot, const QList<std::shared_ptr<KLPrimaryTimelineObject>> &objects);

    // One cut per object, in its relative time with its cuts put back, of
    // the part of the range that overlaps it.
    KLTimelineObjectList generateCutObjectsInTimeRange(const KLTimelineObject &range,
                                                       const QList<std::shared_ptr<KLPrimaryTimelineObject>> &objects) const;
    // The trim of the object to the range; an edge falling inside another
    // clip of the track moves to that clip's edge. Null (logged) for a range
    // that leaves nothing of the object.
    std::shared_ptr<KLAddonTimelineObject> generateTrimObjectWithRange(const KLTimelineObject &range,
                                                                       const std::shared_ptr<KLPrimaryTimelineObject> &object) const;
    // The span of an attached object on the timeline.
    std::shared_ptr<KLTimelineObject> generateTimeRangeFromAddonTimelineObject(const KLAddonTimelineObject &addon) const;
    // A drag on the timeline ended: the object's composition is announced.
    void didEndTimelineObjectActionDrag(const std::shared_ptr<KLTimelineObject> &object);

private:
    void shiftFollowers(const KLAddonTimelineObject &cut, const KLPrimaryTimelineObject &parent, KLTimelineObjectList &changed,
                        QList<KLMovedStart> &moved);

    KLMovieTimeManager &mManager;
};
