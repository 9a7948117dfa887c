#pragma once

#include <QObject>
#include <QVariantList>
#include <functional>
#include <memory>

class KLApplication;
class KLHelperCaptures;
class KLHelperHotkeyHandler;
class KLHelperRecordings;
class KLHelperUsageCounters;
class KLMainAppLink;
class KLStatusMenuController;

namespace platform {
class Error;
class GlobalHotKeys;
} // namespace platform

// The helper's global hot keys: the handler that holds the keys of the
// list in force (the main application's while it is linked, the stored
// table's otherwise), editing mode, and what a press does, as its status-menu
// item would. A press is acted on from the moment the keys are held, while
// no modal window or sheet is up in either program, no tutorial
// runs in either and the main application records no external device. All of
// that is known here without asking the main application: it switches this
// program's interface off during its modal sessions, and tells its tutorial
// mode and its external-device recording as they change. Main thread only.
class KLHelperHotKeys : public QObject
{
public:
    struct Parts
    {
        KLMainAppLink &link;
        KLStatusMenuController &statusMenu;
        KLHelperCaptures &captures;
        KLHelperRecordings &recordings;
        KLHelperUsageCounters &usage;
    };

    KLHelperHotKeys(KLApplication &application, Parts parts, platform::GlobalHotKeys &hotKeys);
    ~KLHelperHotKeys() override;

    KLHelperHotkeyHandler *handler() const { return mHotKeyHandler.get(); }
    bool appEnabled() const { return mAppEnabled; }
    void setAppEnabled(bool enabled) { mAppEnabled = enabled; }
    // Told each time the hot keys come to act, as they are taken.
    void setEnabledHandler(std::function<void()> handler) { mEnabledHandler = std::move(handler); }

    // Holds the keys of the list (records in action order), replacing the
    // keys held so far without letting go of a key both hold.
    void startHandlingHotKeyWithInfo(const QVariantList &hotKeys, bool isAuthenticated);
    // The stored table's keys, while the main application is away.
    void startHandlingStoredHotKeys();
    // Lets the keys go and drops the handler.
    void dropHandler();
    void setHotkeyEditingMode(bool editing);
    void turnOffHotKeys();
    void turnOnHotKeys();
    void showHotKeyAlert();

    // The linked main application's tutorial mode, as it tells it; off once it is gone.
    void tutorialModeDidChange(bool on) { mMainApplicationTutorialMode = on; }

    // The action of the hot key at index, as its status-menu item would.
    void handleAction(int index);

    // Tells the linked main application what holds the keys and what the desktop bound.
    void tellBindings();

private:
    // Alerts the user that the desktop gives no hot keys, once for each
    // reason it gives (kept in the settings across starts); keys held make
    // the next refusal news again.
    void tellIfUnavailable(const platform::Error &failure);
    void tellUnavailable(const QString &reason);
    bool mayAct() const;
    void chooseItem(int tag, const QString &action);
    void startRecordingItem(int tag);

    KLApplication &mApplication;
    Parts mParts;
    platform::GlobalHotKeys &mHotKeys;
    std::unique_ptr<KLHelperHotkeyHandler> mHotKeyHandler;
    bool mAppEnabled = false;
    bool mMainApplicationTutorialMode = false;
    std::function<void()> mEnabledHandler;
};
