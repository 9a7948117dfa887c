#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform {

// The KEY=value assignments of an os-release file. Values are written as in a
// shell: unquoted with backslash escapes, in single quotes taken literally, or in
// double quotes where a backslash escapes $ " \ and `. Comments, blank lines and
// lines that are not well-formed assignments are skipped.
class OsRelease
{
public:
    static QHash<QString, QString> parse(const QByteArray &text);
};

} // namespace platform
