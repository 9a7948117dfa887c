#pragma once

#include <QString>
#include <optional>

namespace platform {

// A version as three numbers; parts the version does not name are 0.
struct OsVersion
{
    int major = 0;
    int minor = 0;
    int patch = 0;

    bool operator==(const OsVersion &) const = default;
};

// Facts about the machine and its operating system, read anew on every call from
// the files the kernel and the distribution provide under a root folder: "/" for
// the running machine, a fixture folder in tests. A fact that cannot be read is
// empty (or absent), never an error.
class MachineFacts
{
public:
    explicit MachineFacts(QString rootPath = QStringLiteral("/"));

    QString rootPath() const { return mRoot; }

    // The firmware's product name, family and maker (sys/class/dmi/id).
    QString modelIdentifier() const;
    QString modelFamily() const;
    QString vendor() const;

    QString hostName() const;

    // From etc/os-release, or usr/lib/os-release when that is missing. osName() and
    // osPrettyName() are "Linux" when the file does not name the system;
    // osVersionString() is its VERSION_ID as written ("12", "22.04"), and
    // osVersionComponents() its leading numbers.
    QString osName() const;
    QString osPrettyName() const;
    QString osVersionString() const;
    OsVersion osVersionComponents() const;

    // The first processor's "model name" in proc/cpuinfo.
    QString cpuBrand() const;

    // The firmware's serial number; absent when it cannot be read (only root may
    // read it), is empty, or is a placeholder the maker left in ("Default string",
    // "To be filled by O.E.M.", all zeros...).
    std::optional<QString> serialNumber() const;

private:
    QString readText(const QString &relativePath) const;
    QString readDmiName(const QString &field) const;
    QString osReleaseValue(const QString &key) const;
    bool isRunningMachine() const;

    QString mRoot;
};

} // namespace platform
