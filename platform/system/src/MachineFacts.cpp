#include "platform/system/MachineFacts.h"

#include "OsRelease.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <algorithm>
#include <iterator>

namespace platform {

namespace {

const QString kDmiFolder = QStringLiteral("sys/class/dmi/id/");
const QString kDefaultOsName = QStringLiteral("Linux");

// Values makers leave in the firmware's fields instead of a real name or serial
// number.
bool isPlaceholder(const QString &value)
{
    static const QStringList placeholders = {
        QStringLiteral("To be filled by O.E.M."),
        QStringLiteral("Default string"),
        QStringLiteral("System Serial Number"),
        QStringLiteral("System Product Name"),
        QStringLiteral("System manufacturer"),
        QStringLiteral("System Version"),
        QStringLiteral("Not Specified"),
        QStringLiteral("Not Applicable"),
        QStringLiteral("None"),
        QStringLiteral("N/A"),
    };
    return placeholders.contains(value, Qt::CaseInsensitive);
}

bool isPlaceholderSerial(const QString &serial)
{
    return isPlaceholder(serial)
        || std::all_of(serial.cbegin(), serial.cend(), [](QChar c) { return c == u'0' || c.isSpace(); });
}

// The leading decimal number of text ("04" gives 4, "3rc1" gives 3); 0 when none.
int leadingNumber(const QString &text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

} // namespace

MachineFacts::MachineFacts(QString rootPath) : mRoot(std::move(rootPath)) {}

QString MachineFacts::modelIdentifier() const
{
    return readDmiName(QStringLiteral("product_name"));
}

QString MachineFacts::modelFamily() const
{
    return readDmiName(QStringLiteral("product_family"));
}

QString MachineFacts::vendor() const
{
    return readDmiName(QStringLiteral("sys_vendor"));
}

// A name from the firmware's tables; empty when unreadable or a maker's placeholder.
QString MachineFacts::readDmiName(const QString &field) const
{
    const QString name = readText(kDmiFolder + field);
    return isPlaceholder(name) ? QString() : name;
}

QString MachineFacts::hostName() const
{
    if (isRunningMachine()) {
        const QString name = QSysInfo::machineHostName();
        if (!name.isEmpty())
            return name;
    }
    return readText(QStringLiteral("proc/sys/kernel/hostname"));
}

QString MachineFacts::osName() const
{
    const QString name = osReleaseValue(QStringLiteral("NAME"));
    return name.isEmpty() ? kDefaultOsName : name;
}

QString MachineFacts::osPrettyName() const
{
    const QString name = osReleaseValue(QStringLiteral("PRETTY_NAME"));
    return name.isEmpty() ? kDefaultOsName : name;
}

QString MachineFacts::osVersionString() const
{
    return osReleaseValue(QStringLiteral("VERSION_ID"));
}

OsVersion MachineFacts::osVersionComponents() const
{
    const QStringList parts = osVersionString().split(u'.');
    OsVersion version;
    int *const fields[] = { &version.major, &version.minor, &version.patch };
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(fields)); ++i)
        *fields[i] = leadingNumber(parts.at(i));
    return version;
}

QString MachineFacts::cpuBrand() const
{
    const QStringList lines = readText(QStringLiteral("proc/cpuinfo")).split(u'\n');
    for (const QString &line : lines) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0 && line.left(colon).trimmed() == QStringLiteral("model name"))
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

std::optional<QString> MachineFacts::serialNumber() const
{
    const QString serial = readText(kDmiFolder + QStringLiteral("product_serial"));
    if (serial.isEmpty() || isPlaceholderSerial(serial))
        return std::nullopt;
    return serial;
}

// The file's text without surrounding white space; empty when it cannot be read.
QString MachineFacts::readText(const QString &relativePath) const
{
    QFile file(QDir(mRoot).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

QString MachineFacts::osReleaseValue(const QString &key) const
{
    for (const QString &path : { QStringLiteral("etc/os-release"), QStringLiteral("usr/lib/os-release") }) {
        QFile file(QDir(mRoot).filePath(path));
        if (file.open(QIODevice::ReadOnly))
            return OsRelease::parse(file.readAll()).value(key);
    }
    return {};
}

bool MachineFacts::isRunningMachine() const
{
    return QDir(mRoot).canonicalPath() == QStringLiteral("/");
}

} // namespace platform
