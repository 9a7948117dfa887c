#pragma once

#include "shared/movie/KLMovieTimelineObject.h"

#include <QString>

#include <memory>

class KLPrimaryTimelineObject;

// An object attached to one primary object, its parent, named by
// identifier: a cut (type 8), a trim (type 3), a transition end, a zoom
// animation or a volume level. Its start, duration and end are relative
// times of the parent, and its track is the parent's. Its play times come
// through the parent: a point of the parent, after the parent's cuts, less
// the start of the movie's timeline trim.
//
// Without a parent (no identifier, or one the time manager does not know)
// the conversions answer 0 and the track is 0.
class KLAddonTimelineObject : public KLMovieTimelineObject
{
public:
    KLAddonTimelineObject();
    KLAddonTimelineObject(double start, double end, quint64 type);
    ~KLAddonTimelineObject() override;

    // A new cut (type 8) and trim (type 3).
    static std::shared_ptr<KLAddonTimelineObject> makeCutTimelineObject();
    static std::shared_ptr<KLAddonTimelineObject> makeTrimTimelineObject();

    QString parentTimelineObjectId() const { return mParentTimelineObjectId; }
    void setParentTimelineObjectId(const QString &identifier) { mParentTimelineObjectId = identifier; }
    // Found through the time manager and cached while it lives.
    std::shared_ptr<KLPrimaryTimelineObject> parentTimelineObject() const;

    // The parent's; what is set is kept but not answered.
    qint64 trackIndex() const override;
    double realStartTime() const override;
    double realEndTime() const override;
    // Relative time of the parent → timeline time after the parent's cuts.
    double toPlayTime(double time) const override;
    // Timeline time → relative time of the parent with its cuts put back.
    double fromPlayTime(double time) const;

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
    void copyInto(KLTimelineObject &copy) const override;

private:
    double timelineTrimStart() const;

    QString mParentTimelineObjectId;
    mutable std::weak_ptr<KLPrimaryTimelineObject> mParentCache;
};
