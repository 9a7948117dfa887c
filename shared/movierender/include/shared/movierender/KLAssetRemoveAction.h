#pragma once

#include "platform/foundation/Error.h"

#include <QHash>
#include <QString>
#include <QStringList>

class KLAssetsManager;

// Takes pictures out of a movie document: each is first copied into the
// document's "Deleted_Images" folder (under a name of its own there, so an
// earlier backup of another picture of that name stays), then unregistered,
// its file and thumbnail deleted. A picture whose backup cannot be made
// stays as it was, and is reported. Observers hear
// "MovieImageAssetsPathRemoved" with the paths under "ImagePaths" first.
// Main thread.
class KLAssetRemoveAction
{
public:
    static inline const QString kMovieImageAssetsPathRemoved = QStringLiteral("MovieImageAssetsPathRemoved");
    static inline const QString kImagePaths = QStringLiteral("ImagePaths");
    static inline const QString kDeletedImagesFolder = QStringLiteral("Deleted_Images");

    struct Outcome
    {
        // By removed path, the backup an undo brings it back from.
        QHash<QString, QString> backups;
        // By path kept because its backup failed, why.
        QHash<QString, platform::Error> kept;
    };

    Outcome executeRemoveAssetWithPaths(const QStringList &paths, KLAssetsManager &assets);
};
