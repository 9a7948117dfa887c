#include "app/shell/KLEngineDocumentCreator.h"

#include "shared/capturedocuments/KLCaptureInfo.h"
#include "shared/capturedocuments/KLEngine.h"

#include <QDir>
#include <QFileInfo>

void KLEngineDocumentCreator::createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType)
{
    KLEngine::sharedEngine().createDocumentWithInfo(KLCaptureInfo::fromCaptureResult(result), qint32(documentType));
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
