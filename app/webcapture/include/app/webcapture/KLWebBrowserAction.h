#pragma once

class QWidget;

// The commands that reach the built-in browser from outside its layout:
// open it at its home page, or open the web archive of the one selected
// capture; each switches the main window to the web capture layout.
class KLWebBrowserAction
{
public:
    KLWebBrowserAction() = delete;

    // Enabled unless the web capture layout is shown.
    static bool shouldEnableSnapFromKelvanoBrowser();
    // Enabled when exactly one document is selected and it keeps a web archive.
    static bool shouldEnableWebArchive();

    // Brings the window (the main window, or none) to the front and opens the
    // browser at its home page.
    static void snapFromKelvanoBrowser(QWidget *window);
    static void openWebArchive();
};
