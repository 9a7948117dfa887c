#pragma once

#include "shared/appservices/KLService.h"

#include <QtGlobal>
#include <memory>

// The entry to the preferences window, registered under
// "PreferenceUISessionService", for code that cannot link the window.
class KLPreferenceSession : public KLService
{
public:
    // Opens the window, or brings it forward, on a pane: 0 the pane shown
    // last, 1 General, 2 Capturing, 3 Record, 4 Export, 5 Sharing, 6 Shortcut Keys.
    virtual void startSessionOnPane(quint64 pane) = 0;
    // While the window is open: every pane shows its stored settings again
    // (the helper changed one).
    virtual void updateUI() = 0;
    // While the window is open: the override switch shows the state; with
    // updateOnlyUI nothing is stored.
    virtual void setOverrideSystemDefaultState(qint64 state, bool updateOnlyUI) = 0;
    // Whether the window is open, and taking it up again (with the hot-key
    // recording it had) when the main window comes forward.
    virtual bool isSessionRunning() const = 0;
    virtual void resumeSession() = 0;

    // The registered session; null in programs without the window.
    static std::shared_ptr<KLPreferenceSession> registered();
    // The registered session's window on a pane; nothing in programs without it.
    static void openOnPane(quint64 pane);
    static constexpr quint64 kSharingPane = 5;
};
