#pragma once

class KLQueuedImports;
class QMenuBar;

// What the application controller asks of the application object: the menu
// switch, the restart and outside-quit flags, quitting through the quit
// decision, the main menu and the program's queue of imports. The program's
// KLApplicationExt answers it.
class KLShellApplication
{
public:
    virtual ~KLShellApplication() = default;

    virtual bool menuEnabled() const = 0;
    virtual void setMenuEnabled(bool enabled) = 0;
    // Passes the value to the main window's toolbar, but false while the launch has not completed.
    virtual void setEnabledToolbar(bool enabled) = 0;
    virtual bool isRestart() const = 0;
    virtual bool isExternalQuit() const = 0;
    // Asks the program to quit; the quit decision may keep it running.
    virtual void terminate() = 0;
    // Fills the main window's menu bar with the full main menu.
    virtual void fillAppMenu(QMenuBar *menuBar) = 0;
    virtual KLQueuedImports &queuedImports() = 0;
};
