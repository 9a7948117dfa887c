#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QStringList>

// An X server of a test's own: Xvfb on a display number it picks itself
// (-displayfd), listening on local sockets only (-nolisten tcp), not resetting
// between clients (-noreset), with one screen of 24 bits (1280×1024 unless
// the options say otherwise). It is stopped when the object goes, and
// DISPLAY is put back as it was. Tests of screen grabbing, windows and global
// keys point DISPLAY at it before the code they test connects to X; code that
// keeps one connection for the life of the process is tested in a process of
// its own (FRESH_PROCESS of pixmosa_test()).
class XvfbDisplay
{
public:
    struct Options
    {
        QSize size { 1280, 1024 };
        // More of Xvfb's arguments, e.g. {"-extension", "MIT-SHM"} for a
        // server without shared memory.
        QStringList arguments;
    };

    XvfbDisplay();
    explicit XvfbDisplay(const Options &options);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // ":<number>"; empty when the server did not start.
    QByteArray displayName() const { return mDisplayName; }
    bool isRunning() const { return !mDisplayName.isEmpty(); }

    // Sets DISPLAY to this server.
    void useAsDisplay();

private:
    QProcess mServer;
    QByteArray mDisplayName;
    QByteArray mSavedDisplay;
    bool mDisplaySet = false;
};
