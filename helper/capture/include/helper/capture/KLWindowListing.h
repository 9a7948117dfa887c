#pragma once

#include "platform/foundation/Error.h"

// Whether this desktop lets the window and menu captures find the windows of
// other programs: its window catalog lists them on X11, not under Wayland,
// whose null catalog says why. Where it cannot, a capture that needs windows
// ends at once with one of these errors, whose description tells the user
// (the catalog's own reason is their failure reason, and is logged).
class KLWindowListing
{
public:
    KLWindowListing() = delete;

    static constexpr qint64 kWindowsNotListedErrorCode = 2;

    // The error of a window capture here; the null error where windows can be listed.
    static platform::Error windowCaptureUnavailability();
    // The same for a menu capture.
    static platform::Error menuCaptureUnavailability();

private:
    static platform::Error unavailability(const QString &descriptionKey);
};
