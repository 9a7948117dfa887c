#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

class ScopedGlobals;

// A program of the test's own that writes the arguments it was started with,
// one a line, into a file of the test's home and ends: the stand-in of an
// image viewer, a mail program or a command of the desktop. Each start
// replaces what the previous one wrote.
class ArgumentRecorder
{
public:
    // The program `name` in a folder "bin" of the test's home.
    explicit ArgumentRecorder(const QString &name);

    QString programPath() const { return mProgram; }
    QString binFolder() const;
    // Puts the program's folder first in PATH, so that it is found by name,
    // for as long as `globals` lives.
    void putFirstInPath(ScopedGlobals &globals) const;
    // A desktop entry "<id>" of the program in the user's applications
    // folder, with the Exec field codes (e.g. "%F") and MIME types given.
    QString writeDesktopEntry(const QString &id, const QString &name, const QString &fieldCodes,
                              const QStringList &mimeTypes) const;

    // Handles events until the program has written its arguments (or a
    // timeout passed); true when it has.
    bool waitForStart() const;
    // The arguments of the last start; empty before it.
    QStringList arguments() const;

private:
    QString mProgram;
    QString mRecord;
};

} // namespace testsupport
