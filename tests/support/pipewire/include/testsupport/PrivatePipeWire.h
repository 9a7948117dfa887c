#pragma once

#include "testsupport/ProcessOwner.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PipeWire server of a test's own with WirePlumber as its session manager
// (which links streams to the nodes they ask for), in a runtime folder of
// its own, on the D-Bus bus given (WirePlumber needs one), run as the owner
// given. Stopped when the object goes.
class PrivatePipeWire
{
public:
    explicit PrivatePipeWire(const QString &busAddress, const testsupport::ProcessOwner &owner = {});
    ~PrivatePipeWire();
    PrivatePipeWire(const PrivatePipeWire &) = delete;
    PrivatePipeWire &operator=(const PrivatePipeWire &) = delete;

    // Whether the pipewire and wireplumber programs are installed.
    static bool isAvailable();

    bool isRunning() const { return mRunning; }
    // A new connection to the server, as the desktop portal hands one over;
    // -1 when there is none.
    int connect() const;
    // The folder of its socket, for the clients' PIPEWIRE_RUNTIME_DIR.
    QString runtimeFolder() const { return mDir.path(); }

private:
    QProcessEnvironment environment(const QString &busAddress) const;
    static void end(QProcess &process);

    // Right under /tmp: a socket's path has room for 107 bytes only.
    QTemporaryDir mDir { QStringLiteral("/tmp/pixmosa-pipewire-XXXXXX") };
    QProcess mServer;
    QProcess mSessionManager;
    bool mRunning = false;
};
