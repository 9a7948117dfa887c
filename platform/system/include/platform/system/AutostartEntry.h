#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>

namespace platform {

inline const QString kAutostartErrorDomain = QStringLiteral("pixmosa.platform.Autostart");

enum AutostartErrorCode : qint64 {
    kAutostartInvalidIdentifier = 1, // not a plain file name
    kAutostartWriteFailed = 2,       // the entry could not be written
    kAutostartRemoveFailed = 3,      // the entry could not be removed
};

// A program the desktop starts when the user logs in: a desktop entry
// "<identifier>.desktop" in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, as freedesktop.org's Desktop Application Autostart lays down).
class AutostartEntry
{
public:
    // identifier: the entry's file name without ".desktop"; letters, digits, '.', '-' and '_'.
    explicit AutostartEntry(QString identifier);

    static QString autostartFolder();

    QString identifier() const { return mIdentifier; }
    QString path() const;
    bool exists() const;

    // Writes the entry (replacing an earlier one at once): its shown name and
    // the program to start with its arguments, each quoted for the Exec key.
    [[nodiscard]] Error install(const QString &name, const QString &program, const QStringList &arguments = {}) const;
    // Removes the entry; nothing to remove is no failure.
    [[nodiscard]] Error remove() const;

    // The identifiers of the entries in the folder whose Name is name.
    static QStringList identifiersWithName(const QString &name);
    // An argument as the Exec key wants it: in double quotes, with '"', '`',
    // '$' and '\' escaped by a backslash and '%' doubled.
    static QString quotedExecArgument(const QString &argument);

private:
    bool hasValidIdentifier() const;

    QString mIdentifier;
};

} // namespace platform
