#pragma once

class QWidget;

// The commands that reach web capture from outside its layout: open the
// built-in browser at its home page, open the web archive of the one
// selected capture, open the page the user's own web browser shows in the
// built-in browser, and capture that page straight into the library.
class KLWebBrowserAction
{
public:
    KLWebBrowserAction() = delete;

    // Enabled unless the web capture layout is shown.
    static bool shouldEnableSnapFromKelvanoBrowser();
    // Enabled when exactly one document is selected and it keeps a web archive.
    static bool shouldEnableWebArchive();
    // Enabled unless a capture of the browser's page runs.
    static bool shouldEnableCaptureURLFromActiveBrowser();
    static bool shouldEnableOpenActiveBrowserURLInKelvano() { return true; }

    // Brings the window (the main window, or none) to the front and opens the
    // browser at its home page.
    static void snapFromKelvanoBrowser(QWidget *window);
    static void openWebArchive();
    // Reads the address of the user's browser and opens it in the web
    // capture layout, the window brought to the front; tells the user when
    // there is none.
    static void openActiveBrowserURLInKelvano(QWidget *window);
    // Captures the page of the user's browser off screen, a progress sheet
    // on the window meanwhile.
    static void captureURLFromActiveBrowser(QWidget *window);
};
