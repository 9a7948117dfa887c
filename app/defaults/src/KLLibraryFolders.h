#pragma once

#include <QString>

// Where a library sheet starts: the folder stored under key when it is set,
// else the Pictures folder of the home folder when there is one, else the
// home folder.
QString libraryPanelStartFolder(const QString &key);
