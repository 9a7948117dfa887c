#pragma once

#include "shared/appservices/KLService.h"

#include <QtGlobal>

// The entry to the preferences window, registered under
// "PreferenceUISessionService", for code that cannot link the window.
class KLPreferenceSession : public KLService
{
public:
    // Opens the window, or brings it forward, on a pane: 0 the pane shown
    // last, 1 General, 2 Capturing, 3 Record, 4 Export, 5 Sharing, 6 Shortcut Keys.
    virtual void startSessionOnPane(quint64 pane) = 0;
};
