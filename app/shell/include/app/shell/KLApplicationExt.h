#pragma once

#include "app/import/KLQueuedImports.h"
#include "app/shell/KLShellApplication.h"

#include "shared/ui/KLApplication.h"

#include "platform/ui/Responder.h"

#include <memory>

class KLAppController;
class KLKeyEventRouter;
class KLMainMenu;

// The main application's application object: its main menu, the restart and
// outside-quit flags the quit reads, the gate on every item it performs,
// keys routed before they are dispatched, and quitting through the
// application controller's quit decision.
class KLApplicationExt : public KLApplication, public KLShellApplication, public platform::Responder
{
public:
    KLApplicationExt(int &argc, char **argv);
    ~KLApplicationExt() override;

    static KLApplicationExt *sharedApplication();

    void setAppController(KLAppController *controller) { mAppcontroller = controller; }
    KLAppController *appController() const { return mAppcontroller; }

    QWidget *mainWindow() const override { return appWindow(); }
    QWidget *appWindow() const;
    bool isAppLaunchStageCompleted() const;
    bool isInFullScreen() const;

    bool menuEnabled() const override { return mMenuEnabled; }
    void setMenuEnabled(bool enabled) override { mMenuEnabled = enabled; }
    void setEnabledToolbar(bool enabled) override;
    void setEnabled(bool enabled) override;
    bool isRestart() const override { return mShouldRestart; }
    bool isExternalQuit() const override { return mIsQuitExternal || !mIsInternalQuit; }
    void setExternalQuitStatus() { mIsQuitExternal = true; }
    void restartApplication();
    // Through the quit decision; quits when it allows.
    void terminate() override;
    // The application's own menu, then the main menu.
    void fillAppMenu(QMenuBar *menuBar) override;
    KLMainMenu *mainMenu() const { return mMainMenu.get(); }
    KLQueuedImports &queuedImports() override { return mQueuedImports; }

    bool validateMenuItem(QAction &item) override;

private:
    // Whether menu items may be offered now.
    bool actionItemsAllowed() const;
    void processWillQuit();

    KLAppController *mAppcontroller = nullptr;
    bool mMenuEnabled = false;
    bool mShouldRestart = false;
    bool mIsQuitExternal = false;
    bool mIsInternalQuit = false;
    std::unique_ptr<KLKeyEventRouter> mKeyRouter;
    KLQueuedImports mQueuedImports;
    std::unique_ptr<KLMainMenu> mMainMenu;
};
