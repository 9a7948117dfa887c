#include "app/shell/KLDocumentEngineStandIn.h"

#include "KLShellLogging.h"

void KLDocumentEngineStandIn::createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType)
{
    qCInfo(lcShell).noquote() << "the document engine is not yet available:" << result.images.size()
                              << "captured images of type" << documentType << "are not kept";
}

void KLDocumentEngineStandIn::createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool)
{
    qCInfo(lcShell).noquote() << "the document engine is not yet available: the movie" << moviePath << "of type"
                              << documentType << "is not kept";
}
