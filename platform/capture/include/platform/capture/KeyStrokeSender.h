#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <memory>

namespace platform {

class ActiveWindow;
class XcbConnection;

// Key combinations typed into a window of another program as if on the
// keyboard (XTest on X11), for the few commands a program offers only to
// its keyboard. A combination is sent only while its window is the active
// one, checked just before it goes, so that keys never reach a window the
// user moved to meanwhile. Without an X server or XTest (a Wayland session)
// every request answers kCaptureUnavailable. Main thread only.
class KeyStrokeSender
{
public:
    // On the display named, or $DISPLAY when the name is empty.
    explicit KeyStrokeSender(const QByteArray &displayName = {});
    ~KeyStrokeSender();

    // Null when keys can be sent here; else why not.
    Error availability() const;
    // Asks the window manager to make the window the active one.
    Error activate(quint32 window);
    bool isActive(quint32 window);
    // Whether the user holds a modifier key (Shift, Control, Alt, Super) now,
    // which would change the combination sent.
    bool modifiersHeld();
    // Presses the key that types the keysym with Control held, and lets both
    // go. kCaptureRefused when the window is not the active one.
    Error typeControlKey(quint32 window, quint32 keysym);

private:
    void fakeKey(quint8 keycode, bool press);

    std::unique_ptr<XcbConnection> mConnection;
    std::unique_ptr<ActiveWindow> mActiveWindow;
    bool mHasXTest = false;
};

} // namespace platform
