#pragma once

#include "platform/capture/NativeSpace.h"

namespace platform {

class XcbConnection;

// Reads how the X server lays out its monitors (RandR 1.5 monitors, one
// display for each output of a monitor, so outputs showing one picture form a
// mirror set), with the scale factors of Qt's screens of the same names.
// Without RandR monitors the root window is one display.
class RandrLayout
{
public:
    static NativeSpace read(XcbConnection &connection);
};

} // namespace platform
