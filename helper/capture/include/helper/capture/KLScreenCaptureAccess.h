#pragma once

#include "platform/foundation/Error.h"

#include <functional>

// Whether the helper may picture the screen. An X11 session always lets it;
// in a Wayland session the desktop portal decides at each grab, so the
// answer here is whether this session has a way to grab at all, and a
// refusal comes back as the grab's error (isRefusal()).
class KLScreenCaptureAccess
{
public:
    enum State {
        NotDetermined = 0,
        Authorized = 1,
        Denied = 2,
    };

    KLScreenCaptureAccess() = delete;

    static State screenCaptureAuthorizationState();
    // Calls completion at once, on the calling thread, with whether a capture may start.
    static void requestScreenAccessWithCompletionHandler(const std::function<void(bool granted)> &completion);
    // Whether a grab's error is the desktop refusing to show the screen.
    static bool isRefusal(const platform::Error &error);
};
