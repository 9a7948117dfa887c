/*
 * Holds the type, start and duration shared by timeline objects and announces changes to the
 * times. The setters store first and then post, so observers read the new values; a TimeInfoHold
 * can suppress the post. copy() is the single entry for duplication: the overridable newInstance()
 * picks the class and copyInto() fills it.
 */
#include "shared/movie/KLTimelineObject.h"

#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieNotifications.h"

#include "TimeInfoHold.h"

#include "platform/foundation/NotificationCenter.h"

#include <cmath>

KLTimelineObject::KLTimelineObject() = default;

KLTimelineObject::KLTimelineObject(double start, double end, quint64 type)
    : mType(type), mStart(start), mDuration(end - start)
{
}

KLTimelineObject::~KLTimelineObject() = default;

void KLTimelineObject::setStart(double start)
{
    mStart = start;
    postTimeInfoUpdated();
}

void KLTimelineObject::setDuration(double duration)
{
    // An unchanged duration posts nothing, whereas setStart() posts every time.
    if (duration == mDuration)
        return;
    mDuration = duration;
    postTimeInfoUpdated();
}

void KLTimelineObject::setStartTime(double first, double second)
{
    mStart = first;
    // The absolute difference keeps the duration from going negative.
    mDuration = std::abs(second - first);
    postTimeInfoUpdated();
}

QMap<QString, QString> KLTimelineObject::inCompatibleProperties() const
{
    // The map is returned by value while the lock is held, so a concurrent setter can't disturb
    // the caller's copy.
    std::lock_guard<std::mutex> lock(mPropertiesLock);
    return mInCompatibleProperties;
}

void KLTimelineObject::setInCompatibleProperties(const QMap<QString, QString> &properties)
{
    std::lock_guard<std::mutex> lock(mPropertiesLock);
    mInCompatibleProperties = properties;
}

bool KLTimelineObject::containsTimeInOriginalTimeline(double time) const
{
    const qint64 at = KLMilliseconds(time);
    // Both ends count, and comparing milliseconds hides tiny floating-point differences.
    return at >= KLMilliseconds(start()) && at <= KLMilliseconds(end());
}

bool KLTimelineObject::contains(const KLTimelineObject &other) const
{
    // Compares exact seconds, without millisecond tolerance; equal spans contain each other.
    return start() <= other.start() && start() + duration() >= other.start() + other.duration();
}

std::shared_ptr<KLTimelineObject> KLTimelineObject::copy() const
{
    // Overrides of copyInto() cast to their own class without a check, so a subclass that extends
    // copyInto() must override newInstance() as well.
    std::shared_ptr<KLTimelineObject> made = newInstance();
    copyInto(*made);
    return made;
}

std::shared_ptr<KLTimelineObject> KLTimelineObject::newInstance() const
{
    return std::make_shared<KLTimelineObject>();
}

void KLTimelineObject::copyInto(KLTimelineObject &copy) const
{
    copy.setType(mType);
    copy.setStart(mStart);
    copy.setDuration(mDuration);
    copy.setTimeManager(mTimeManager);
}

void KLTimelineObject::postTimeInfoUpdated() const
{
    if (TimeInfoHold::holdsChange())
        return;
    platform::NotificationCenter::defaultCenter().post(kKLMovieTimeInfoUpdatedNotification,
                                                       static_cast<const KLTimelineObject *>(this));
}
