#include "app/shell/KLEngineDocumentCreator.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <memory>

QStringList KLEngineDocumentCreator::createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType,
                                                            WrittenHandler written)
{
    const QList<KLCaptureInfo> captures = KLCaptureInfo::fromCaptureResult(result);
    const qsizetype count = captures.size();
    // Told from the event loop, so that the caller has recorded the paths
    // returned here before it hears how their writes ended.
    const auto told = [count, written = std::move(written)](const QList<std::shared_ptr<KLDocument>> &listed) {
        const bool all = listed.size() == count;
        QTimer::singleShot(0, qApp, [written, all] {
            if (written)
                written(all);
        });
    };
    QStringList paths;
    for (const std::shared_ptr<KLImageDocument> &document :
         KLEngine::sharedEngine().createDocumentWithInfo(captures, qint32(documentType), told))
        paths.append(document->documentPath());
    return paths;
}

bool KLEngineDocumentCreator::holdsDocumentAtPath(const QString &bundlePath) const
{
    if (!QFileInfo(bundlePath).isDir())
        return false;
    // A first save stopped before its commit left hidden files only; one stopped during it, a journal to complete.
    KLBundleTransaction::recover(bundlePath);
    if (QFileInfo(QDir(bundlePath).filePath(kAppXMLFile)).isFile())
        return true;
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (organizer && organizer->documentAtPath(bundlePath))
        return true;
    QDir(bundlePath).removeRecursively();
    return false;
}

void KLEngineDocumentCreator::createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool quickly)
{
    const QString bundlePath = bundlePathOfMovie(moviePath);
    if (quickly)
        KLEngine::sharedEngine().createMovieDocumentQuicklyFromFilePath(bundlePath, qint32(documentType));
    else
        KLEngine::sharedEngine().createMovieDocumentFromPath(bundlePath, qint32(documentType));
}

QString KLEngineDocumentCreator::bundlePathOfMovie(const QString &moviePath)
{
    return QFileInfo(QFileInfo(moviePath).absolutePath()).absolutePath();
}
