#pragma once

#include <QRect>

// The flash and the click of a capture made in the main window: with sound
// the bundle's "capture_click" plays, and with flash a white window covers
// the rectangle (Qt's global coordinates) for the delay, in sixtieths of a
// second, then goes; the interface keeps running meanwhile.
class KLCameraBehavior
{
public:
    KLCameraBehavior() = delete;

    static void flashInScreenRect(const QRect &screenRect, bool sound, int delay, bool flash);
};
