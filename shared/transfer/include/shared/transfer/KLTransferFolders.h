#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The private folders of the transfers: each transfer (the clipboard's
// picture and captures) writes into a folder of its own, so that no other
// task's cleanup removes what another program is about to read. Each is new (an unguessable
// name, mode 0700) under the user's cache folder and goes, with its files,
// when its owner lets it go.
class KLTransferFolders
{
public:
    KLTransferFolders() = delete;

    // A new folder whose name starts with the area ("Clipboard" …).
    static platform::Result<std::unique_ptr<QTemporaryDir>> newFolder(const QString &area);
    // The folder where new ones are made.
    static QString parentFolder();
};
