/*
 * Keeps one session object in the service registry and, through it, opens, hides and closes the
 * preferences window. A session counts as running while its controller exists: startSession
 * creates the controller if there is none, and the window's close handler schedules its deletion.
 * The calls that act on an open window do nothing when no session runs.
 */
#include "app/defaults/KLPreferencesUISession.h"

#include "app/defaults/KLPreferenceController.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLApplication.h"

#include <QWidget>

std::shared_ptr<KLPreferencesUISession> KLPreferencesUISession::sessionHandler()
{
    auto &registry = KLAppServices::appServices();
    // The session is made at the first request and registered, so later callers get the same
    // object.
    if (auto session = registry.serviceForKey<KLPreferencesUISession>(kPreferenceUISessionService))
        return session;
    auto session = std::make_shared<KLPreferencesUISession>();
    registry.registerServiceObject(session, kPreferenceUISessionService);
    return session;
}

KLPreferencesUISession::KLPreferencesUISession() = default;

KLPreferencesUISession::~KLPreferencesUISession()
{
    delete mPreferenceController.data();
}

KLPreferenceController *KLPreferencesUISession::preferenceController() const
{
    return mPreferenceController;
}

bool KLPreferencesUISession::isSessionRunning() const
{
    return !mPreferenceController.isNull();
}

QString KLPreferencesUISession::preferenceTabIdStringValueForTab(quint64 tab)
{
    switch (tab) {
    case 2: return kCapturingToolbarItem;
    case 3: return kRecordToolbarItem;
    case 4: return kExportToolbarItem;
    case 5: return kSharingToolbarItem;
    case 6: return kShortCutToolbarItem;
    case 7: return QStringLiteral("Security");
    // Tabs 0 and 1 and any unknown number lead to the general tab.
    default: return kGeneralToolbarItem;
    }
}

void KLPreferencesUISession::startSession()
{
    // Remembered now, because isSessionRunning becomes true as soon as the controller is stored,
    // and the centring further down still needs to know.
    const bool opening = !isSessionRunning();
    if (opening) {
        auto *controller = new KLPreferenceController;
        mPreferenceController = controller;
        controller->setCurrentArchitecture(0);
        // The window's close is still being delivered: the controller goes once it is done.
        controller->setCloseHandler([controller](bool) { controller->deleteLater(); });
        // Tab 0 asks for no particular tab and leaves the stored view alone. Another tab is stored
        // before setLastSelectedTabStateInPreference runs.
        if (mInputTab != 0)
            KLUserDefaults::setObject(preferenceTabIdStringValueForTab(mInputTab), kLastSelectedView);
        controller->setLastSelectedTabStateInPreference();
        controller->setPreferenceWindowIsVisible(true);
    }
    // This also applies to a window that is already open, so a second start can bring up another
    // tab.
    if (mInputTab >= 1 && mInputTab <= 6)
        mPreferenceController->switchToSelectedTab(int(mInputTab));
    QWidget *window = mPreferenceController->window();
    if (opening) {
        const KLApplication *application = KLApplication::sharedApplication();
        // Only a new window is centred; one that is already open stays where the user put it.
        mPreferenceController->centreOn(application ? application->mainWindow() : nullptr);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void KLPreferencesUISession::startSessionOnPane(quint64 pane)
{
    // The tab must be set first, since startSession reads mInputTab.
    setInputTab(pane);
    startSession();
}

void KLPreferencesUISession::endSession()
{
    if (isSessionRunning())
        mPreferenceController->closePreferenceWindow();
}

void KLPreferencesUISession::pauseSession()
{
    // Hiding keeps the controller, so the session still counts as running and resumeSession shows
    // the same window again.
    if (isSessionRunning())
        mPreferenceController->hideWindow();
}

void KLPreferencesUISession::resumeSession()
{
    if (!isSessionRunning())
        return;
    QWidget *window = mPreferenceController->window();
    window->show();
    window->raise();
    window->activateWindow();
    // The window remembers which widget had the focus, so it is cleared here and no field is
    // active after the return.
    if (QWidget *focused = window->focusWidget())
        focused->clearFocus();
}

void KLPreferencesUISession::updateUI()
{
    if (isSessionRunning())
        mPreferenceController->updateUI();
}

void KLPreferencesUISession::acceptHotKeyForEvent(const std::optional<platform::Event> &event)
{
    if (isSessionRunning())
        mPreferenceController->acceptHotKeyForEvent(event);
}

void KLPreferencesUISession::setOverrideSystemDefaultState(qint64 state, bool updateOnlyUI)
{
    if (isSessionRunning())
        mPreferenceController->setOverrideSystemDefaultState(state, updateOnlyUI);
}
