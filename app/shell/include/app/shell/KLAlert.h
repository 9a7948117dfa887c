#pragma once

#include <QString>
#include <QStringList>

// Shows the program's own dark alert window modally, with a title, a
// description and up to four buttons given as keys of the main bundle's
// string table (a key without an entry stands for itself).
class KLAlert
{
public:
    KLAlert() = delete;

    // The 0-based index of the clicked button. A title or a description and at
    // least one button are required ("Invalid alert. Reason: No title; no
    // description." / "Invalid alert. Reason: No buttons."): a mistake of the
    // caller's, fatal in debug builds; -1 otherwise.
    static qint64 showAlertWithTitle(const QString &titleKey, const QString &descriptionKey,
                                     const QStringList &buttonKeys);
};
