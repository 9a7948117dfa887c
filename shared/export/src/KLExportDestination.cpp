/*
 * Builds an export under a hidden temporary name beside its destination and moves it into place
 * only once it is whole. Callers check the folder, fill the temporary path, through writeData or
 * by themselves, and then commit. Whatever was not committed is removed by the destructor. An
 * empty mTemporaryPath means that nothing is left to remove.
 */
#include "shared/export/KLExportDestination.h"

#include "KLExportLog.h"

#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// ".<name>.<random>.<suffix>" beside the item.
QString hiddenPathBeside(const QString &path, const QString &suffix)
{
    const QFileInfo info(path);
    // 64 random bits in base 36 keep apart exports that aim at the same destination at the same
    // time.
    const QString tag = QString::number(QRandomGenerator::global()->generate64(), 36);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.%3").arg(info.fileName(), tag, suffix));
}

} // namespace

KLExportDestination::KLExportDestination(QString destination, Existing existing)
    : mDestination(QFileInfo(destination).absoluteFilePath()), mTemporaryPath(hiddenPathBeside(mDestination, QStringLiteral("part"))), mExisting(existing)
{
}

KLExportDestination::~KLExportDestination()
{
    discard();
}

platform::Error KLExportDestination::checkFolder() const
{
    const QString folder = QFileInfo(mDestination).absolutePath();
    if (!QFileInfo(folder).isDir())
        return platform::Error(platform::kFileErrorDomain, platform::FileUtilities::WriteError,
                               { { platform::kLocalizedDescriptionKey, QStringLiteral("The folder “%1” does not exist.").arg(folder) },
                                 { platform::kLocalizedFailureReasonKey, QStringLiteral("The folder does not exist.") },
                                 { platform::kFilePathErrorKey, folder } });
    if (!platform::FileUtilities::isWritableByUser(folder))
        return platform::Error(platform::kFileErrorDomain, platform::FileUtilities::WriteError,
                               { { platform::kLocalizedDescriptionKey,
                                   QStringLiteral("You may not write in the folder “%1”.").arg(folder) },
                                 { platform::kLocalizedFailureReasonKey, QStringLiteral("The folder is write-protected.") },
                                 { platform::kFilePathErrorKey, folder } });
    return {};
}

platform::Error KLExportDestination::writeData(const QByteArray &data) const
{
    // Only the temporary file is written; the destination stays as it was until commit().
    return platform::FileUtilities::writeNewFile(mTemporaryPath, data);
}

platform::Error KLExportDestination::commit()
{
    platform::Error error;
    // isDir() follows symbolic links, so the link test below is needed: a link to a folder is
    // replaced as a link, and the folder it points to is not moved aside.
    const QFileInfo existing(mDestination);
    if (mExisting == Existing::Keep)
        error = platform::FileUtilities::moveWithoutReplacing(mTemporaryPath, mDestination);
    else if (existing.isDir() && !existing.isSymLink())
        error = replaceFolder();
    else
        error = platform::FileUtilities::moveReplacing(mTemporaryPath, mDestination);
    // The temporary path is kept on failure, so that discard() or the destructor still removes the
    // unfinished item.
    if (error)
        return error;
    // The item now belongs to the destination; clearing the path stops the destructor from looking
    // for it.
    mTemporaryPath.clear();
    return {};
}

// A folder cannot be renamed over a folder that holds anything: the old one
// steps aside first, and comes back when the new one cannot take its place.
platform::Error KLExportDestination::replaceFolder()
{
    const QString aside = hiddenPathBeside(mDestination, QStringLiteral("old"));
    if (platform::Error error = platform::FileUtilities::moveWithoutReplacing(mDestination, aside))
        return error;
    // From here until this move succeeds nothing stands at the destination, so a failure must
    // first try to bring the old folder back.
    if (platform::Error error = platform::FileUtilities::moveWithoutReplacing(mTemporaryPath, mDestination)) {
        platform::FileUtilities::moveWithoutReplacing(aside, mDestination).ignore("the old folder stays aside, logged below");
        // If the old folder is still aside, it exists only under a hidden name, and the log is
        // where that name can be found.
        if (QFileInfo::exists(aside))
            qCWarning(lcExport) << "The replaced folder could not come back from" << aside;
        // The caller learns why the new folder could not take its place, not how the restoring
        // went.
        return error;
    }
    // Removed last, once the new folder is in place, because until then it is the only complete
    // copy at hand.
    platform::FileUtilities::removeItem(aside);
    return {};
}

void KLExportDestination::discard()
{
    // A second call finds the path empty and does nothing. After a discard there is nothing left
    // to commit.
    if (!mTemporaryPath.isEmpty())
        platform::FileUtilities::removeItem(mTemporaryPath);
    mTemporaryPath.clear();
}
