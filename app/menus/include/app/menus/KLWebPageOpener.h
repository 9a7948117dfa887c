#pragma once

#include <QUrl>

class QWidget;

// Opens the help, support and community pages in the desktop's browser. When
// no program takes the address (no browser is set up), a sheet on the window
// says so and shows the address, so that the user can open it elsewhere.
class KLWebPageOpener
{
public:
    KLWebPageOpener() = delete;

    // Whether a program took the address.
    static bool open(const QUrl &address, QWidget *window);
};
