/*
 * Stands in for a program with a small shell script that writes its arguments to a file in the
 * home folder, one to a line. A test makes the script findable through PATH or a desktop entry,
 * triggers the start, waits for the file and then reads it. The file's existence is the sign that
 * the script ran.
 */
#include "testsupport/ArgumentRecorder.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ScopedGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace testsupport {

ArgumentRecorder::ArgumentRecorder(const QString &name)
    // HOME is the test's own home (TemporaryHome).
    : mProgram(QDir::home().filePath(QStringLiteral("bin/") + name)), mRecord(QDir::home().filePath(name + QStringLiteral(".arguments")))
{
    QDir().mkpath(binFolder());
    // A record left by an earlier recorder of the same name would make waitForStart() return at
    // once.
    QFile::remove(mRecord);
    QFile script(mProgram);
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Written whole under another name first, so that a reader never sees half.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(mRecord) + ".part\"\nmv \""
                 + QFile::encodeName(mRecord) + ".part\" \"" + QFile::encodeName(mRecord) + "\"\n");
    // Closing writes out what is still buffered, so the script is complete before anything can
    // start it.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString ArgumentRecorder::binFolder() const
{
    return QFileInfo(mProgram).path();
}

void ArgumentRecorder::putFirstInPath(ScopedGlobals &globals) const
{
    // Coming first, the folder wins over an installed program of the same name. The globals object
    // puts the old PATH back.
    globals.setEnvironment("PATH", QFile::encodeName(binFolder()) + ':' + qgetenv("PATH"));
}

QString ArgumentRecorder::writeDesktopEntry(const QString &id, const QString &name, const QString &fieldCodes,
                                            const QStringList &mimeTypes) const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QDir().mkpath(folder);
    QFile entry(folder + u'/' + id);
    entry.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // One arg() call fills in all four values, so a percent sign inside a value is not taken for a
    // further placeholder.
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %3\nMimeType=%4;\n")
                             .arg(name, mProgram, fieldCodes, mimeTypes.join(u';'));
    entry.write(text.toUtf8());
    return entry.fileName();
}

bool ArgumentRecorder::waitForStart() const
{
    return processEventsUntil([this] { return QFile::exists(mRecord); });
}

QStringList ArgumentRecorder::arguments() const
{
    QFile record(mRecord);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    // The script ends each argument with a newline, so the split leaves an empty part at the end:
    // "a\nb\n" gives a, b and an empty string, which is dropped. An empty argument before it is
    // kept.
    QStringList lines = QString::fromUtf8(record.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace testsupport
