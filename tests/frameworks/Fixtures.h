#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <utility>

// The entries of a bundle's Info.plist; values that start with "#" are integers.
using InfoEntries = QList<std::pair<QString, QString>>;

// Writes (or rewrites) a bundle folder at path whose Info.plist holds the entries.
void writeBundle(const QString &path, const InfoEntries &entries);

// A folder laid out like a machine's root, which QFDeviceInfo describes for as
// long as the fixture lives (and the machine it described before afterwards):
// firmware facts, host name and os-release file are what the test writes,
// everything else is missing.
class MachineFixture
{
public:
    MachineFixture();
    ~MachineFixture();
    MachineFixture(const MachineFixture &) = delete;
    MachineFixture &operator=(const MachineFixture &) = delete;

    // One file of the firmware's facts ("product_name", "sys_vendor"...).
    void setFirmwareFact(const QString &name, const QString &value);
    void setHostName(const QString &hostName);
    void setOsRelease(const QString &text);

private:
    void write(const QString &relativePath, const QString &text);

    QTemporaryDir mDir;
    QString mPreviousRoot;
};
