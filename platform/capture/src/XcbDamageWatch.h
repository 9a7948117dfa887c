#pragma once

#include <QRect>
#include <xcb/xcb.h>

namespace platform {

class XcbConnection;

// What changed on the screen (the Damage extension, with XFixes regions):
// the server reports that the root window took damage, and the damage is
// taken, with its rectangles, when a caller asks whether an area changed.
// Used on one thread.
class XcbDamageWatch
{
public:
    explicit XcbDamageWatch(XcbConnection &connection);
    ~XcbDamageWatch();
    XcbDamageWatch(const XcbDamageWatch &) = delete;
    XcbDamageWatch &operator=(const XcbDamageWatch &) = delete;

    bool isAvailable() const { return mDamage != 0; }
    // Takes in an event of the connection; true when it was one of its own.
    bool handleEvent(const xcb_generic_event_t *event);
    // Whether something within `area` (root coordinates) changed since the
    // last call; forgets what changed elsewhere. Without the extension
    // everything counts as changed.
    bool takeDamage(const QRect &area);

private:
    XcbConnection &mConnection;
    uint32_t mDamage = 0;
    uint8_t mFirstEvent = 0;
    bool mDamaged = true;
};

} // namespace platform
