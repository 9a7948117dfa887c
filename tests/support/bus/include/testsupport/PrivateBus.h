#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A D-Bus daemon of a test's own, with no activatable services, stopped when the
// object goes. Tests point DBUS_SESSION_BUS_ADDRESS (or DBUS_SYSTEM_BUS_ADDRESS)
// at it before their process first uses that bus; ctest runs each test case in
// its own process, so the bus connections Qt keeps per process start fresh.
class PrivateBus
{
public:
    PrivateBus();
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

// Points both buses at an address where no daemon listens.
void useNoBus();
