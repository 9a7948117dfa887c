#pragma once

#include "testsupport/GnomeRemoteDesktop.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/WaylandUserSession.h"

#include <QDBusConnection>
#include <QImage>
#include <QSize>
#include <memory>

// A GNOME desktop in a test: the user's session (WaylandUserSession) with
// gnome-shell on it, headless, on one virtual monitor, without X11; a system
// bus of its own, which the shell needs; the desktop portals the session bus
// starts (xdg-desktop-portal with GNOME's back-end); the pointer and the
// keyboard through mutter's remote desktop service. The shell comes up in its
// overview; the session leaves it, as a user does, so that windows show. The
// shell's window list is read under the name of the portals' GTK back-end,
// which the session holds from the shell's start (none of the portals the
// suite uses on GNOME is that back-end's).
class GnomeSession
{
public:
    inline static const QSize kScreen { 1920, 1080 };
    // The virtual monitor's connector, as mutter names it.
    inline static const QString kMonitor = QStringLiteral("Meta-0");

    GnomeSession();
    ~GnomeSession();
    GnomeSession(const GnomeSession &) = delete;
    GnomeSession &operator=(const GnomeSession &) = delete;

    // Whether the shell serves with the input in place; what did not, when not.
    bool isReady() const { return mFailure.isEmpty(); }
    QString failure() const { return mFailure; }

    WaylandUserSession &user() { return *mUser; }
    // The environment of a program of the desktop: Wayland, GNOME, the buses.
    QProcessEnvironment environment() const { return mUser->environment(); }
    // The session bus as the test talks to it.
    QDBusConnection bus() const;
    GnomeRemoteDesktop &input() { return *mInput; }
    // The shell's log (what it said since it started).
    QString shellOutput() const;

    // The screen as the shell pictures it (its own screenshot service, which
    // it lends to GNOME's screenshot tool); null when it did not.
    QImage screen();
    // The screen saved as a PNG file at the path; whether it was.
    bool saveScreen(const QString &path);

    // The user's earlier "Allow" to "Allow Applications to Take Screenshots?":
    // the entry of the portals' permission store that keeps it for programs
    // outside a sandbox. Whether the store took it.
    bool allowScreenshots();

    // GNOME's "Screen Share" question, which has the keyboard, answered as a
    // user does: Tab to the list of monitors (the focus selects the only
    // one, and Share is enabled), then a click on Share. False when Share
    // never became enabled.
    bool answerScreenShare();

    // The Wayland application id of the window that has the keyboard (the
    // shell's window list, which it gives the portals' back-ends); empty
    // when no window has it or the shell did not say.
    QString focusedWindowClass();
    // The size of the first window of that class (its frame, as the shell
    // places it); empty when none shows.
    QSize windowSize(const QString &windowClass);

    // The keyboard given to the window of that class as a user gives it: a
    // window of the answered class (a program's alerts) that has it is
    // answered with Escape, any other clicked away from by a click at the
    // point, which lies in the window wanted; false when it never got it.
    bool giveKeyboardTo(const QString &windowClass, QPoint inside, const QString &answeredClass);

    // Whether the shell shows its overview now.
    bool overviewShows();

private:
    bool startShell();
    bool leaveOverview();
    // The shell's windows, each with its properties; none when it did not say.
    QList<QVariantMap> windows();

    std::unique_ptr<WaylandUserSession> mUser;
    std::unique_ptr<PrivateBus> mSystemBus;
    std::unique_ptr<programtest::Program> mShell;
    std::unique_ptr<GnomeRemoteDesktop> mInput;
    QString mConnectionName;
    QString mFailure;
};
