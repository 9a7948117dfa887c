#pragma once

// While one lives on a thread, timeline objects changed on that thread post
// no kKLMovieTimeInfoUpdatedNotification each: the outermost one posts it
// once as it ends, without a sender, when any came meanwhile and anyone
// listens. A project's reader holds one, as none of the objects it makes is
// shown yet.
class TimeInfoHold
{
public:
    TimeInfoHold();
    ~TimeInfoHold();
    TimeInfoHold(const TimeInfoHold &) = delete;
    TimeInfoHold &operator=(const TimeInfoHold &) = delete;

    // Whether a hold lives on this thread; if so, the change is noted.
    static bool holdsChange();
};
