#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// The rows a query answers on a read-only connection of its own to the
// database file, each column as text ("<null>" for NULL), waiting up to 5 s
// for a writer's lock; none when the file cannot be opened or the query not
// prepared.
QList<QStringList> sqliteRows(const QString &databasePath, const QString &sql);

} // namespace testsupport
