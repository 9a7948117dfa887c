/*
 * Merges a thread's change notices into one: nested holds share a thread-local count and flag.
 */
#include "TimeInfoHold.h"

#include "shared/movie/KLMovieNotifications.h"

#include "platform/foundation/NotificationCenter.h"

#include <utility>

namespace {

struct HeldTimeInfo
{
    int depth = 0;
    bool changed = false;
};

thread_local HeldTimeInfo tHeld;

} // namespace

TimeInfoHold::TimeInfoHold()
{
    ++tHeld.depth;
}

TimeInfoHold::~TimeInfoHold()
{
    // The flag is looked at just when the outermost hold ends, and cleared before the post, so
    // observers can open holds of their own.
    if (--tHeld.depth > 0 || !std::exchange(tHeld.changed, false))
        return;
    platform::NotificationCenter::defaultCenter().post(kKLMovieTimeInfoUpdatedNotification, nullptr);
}

bool TimeInfoHold::holdsChange()
{
    if (tHeld.depth == 0)
        return false;
    tHeld.changed = true;
    return true;
}
