#pragma once

#include <QObject>
#include <memory>

namespace platform {

// The context of a watch's timers, let go on the next pass of the event loop:
// the watch may end from within one of their ticks, whose timer belongs to it.
struct WatchContextDeleter
{
    void operator()(QObject *object) const { object->deleteLater(); }
};
using WatchContext = std::unique_ptr<QObject, WatchContextDeleter>;

} // namespace platform
