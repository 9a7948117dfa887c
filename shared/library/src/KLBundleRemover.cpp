/*
 * Takes document bundles out of the library by moving them into a hidden folder of the package,
 * and deletes the files afterwards on a background thread. Leftovers of earlier batches and
 * bundles that would not move go through the same single-thread pool, so deletions run one after
 * another and a wait on that pool covers them.
 */
#include "shared/library/KLBundleRemover.h"

#include "shared/capturedocuments/KLDocumentNames.h"

#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QUuid>

namespace {

Q_LOGGING_CATEGORY(lcRemover, "pixmosa.shared.library.removal")

QThreadPool &removalPool()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

void removeInBackground(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    removalPool().start([paths] {
        for (const QString &path : paths) {
            if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
                qCWarning(lcRemover).noquote() << "could not be removed completely:" << path;
        }
    });
}

} // namespace

QString KLBundleRemover::removalFolder(const QString &packagePath)
{
    return packagePath + QStringLiteral("/.Removing");
}

void KLBundleRemover::removeBundles(const QString &packagePath, const QStringList &bundlePaths)
{
    // Each call gets a batch folder of its own, so the moved bundles can be numbered from 0
    // without meeting those of another call.
    const QString batch = removalFolder(packagePath) + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool batchMade = platform::FileUtilities::createDirectory(batch).isNull();
    QStringList inPlace;
    qsizetype moved = 0;
    for (const QString &path : bundlePaths) {
        if (!QFileInfo::exists(path))
            continue;
        if (!KLDocumentNames::isInsideFolder(path, packagePath)) {
            qCWarning(lcRemover).noquote() << "a bundle outside the library is left alone:" << path;
            continue;
        }
        const QString target = batch + u'/' + QString::number(moved);
        if (batchMade && platform::FileUtilities::moveWithoutReplacing(path, target).isNull())
            ++moved;
        else
            inPlace.append(path);
    }
    // A bundle that could not be moved is deleted where it lies; with no batch folder made, that
    // goes for each bundle inside the library.
    removeInBackground(batchMade ? inPlace << batch : inPlace);
}

void KLBundleRemover::removeLeftovers(const QString &packagePath)
{
    const QString folder = removalFolder(packagePath);
    if (QFileInfo::exists(folder))
        removeInBackground({ folder });
}

void KLBundleRemover::waitForRemovals()
{
    removalPool().waitForDone();
}
