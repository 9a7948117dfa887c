#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The private folders of the transfers: the clipboard, drags, send-to and
// mail each write into folders of their own, so that no other task's cleanup
// removes what another program is about to read. Each is new (an unguessable
// name, mode 0700) under the user's cache folder and goes, with its files,
// when its owner lets it go.
class KLTransferFolders
{
public:
    KLTransferFolders() = delete;

    // A new folder whose name starts with the area ("Clipboard", "Drag" …).
    static platform::Result<std::unique_ptr<QTemporaryDir>> newFolder(const QString &area);
    // The folder where new ones are made.
    static QString parentFolder();
    // Keeps the folder until the program ends: files handed to another
    // program, which reads them when it likes. Main thread.
    static void keepUntilQuit(std::unique_ptr<QTemporaryDir> folder);
    static qsizetype keptFolderCount();
};
