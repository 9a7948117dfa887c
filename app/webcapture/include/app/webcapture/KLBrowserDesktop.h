#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the browser service reads of the desktop to find the user's web
// browser and the address it shows: the programs that run, the windows front
// to back, the default browser, and the text of a browser window's address
// field, copied out through the keyboard.
class KLBrowserDesktop
{
public:
    struct Window
    {
        quint32 id = 0;
        // The program's class name (the second word of WM_CLASS).
        QString ownerName;
        // Shown now: neither minimised nor hidden.
        bool onScreen = false;
    };

    virtual ~KLBrowserDesktop() = default;

    // The file names of the executables of the user's processes.
    virtual QStringList runningExecutableNames() = 0;
    // The desktop's windows, front to back.
    virtual QList<Window> windows() = 0;
    // The desktop entry of the default web browser ("firefox-esr.desktop");
    // empty when none is set.
    virtual QString defaultBrowserEntry() = 0;
    // Whether keys can be typed into other programs' windows here (not under
    // Wayland).
    virtual bool canCopyAddresses() = 0;
    // Focuses the window's address field and copies it (Control+L, then
    // Control+C), the user's clipboard put back afterwards; the copied text,
    // or none when nothing could be copied.
    virtual std::optional<QString> copyAddress(quint32 window) = 0;
};
