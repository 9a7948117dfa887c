/*
 * Makes a temporary folder for each transfer under "Transfers" in the user's cache location. The
 * caller owns the result, and the directory lasts as long as that object.
 */
#include "shared/transfer/KLTransferFolders.h"

#include "platform/foundation/FileUtilities.h"

#include <QStandardPaths>

QString KLTransferFolders::parentFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Transfers");
}

platform::Result<std::unique_ptr<QTemporaryDir>> KLTransferFolders::newFolder(const QString &area)
{
    const QString parent = parentFolder();
    // QTemporaryDir does not create missing parents, so the parent has to exist first.
    if (platform::Error error = platform::FileUtilities::createDirectory(parent))
        return error;
    // QTemporaryDir replaces the X's with random characters, so transfers of the same area do not
    // collide.
    auto folder = std::make_unique<QTemporaryDir>(parent + u'/' + area + QStringLiteral("-XXXXXX"));
    if (!folder->isValid())
        return platform::Error(platform::kFileErrorDomain, platform::FileUtilities::TemporaryItemError,
                               { { platform::kLocalizedDescriptionKey,
                                   QStringLiteral("No folder for the files could be made in “%1”: %2").arg(parent, folder->errorString()) } });
    return folder;
}
