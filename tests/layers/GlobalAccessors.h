#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace layers {

// A static function that hands out one process-wide object: `static X
// &shared…()`, `static X *sharedFoo()`, `static X &instance()` and the like.
struct GlobalAccessor
{
    QString file; // the header, relative to the root
    QString name; // the accessor's name

    bool operator==(const GlobalAccessor &) const = default;
};

// The global accessors that stand today, sorted by file and name. The list may
// only shrink: an object handed in from the program's start-up instead comes
// off it. A new one is refused.
const QList<GlobalAccessor> &allowedGlobalAccessors();

// Every global accessor the text of one header declares. Comments, strings
// and preprocessor lines are not read.
QList<GlobalAccessor> accessorsInHeader(const QString &file, const QString &text);

// Whether a source chooses its facility's back-end through the back-end loader.
bool choosesBackend(const QString &source);

// Whether the header is one of the programs' start-up classes (the main
// application's and the helper's process, the service registry), which own
// the process-wide objects and may hand them out.
bool isStartUpFile(const QString &file);

// Every global accessor of the headers under root's checked folders and
// platform/, but for those of the start-up files and of the platform's
// facilities whose source chooses a back-end.
QList<GlobalAccessor> globalAccessorsUnder(const QString &root);

// What breaks the rule: an accessor that is not allowed, an allowed one that
// is gone, and an allowed list out of order or with a row twice.
QStringList accessorFindings(const QList<GlobalAccessor> &accessors, const QList<GlobalAccessor> &allowed);

} // namespace layers
