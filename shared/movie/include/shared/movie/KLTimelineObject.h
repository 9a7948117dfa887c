#pragma once

#include "platform/foundation/XmlElement.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <memory>
#include <mutex>

class KLMovieTimeManager;
class KLTimelineObject;

using KLTimelineObjectList = QList<std::shared_ptr<KLTimelineObject>>;
Q_DECLARE_METATYPE(KLTimelineObjectList)

// Every item a video project places on its timeline: clips, annotations,
// audio clips, the background music, and the cuts, trims, transitions, zoom
// animations and volume levels attached to them.
//
// Times are seconds in doubles, in three frames: timeline time (start, end),
// relative time (an offset from the start of one primary object) and play
// time (with cuts and trims taken out). Decisions "to the millisecond"
// compare KLMilliseconds() of the times.
//
// Objects live in std::shared_ptr. They hold their time manager weakly and
// one another by identifier; the time manager holds them. Changing start or
// duration posts kKLMovieTimeInfoUpdatedNotification at once (while a
// project is read, once at its end, without a sender). Main thread
// only, except reading the kept attributes.
class KLTimelineObject : public std::enable_shared_from_this<KLTimelineObject>
{
public:
    // Not selected, on no track (−1), type 0, no time manager.
    KLTimelineObject();
    // The span stored without notification, and the type.
    KLTimelineObject(double start, double end, quint64 type);
    virtual ~KLTimelineObject();
    KLTimelineObject(const KLTimelineObject &) = delete;
    KLTimelineObject &operator=(const KLTimelineObject &) = delete;

    std::shared_ptr<KLMovieTimeManager> timeManager() const { return mTimeManager.lock(); }
    void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &timeManager) { mTimeManager = timeManager; }
    quint64 type() const { return mType; }
    void setType(quint64 type) { mType = type; }
    virtual qint64 trackIndex() const { return mTrackIndex; }
    virtual void setTrackIndex(qint64 trackIndex) { mTrackIndex = trackIndex; }
    bool selectionState() const { return mSelectionState; }
    void setSelectionState(bool selected) { mSelectionState = selected; }

    double start() const { return mStart; }
    // Posts the change notification, also for the value already held.
    void setStart(double start);
    virtual double duration() const { return mDuration; }
    // Posts the change notification when the value differs (NaN always does).
    void setDuration(double duration);
    double end() const { return start() + duration(); }
    void setEnd(double end) { setDuration(end - start()); }
    // Start `first`, duration |second − first|, one notification.
    void setStartTime(double first, double second);

    // The XML element of an object this version does not interpret, and the
    // attributes of its element it does not interpret, kept for the save.
    std::shared_ptr<platform::XmlElement> incompatibleElement() const { return mIncompatibleElement; }
    void setIncompatibleElement(const std::shared_ptr<platform::XmlElement> &element) { mIncompatibleElement = element; }
    // Safe from any thread.
    QMap<QString, QString> inCompatibleProperties() const;
    void setInCompatibleProperties(const QMap<QString, QString> &properties);

    // start ≤ t ≤ end, to the millisecond.
    virtual bool containsTimeInOriginalTimeline(double time) const;
    // Whether the other's span lies within this one's, compared exactly.
    bool contains(const KLTimelineObject &other) const;

    // A new object of the same class, unplaced and unselected, with the
    // type, stored start and duration and time manager of this one; each
    // class adds what it copies.
    std::shared_ptr<KLTimelineObject> copy() const;
    template<typename Object>
    std::shared_ptr<Object> copyAs() const
    {
        return std::static_pointer_cast<Object>(copy());
    }

protected:
    virtual std::shared_ptr<KLTimelineObject> newInstance() const;
    // Fills a new instance; every override calls its base first.
    virtual void copyInto(KLTimelineObject &copy) const;
    double storedDuration() const { return mDuration; }
    void postTimeInfoUpdated() const;

private:
    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    quint64 mType = 0;
    qint64 mTrackIndex = -1;
    bool mSelectionState = false;
    double mStart = 0.0;
    double mDuration = 0.0;
    std::shared_ptr<platform::XmlElement> mIncompatibleElement;
    mutable std::mutex mPropertiesLock;
    QMap<QString, QString> mInCompatibleProperties;
};
