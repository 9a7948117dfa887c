#pragma once

#include <avahi-common/watch.h>

namespace platform {

// Avahi's main-loop interface over the Qt event loop of the thread that made
// it: its watches are socket notifiers, its timeouts single-shot timers.
// Debian's Qt binding of Avahi is for Qt 5, hence this one.
class AvahiQtPoll
{
public:
    AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll &) = delete;
    AvahiQtPoll &operator=(const AvahiQtPoll &) = delete;

    const AvahiPoll *api() const { return &mApi; }

private:
    AvahiPoll mApi;
};

} // namespace platform
