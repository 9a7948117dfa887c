/*
 * Writes a bus configuration into a temporary folder, starts dbus-daemon with it and reads the
 * address the daemon prints; the destructor stops the daemon. The constructor does this in order
 * and returns at the first failed step, which leaves the address empty. The two use methods only
 * put that address in this process's environment.
 */
#include "testsupport/PrivateBus.h"

#include <QFile>

namespace {

const QByteArray kConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  %1
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateBus::PrivateBus(const testsupport::ProcessOwner &owner, Activation activation)
{
    const QString configPath = mDir.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    const QByteArray text = QString::fromUtf8(kConfig)
                                .arg(activation == Activation::DesktopServices ? QStringLiteral("<standard_session_servicedirs/>")
                                                                               : QString())
                                .toUtf8();
    // A short write counts as a failure, since the daemon would read a cut file.
    if (!config.open(QIODevice::WriteOnly) || config.write(text) != text.size())
        return;
    config.close();
    if (!owner.take(mDir.path()))
        return;
    owner.setUp(mDaemon);

    mDaemon.start(QStringLiteral("dbus-daemon"),
                  { QStringLiteral("--config-file=") + configPath, QStringLiteral("--print-address"),
                    QStringLiteral("--nofork"), QStringLiteral("--nopidfile") });
    if (!mDaemon.waitForStarted(5000))
        return;
    // The address may arrive in pieces: this waits for a whole line, and stops when nothing more
    // comes within 5 seconds or the daemon ends.
    while (!mDaemon.canReadLine() && mDaemon.waitForReadyRead(5000)) {
    }
    mAddress = QString::fromUtf8(mDaemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    if (mDaemon.state() == QProcess::NotRunning)
        return;
    mDaemon.terminate();
    if (!mDaemon.waitForFinished(2000))
        mDaemon.kill();
    mDaemon.waitForFinished(2000);
}

void PrivateBus::useAsSessionBus() const
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", mAddress.toUtf8());
}

void PrivateBus::useAsSystemBus() const
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", mAddress.toUtf8());
}
