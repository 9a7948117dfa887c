#pragma once

#include "platform/ui/Event.h"
#include "shared/appservices/KLPreferenceSession.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class KLPreferenceController;

// The one way into the preferences window, registered under
// "PreferenceUISessionService": callers set the pane they want (inputTab: 0
// the pane shown last, 1 General … 6 Shortcut Keys) and start the session.
// The window is built on the first start and forgotten when it closes, so
// that the next start builds a new one. Hot-key presses, the override state
// and setting changes from the helper are passed on while the window exists.
// Main thread only.
class KLPreferencesUISession : public KLPreferenceSession
{
public:
    // The registered session, made and registered on first use.
    static std::shared_ptr<KLPreferencesUISession> sessionHandler();

    KLPreferencesUISession();
    ~KLPreferencesUISession() override;

    quint64 inputTab() const { return mInputTab; }
    void setInputTab(quint64 tab) { mInputTab = tab; }
    KLPreferenceController *preferenceController() const;

    void startSession();
    void startSessionOnPane(quint64 pane) override;
    void endSession();
    void pauseSession();
    void resumeSession() override;
    bool isSessionRunning() const override;
    void updateUI() override;
    void acceptHotKeyForEvent(const std::optional<platform::Event> &event);
    void setOverrideSystemDefaultState(qint64 state, bool updateOnlyUI) override;

    // The identifier stored under "LastSelectedView" for a pane number.
    static QString preferenceTabIdStringValueForTab(quint64 tab);

private:
    QPointer<KLPreferenceController> mPreferenceController;
    quint64 mInputTab = 0;
};
