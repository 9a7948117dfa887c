#pragma once

#include "testsupport/ProcessOwner.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A D-Bus daemon of a test's own, with no activatable services, stopped when the
// object goes. Tests point DBUS_SESSION_BUS_ADDRESS (or DBUS_SYSTEM_BUS_ADDRESS)
// at it before their process first uses that bus: Qt and GLib connect to each
// bus once per process, so a test that goes through the process's bus runs in
// a process of its own (FRESH_PROCESS of pixmosa_test()).
class PrivateBus
{
public:
    // What the bus starts when a client asks for a name nobody owns.
    enum class Activation { None,
                            DesktopServices };

    // The daemon runs as the owner given; any account may connect. With
    // DesktopServices it starts the services installed on the machine (the
    // desktop portals), as a desktop's session bus does.
    explicit PrivateBus(const testsupport::ProcessOwner &owner = {}, Activation activation = Activation::None);
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // Empty when the daemon did not start.
    QString address() const { return mAddress; }

    void useAsSessionBus() const;
    void useAsSystemBus() const;

private:
    QTemporaryDir mDir;
    QProcess mDaemon;
    QString mAddress;
};
