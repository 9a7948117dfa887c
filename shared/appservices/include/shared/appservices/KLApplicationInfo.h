#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class MachineFacts;
}

// The diagnostic report the user copies with the diagnostic key combination: the
// application version and a profile of the system, without anything that names
// the machine or its user.
class KLApplicationInfo
{
public:
    // Lines holding one of these never reach a report.
    static const QStringList &privateKeys();

    // Puts the report for the running machine on the clipboard as plain text.
    void copyInfo() const;

    // "Kelvano Version: <version>\n\n" followed by the profile without private
    // lines, or by "Not Available" when nothing is left of it.
    static QString diagnosticReport(const QString &profile);
    // The software and hardware profile of the machine the facts describe.
    static QString systemProfile(const platform::MachineFacts &facts);
    // Removes every line of content that contains key.
    static void removeThekey(const QString &key, QString &content);
    static QString getAppversion();
};
