#include "shared/appservices/KLApplicationInfo.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/system/MachineFacts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSysInfo>

namespace {
void appendField(QString &profile, const QString &label, const QString &value)
{
    if (!value.isEmpty())
        profile += QStringLiteral("      ") + label + QStringLiteral(": ") + value + QLatin1Char('\n');
}
} // namespace

const QStringList &KLApplicationInfo::privateKeys()
{
    static const QStringList keys { QStringLiteral("Serial Number"), QStringLiteral("Computer Name"),
                                    QStringLiteral("User Name") };
    return keys;
}

void KLApplicationInfo::copyInfo() const
{
    // The profile is gathered in memory: no file of it is left in a shared folder.
    const QString report = diagnosticReport(systemProfile(platform::MachineFacts()));
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(report);
}

QString KLApplicationInfo::diagnosticReport(const QString &profile)
{
    QString body = profile;
    for (const QString &key : privateKeys())
        removeThekey(key, body);
    if (body.trimmed().isEmpty())
        body = QStringLiteral("Not Available");
    return QStringLiteral("Kelvano Version: %1\n\n").arg(getAppversion()) + body;
}

QString KLApplicationInfo::systemProfile(const platform::MachineFacts &facts)
{
    QString profile = QStringLiteral("Software:\n\n    System Software Overview:\n\n");
    appendField(profile, QStringLiteral("System Version"), facts.osPrettyName());
    appendField(profile, QStringLiteral("Kernel Version"),
                QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion());
    profile += QStringLiteral("\nHardware:\n\n    Hardware Overview:\n\n");
    appendField(profile, QStringLiteral("Model Name"), facts.modelFamily());
    appendField(profile, QStringLiteral("Model Identifier"), facts.modelIdentifier());
    appendField(profile, QStringLiteral("Manufacturer"), facts.vendor());
    appendField(profile, QStringLiteral("Processor Name"), facts.cpuBrand());
    return profile;
}

void KLApplicationInfo::removeThekey(const QString &key, QString &content)
{
    QStringList lines = content.split(QLatin1Char('\n'));
    lines.removeIf([&key](const QString &line) { return line.contains(key); });
    content = lines.join(QLatin1Char('\n'));
}

QString KLApplicationInfo::getAppversion()
{
    return KLAppInfo::applicationVersionString();
}
