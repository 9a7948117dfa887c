#pragma once

#include "testsupport/PrivateBus.h"
#include "testsupport/PrivatePipeWire.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/ProcessOwner.h"
#include "testsupport/ProgramTestSupport.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <memory>
#include <optional>

// The user's side of a Wayland desktop in a test, as a login gives it: an
// unprivileged account (wlroots compositors refuse to run as root, and tests
// may run as root; then the account "pixmosa-wayland" is made once, else the
// test's own is used), the test's home folder handed to that account with a
// runtime folder of its own (0700), a session bus that starts the desktop's
// services (the portals), PipeWire with WirePlumber, and a PulseAudio server
// with a null sink ("Speakers") and a null source ("Microphone"). Programs
// run as that account with the session's environment. Everything the session
// started, the bus's services too, is killed when the object goes, a failed
// test's too. The compositor comes on top (SwaySession).
class WaylandUserSession
{
public:
    WaylandUserSession();
    ~WaylandUserSession();
    WaylandUserSession(const WaylandUserSession &) = delete;
    WaylandUserSession &operator=(const WaylandUserSession &) = delete;

    // Whether the account, the bus, PipeWire and the sound server serve;
    // what did not, when not.
    bool isReady() const { return mFailure.isEmpty(); }
    QString failure() const { return mFailure; }

    const testsupport::ProcessOwner &owner() const { return mOwner; }
    QString userName() const { return mUserName; }
    // The session's XDG_RUNTIME_DIR (the home's "run" folder, the account's, 0700).
    QString runtimeFolder() const;
    QString busAddress() const { return mBus ? mBus->address() : QString(); }

    // The environment of a program of the session.
    QProcessEnvironment environment() const;
    // Sets variables for the programs started from now on and for the
    // services the bus starts from now on (dbus-update-activation-environment),
    // as a compositor's session start does with WAYLAND_DISPLAY and
    // XDG_CURRENT_DESKTOP; whether the bus took them.
    bool setSessionVariables(const QMap<QString, QString> &variables);

    // A program (the suite's by name, another by its absolute path, or one
    // found on PATH by name) started as the session's account with the
    // session's environment and the variables given on top; its output kept.
    // What the test wrote into the home is handed to the account first.
    std::unique_ptr<programtest::Program> start(const QString &program, const QStringList &arguments = {},
                                                const QProcessEnvironment &more = {});
    // The same run to its end; its standard output when it ended with 0 (its
    // errors go to the test's), none when it failed or did not end.
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments = {}, int timeoutMs = 30000);
    // Whether the account can read and run the program (the build tree's
    // folders must let others in); when not, why not.
    bool canRun(const QString &program, QString *whyNot = nullptr);
    // Hands the folder (and all in it) to the session's account.
    bool handOver(const QString &folder) const { return mOwner.take(folder); }

private:
    static std::optional<testsupport::ProcessOwner> unprivilegedOwner(QString &name, QString &failure);
    QString resolved(const QString &program) const;
    void killSessionProcesses() const;

    testsupport::ProcessOwner mOwner;
    QString mUserName;
    QString mFailure;
    // Set in every process of the session, those the bus starts too: the
    // end finds them by it.
    QString mMark;
    QMap<QString, QString> mVariables;
    std::unique_ptr<PrivateBus> mBus;
    std::unique_ptr<PrivatePipeWire> mPipeWire;
    std::unique_ptr<PrivateSoundServer> mSound;
};
