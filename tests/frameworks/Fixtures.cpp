/*
 * Lays out temporary folders that the tests read back as an application bundle or as a machine's
 * root. Files are written through one helper that creates the parent folders and replaces old
 * content whole. The machine part swaps QFDeviceInfo's root path on construction and puts the
 * earlier one back on destruction, so nested fixtures have to end in the reverse order of their
 * making.
 */
#include "Fixtures.h"

#include "QFDeviceKit/QFDeviceInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion leaves just this helper; the caller runs on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(content), content.size());
}

} // namespace

void writeBundle(const QString &path, const InfoEntries &entries)
{
    QString dict;
    for (const auto &[key, value] : entries) {
        dict += QStringLiteral("  <key>%1</key>\n").arg(key);
        // "#42" becomes <integer>42</integer>, "42" stays a string.
        dict += value.startsWith(u'#') ? QStringLiteral("  <integer>%1</integer>\n").arg(value.mid(1))
                                       : QStringLiteral("  <string>%1</string>\n").arg(value);
    }
    writeFile(path + QStringLiteral("/Info.plist"),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<plist version=\"1.0\">\n<dict>\n%1</dict>\n</plist>\n")
                  .arg(dict)
                  .toUtf8());
}

// The old root is read in the initialiser, before the body replaces it.
MachineFixture::MachineFixture() : mPreviousRoot(QFDeviceInfo::machineFacts().rootPath())
{
    QFDeviceInfo::setMachineRootPath(mDir.path());
}

MachineFixture::~MachineFixture()
{
    QFDeviceInfo::setMachineRootPath(mPreviousRoot);
}

void MachineFixture::setFirmwareFact(const QString &name, const QString &value)
{
    write(QStringLiteral("sys/class/dmi/id/") + name, value + u'\n');
}

void MachineFixture::setHostName(const QString &hostName)
{
    write(QStringLiteral("proc/sys/kernel/hostname"), hostName + u'\n');
}

void MachineFixture::setOsRelease(const QString &text)
{
    write(QStringLiteral("etc/os-release"), text);
}

void MachineFixture::write(const QString &relativePath, const QString &text)
{
    writeFile(mDir.filePath(relativePath), text.toUtf8());
}
