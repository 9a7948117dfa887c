#pragma once

#include <QStringList>

class QWidget;

// What the capture-and-record process handler asks of the main application's
// application controller and window.
class KLCaptureProcessDelegate
{
public:
    virtual ~KLCaptureProcessDelegate() = default;

    virtual bool isFirstRun() const = 0;
    virtual QWidget *mainWindow() const = 0;
    // Brings the main window up.
    virtual void showKelvano() = 0;
    virtual void manualUpdate() = 0;
    // Whether the check for updates may start now.
    virtual bool canCheckForUpdates() const = 0;
    virtual void showAboutWindow() = 0;
    // Asks the application to quit; external: the quit came from outside
    // (the system, through the helper).
    virtual void terminateApplication(bool external) = 0;
    virtual void restartApplication() = 0;
    // Whether the main application is the active one.
    virtual bool isActive() const = 0;
    // Imports the files into the library.
    virtual void importPaths(const QStringList &paths) = 0;
    // The commands on the page of the user's own web browser: open it in the
    // built-in browser, or capture it into the library; the capture is
    // refused while one runs.
    virtual void openActiveBrowserURL() = 0;
    virtual void captureURLFromActiveBrowser() = 0;
    virtual bool canCaptureURLFromActiveBrowser() const = 0;
};
